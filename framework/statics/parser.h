#pragma once
// `Parser`: the game's table parser: sends each known table to `DataBase::Parse` of its row type.
#include <string>

#include "framework/statics/i_parser.h"

namespace Orbisk::Statics {

class Parser : public IParser {
  public:
    // "Locale", "Pen", "RemoteConfig", "Skin" and "Theme"; other names and an empty name are ignored.
    void ParseStatic(const std::string& key, const std::string& jsonString) override;
};

}  // namespace Orbisk::Statics
