/*
 * Turns the settings JSON into an object with the sprite, colour, offset, font, material and
 * sorting order. Load fetches the asset and passes its value to FromJson, which starts from the
 * defaults and overwrites a field only where its key passes the type check.
 */
#include "foundation/ui/simple_toast_message_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace Orbisk::Util::STM {

std::shared_ptr<SimpleToastMessageSettings> SimpleToastMessageSettings::Load() {
    std::shared_ptr<engine::JsonAsset> asset;
    // Only the asset load is guarded here; an exception from FromJson goes on to the caller.
    try {
        asset = engine::Resources::Load<engine::JsonAsset>(ResourcePath);
    } catch (const std::exception&) {
        return nullptr;
    }
    return asset ? FromJson(asset->value) : nullptr;
}

std::shared_ptr<SimpleToastMessageSettings> SimpleToastMessageSettings::FromJson(const nlohmann::json& j) {
    auto s = std::make_shared<SimpleToastMessageSettings>();
    if (!j.is_object()) return s;
    // A missing key and a non-string value both give an empty string, which the code below treats
    // as absent.
    auto text = [&](const char* key) -> std::string {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Length and types are checked before the first write, so a bad array changes nothing: [1, 0,
    // "x", 1] leaves all four colour channels at their defaults.
    auto numbers = [&](const char* key, size_t n, float* out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != n) return;
        for (const auto& v : *it)
            if (!v.is_number()) return;
        for (size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
    };
    if (std::string p = text("_bgSprite"); !p.empty())
        s->_bgSprite = engine::Resources::Load<engine::Sprite>(p);
    // Filled with the defaults first, because `numbers` leaves the array as it is when it rejects
    // the key.
    float c[4] = {s->_bgColor.r, s->_bgColor.g, s->_bgColor.b, s->_bgColor.a};
    numbers("_bgColor", 4, c);
    s->_bgColor = {c[0], c[1], c[2], c[3]};
    float o[2] = {s->_posOffset.x, s->_posOffset.y};
    numbers("_posOffset", 2, o);
    s->_posOffset = {o[0], o[1]};
    if (std::string f = text("_fontAsset"); !f.empty()) s->_fontAsset = engine::Font::Find(f);
    if (std::string m = text("_fontMaterial"); !m.empty())
        s->_fontMaterial = std::make_shared<engine::Material>(m);
    // Whole numbers only: 30.0 is a float to the JSON library, so it keeps the default.
    if (auto it = j.find("_sortingOrder"); it != j.end() && it->is_number_integer())
        s->_sortingOrder = it->get<int>();
    return s;
}

}  // namespace Orbisk::Util::STM
