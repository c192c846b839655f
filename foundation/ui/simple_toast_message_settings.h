#pragma once
// `SimpleToastMessageSettings`: the look of the toast kit, the settings asset
// "Orbisk/SimpleToastMessageSettings" (JSON: "_bgSprite" a sprite path, "_bgColor" [r, g, b, a],
// "_posOffset" [x, y], "_fontAsset" a font family, "_fontMaterial" a shader name, "_sortingOrder").
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class Font;
class Material;
class Sprite;
}  // namespace engine

namespace Orbisk::Util::STM {

class SimpleToastMessageSettings {
  public:
    static constexpr const char* ResourcePath = "Orbisk/SimpleToastMessageSettings";

    // Loads the asset by path; null when it is missing or unreadable.
    static std::shared_ptr<SimpleToastMessageSettings> Load();
    // Absent keys keep the defaults; a wrong type in a key keeps its default too.
    static std::shared_ptr<SimpleToastMessageSettings> FromJson(const nlohmann::json& j);

    const std::shared_ptr<engine::Sprite>& BgSprite() const { return _bgSprite; }
    engine::Color BgColor() const { return _bgColor; }
    engine::Vector2 PositionOffset() const { return _posOffset; }
    const std::shared_ptr<engine::Font>& FontAsset() const { return _fontAsset; }
    const std::shared_ptr<engine::Material>& FontMaterial() const { return _fontMaterial; }
    int SortingOrder() const { return _sortingOrder; }

  private:
    std::shared_ptr<engine::Sprite> _bgSprite;
    engine::Color _bgColor{0, 0, 0, 0.5f};
    engine::Vector2 _posOffset;
    std::shared_ptr<engine::Font> _fontAsset;
    std::shared_ptr<engine::Material> _fontMaterial;
    int _sortingOrder = 20;
};

}  // namespace Orbisk::Util::STM
