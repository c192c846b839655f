#pragma once
// The attribution event tokens: the settings asset "Orbisk/AdjustEvents", one text token per
// event, loaded on first use. An empty token switches its event off; a missing asset is an error
// line and every token empty.
#include <map>
#include <string>
#include <vector>

namespace Orbisk::Core {

class AdjustEvents {
  public:
    // The field names in order (first_open, level_1_start ... first_shop_ad_reward).
    static const std::vector<std::string>& FieldNames();
    // The loaded asset (loaded on first use).
    static const AdjustEvents& singleton();
    // The token of a field; "" when empty or unknown.
    std::string Get(const std::string& field) const;

    // Tests: forget the loaded asset.
    static void ResetForTests();

  private:
    std::map<std::string, std::string> tokens_;
};

}  // namespace Orbisk::Core
