/*
 * Builds the settings object from JSON, starting from the defaults and overwriting what is present
 * with a usable type. FromJson creates a record only when its key holds an object, and the small
 * readers above it fill in the fields. Values of the wrong type are passed over without an error.
 */
#include "foundation/ui/simple_loading_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"

namespace Orbisk::Util {
namespace {

void ReadColor(const nlohmann::json& o, const char* key, engine::Color& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() < 3) return;
    // Starts from the current colour, so [1, 0.5, 0] changes three channels and keeps the default
    // alpha: 1 for the full overlay, 0 for the partial one. A non-number entry likewise keeps its
    // channel.
    float ch[4] = {out.r, out.g, out.b, out.a};
    for (size_t i = 0; i < 4 && i < it->size(); ++i)
        if ((*it)[i].is_number()) ch[i] = (*it)[i].get<float>();
    out = {ch[0], ch[1], ch[2], ch[3]};
}

void ReadFloat(const nlohmann::json& o, const char* key, float& out) {
    if (auto it = o.find(key); it != o.end() && it->is_number()) out = it->get<float>();
}

std::shared_ptr<engine::Sprite> ReadSprite(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    // A missing, non-string or empty path means no sprite, and nothing is loaded.
    if (it == o.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(it->get<std::string>());
}

}  // namespace

std::shared_ptr<SimpleLoadingSettings> SimpleLoadingSettings::FromJson(const nlohmann::json& j) {
    auto s = std::make_shared<SimpleLoadingSettings>();
    if (!j.is_object()) return s;
    if (auto it = j.find("_fullOfScreen"); it != j.end() && it->is_object()) {
        FullOfScreen f;
        ReadColor(*it, "DimdColor", f.DimdColor);
        f.Thumbnail = ReadSprite(*it, "Thumbnail");
        ReadFloat(*it, "Duration_show", f.Duration_show);
        ReadFloat(*it, "Duration_hide", f.Duration_hide);
        s->_fullOfScreen = f;
    }
    // An empty object still creates a record with defaults, which differs from an absent one: the
    // view starts the icon's motion only when this record exists.
    if (auto it = j.find("_partsOfScreen"); it != j.end() && it->is_object()) {
        PartsOfScreen p;
        ReadColor(*it, "DimdColor", p.DimdColor);
        p.LoadingIcon = ReadSprite(*it, "LoadingIcon");
        // The integer 1 selects HeartBeat and other integers Rotation; a non-integer keeps the
        // default.
        if (auto st = it->find("DirectingStyle"); st != it->end() && st->is_number_integer())
            p.DirectingStyle = st->get<int>() == 1 ? EPartsOfScreenIconDirectingStyle::HeartBeat
                                                   : EPartsOfScreenIconDirectingStyle::Rotation;
        ReadFloat(*it, "DirectingSpeed", p.DirectingSpeed);
        s->_partsOfScreen = p;
    }
    return s;
}

}  // namespace Orbisk::Util
