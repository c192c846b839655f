/*
 * Parses the generator settings and keeps them as one shared instance. Instance loads the asset on
 * demand and caches what FromJson makes of it; the registered reset drops that cache.
 */
#include "foundation/ui/ui_generator_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace Orbisk::UIv2 {

std::shared_ptr<UIGeneratorSettings> UIGeneratorSettings::FromJson(const nlohmann::json& j) {
    auto s = std::make_shared<UIGeneratorSettings>();
    // A missing or non-string field does not drop its token; the field becomes an empty string.
    auto text = [](const nlohmann::json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (!j.is_object()) return s;
    // Entries that are not objects are skipped and the others keep their order, so a list of one
    // object and the number 5 yields one token.
    if (auto it = j.find("_tokenDataList"); it != j.end() && it->is_array())
        for (const auto& t : *it)
            if (t.is_object())
                s->_tokenDataList.push_back({text(t, "Key"), text(t, "ClassName"), text(t, "Namespace")});
    if (auto it = j.find("_ignoreTokenList"); it != j.end() && it->is_array())
        for (const auto& t : *it)
            if (t.is_string()) s->_ignoreTokenList.push_back(t.get<std::string>());
    return s;
}

std::shared_ptr<UIGeneratorSettings> UIGeneratorSettings::Instance() {
    if (_instance) return _instance;
    auto asset = engine::Resources::Load<engine::JsonAsset>(ResourcePath);
    if (!asset) {
        engine::Log::Error("[UIv2.UIGeneratorSettings.Instance] 셋팅 파일을 로드하지 못했습니다. path: " +
                           std::string(ResourcePath));
        return nullptr;
    }
    // Callers share this object; one still held across a reset stays alive through its pointer,
    // but the next call to Instance loads anew.
    _instance = FromJson(asset->value);
    return _instance;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::UIv2::UIGeneratorSettings",
                                     &UIGeneratorSettings::ResetInstance};
}  // namespace

}  // namespace Orbisk::UIv2
