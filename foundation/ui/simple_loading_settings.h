#pragma once
// `Orbisk::Util::SimpleLoadingSettings`: the loading overlay's settings asset
// ("Orbisk/SimpleLoadingSettings"): dimming colours, pictures, fade durations and the partial
// overlay's icon motion. Either record may be absent; the view then uses its fallbacks.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace Orbisk::Util {

enum class EPartsOfScreenIconDirectingStyle { Rotation = 0, HeartBeat = 1 };

class SimpleLoadingSettings {
  public:
    struct FullOfScreen {
        engine::Color DimdColor{0, 0, 0, 1};
        std::shared_ptr<engine::Sprite> Thumbnail;
        float Duration_show = 0.25f;
        float Duration_hide = 0.25f;
    };
    struct PartsOfScreen {
        engine::Color DimdColor{0, 0, 0, 0};
        std::shared_ptr<engine::Sprite> LoadingIcon;
        EPartsOfScreenIconDirectingStyle DirectingStyle = EPartsOfScreenIconDirectingStyle::Rotation;
        float DirectingSpeed = 1;  // turns per second
    };

    std::optional<FullOfScreen> _fullOfScreen;
    std::optional<PartsOfScreen> _partsOfScreen;

    const FullOfScreen* FullOfScreenInfo() const { return _fullOfScreen ? &*_fullOfScreen : nullptr; }
    const PartsOfScreen* PartsOfScreenInfo() const { return _partsOfScreen ? &*_partsOfScreen : nullptr; }

    // Reads the asset's JSON: {"_fullOfScreen": {"DimdColor": [r, g, b, a], "Thumbnail": "<sprite
    // path>", "Duration_show": s, "Duration_hide": s}, "_partsOfScreen": {"DimdColor", "LoadingIcon",
    // "DirectingStyle": 0 | 1, "DirectingSpeed"}}; absent keys keep the defaults.
    static std::shared_ptr<SimpleLoadingSettings> FromJson(const nlohmann::json& j);
};

}  // namespace Orbisk::Util
