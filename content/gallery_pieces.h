#pragma once
// Building blocks of the gallery and of the item popups: their generated pictures as sprites (with
// the nine-slice borders of Gallery/sprites.json), UI nodes, labels, buttons with a pressed look,
// clips and animator controllers, and the screens' colours.
#include <memory>
#include <string>
#include <vector>

#include "content/game_pieces.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/particles/particles.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace content::gallery {

// The screens' common pieces, shared with the game scene.
using game::Label;
using game::Node;
using game::Plain;
using game::Player;
using game::PopIn;
using game::Rect;
using game::Stretch;

/* COLOURS OF THE SCREENS */
using game::kCoral;
using game::kInk;
using game::kMint;
using game::kPaper;
using game::kSun;
using game::kWhite;

/* PICTURES */
// "Gallery/<name>" as a sprite (nine-sliced when sprites.json gives a border); null with an error
// line when the picture is missing. Cached per name.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name);

/* UI NODES */
// Anchors and pivots the rectangle at the parent's left middle.
void LeftMiddle(engine::Object* o);
// An image of a picture (sliced when it has a border), not a ray-cast target unless asked.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 pos = {0, 0}, bool raycast = false);
// A clear rectangle that catches touches.
engine::Image* Catcher(engine::Object* o);
engine::UIGroup* Group(engine::Object* o, float alpha = 1);
// A button on a picture: darker while pressed, grey when locked.
engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         engine::Vector2 size, engine::Vector2 pos);

/* CLIPS AND CONTROLLERS */
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name);
void Key(engine::AnimationClip& clip, const std::string& path, engine::AnimProperty property,
         engine::Curve curve);
void KeyScale(engine::AnimationClip& clip, const std::string& path, engine::Curve curve);
// One trigger per state, named after it, entering that state from any state; the first state is
// the default.
std::shared_ptr<engine::AnimatorController> TriggerMachine(
    const std::vector<std::pair<std::string, std::shared_ptr<engine::AnimationClip>>>& states);
// A curve held at `value` for `length` seconds.
engine::Curve Hold(float value, float length = 0.1f);

/* PARTICLES (world units, drawn by the cameras) */
engine::Particles* Sparkles(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            float radius, float rate, int order);

}  // namespace content::gallery
