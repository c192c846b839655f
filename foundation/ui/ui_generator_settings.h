#pragma once
// `Orbisk::UIv2::UIGeneratorSettings`: the settings asset "UIv2/UIGeneratorSettings" of the
// editor-side UI code generator (token keys with class and namespace names, ignored tokens).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Orbisk::UIv2 {

struct TokenData {
    std::string Key;
    std::string ClassName;
    std::string Namespace;
};

class UIGeneratorSettings {
  public:
    static constexpr const char* ResourcePath = "UIv2/UIGeneratorSettings";

    // Loaded on first use (and again while missing); null with an error line when it cannot be.
    static std::shared_ptr<UIGeneratorSettings> Instance();
    // Reads the asset's JSON ({"_tokenDataList": [{Key, ClassName, Namespace}], "_ignoreTokenList": [...]}).
    static std::shared_ptr<UIGeneratorSettings> FromJson(const nlohmann::json& j);
    // Forgets the loaded instance (tests).
    static void ResetInstance() { _instance.reset(); }

    const std::vector<TokenData>& TokenDataList() const { return _tokenDataList; }
    const std::vector<std::string>& IgnoreTokenList() const { return _ignoreTokenList; }

  private:
    std::vector<TokenData> _tokenDataList;
    std::vector<std::string> _ignoreTokenList;
    static inline std::shared_ptr<UIGeneratorSettings> _instance;
};

}  // namespace Orbisk::UIv2
