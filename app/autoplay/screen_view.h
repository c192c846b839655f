#pragma once
// `autoplay::ScreenView`: what a player sees of the game at this moment, read from the scene:
// the buttons that are on screen and can be tapped, the path guide of the edge to draw with how
// far the pen has come along it, the pens lying in the notebook, and screen points of world points.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/button.h"
#include "gameplay/level/map.h"

namespace Script {
class PathDrawer;
}

namespace autoplay {

struct SeenButton {
    std::string name;
    engine::Vector2 screen;  // centre, screen pixels from the bottom left
    engine::Ref<engine::Button> button;
};

struct SeenGuide {
    Script::Map::Edge edge;
    float passed = 0;  // how far the pen has come along the guided path
    float length = 0;  // the guided path's length
    engine::Ref<Script::PathDrawer> drawer;
};

class ScreenView {
  public:
    // Buttons on screen: active, taking input, opaque enough to read, and the topmost thing under
    // their centre. In scene order.
    std::vector<SeenButton> Buttons() const;
    std::optional<SeenButton> FindButton(const std::string& name) const;
    // The bright path guide (the one a player follows), when the drawing area takes a finger.
    std::optional<SeenGuide> Guide() const;
    // The guide showing `edge` now (its progress), if any.
    std::optional<SeenGuide> GuideOf(const Script::Map::Edge& edge) const;
    // Screen points of the pens lying in the notebook's slots, slot order.
    std::vector<engine::Vector2> OfferedPens() const;
    // A pen is in the player's hand (it left the notebook).
    bool PenInHand() const;
    // The loading screen is up (the game under it is not the player's yet).
    bool Loading() const;
    // The lobby panel is showing.
    bool LobbyShowing() const;
    // Screen pixels (bottom left) of a world point through the main camera; nullopt without one.
    std::optional<engine::Vector2> ToScreen(engine::Vector3 world) const;
    // The drawing area's touch surface is the topmost thing at the point (nothing covers it).
    bool TouchAreaAt(engine::Vector2 p) const;

    static bool SameEdge(const Script::Map::Edge& a, const Script::Map::Edge& b);
};

}  // namespace autoplay
