#pragma once
// Building blocks of the game scene and its templates: the generated pictures as sprites (with
// their nine-slice borders), UI nodes, labels, buttons with their pressed look, and the small
// clips and animator controllers the screens play.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/locale/locale_helper.h"

namespace content::game {

/* COLOURS OF THE SCREENS */
inline const engine::Color kInk{0.17f, 0.2f, 0.31f, 1};
inline const engine::Color kPaper{0.99f, 0.98f, 0.95f, 1};
inline const engine::Color kCoral{1.0f, 0.44f, 0.33f, 1};
inline const engine::Color kMint{0.28f, 0.82f, 0.64f, 1};
inline const engine::Color kSun{1.0f, 0.79f, 0.25f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};

/* PICTURES */
// The picture `file` (a resource path) as a centred sprite named `name`, with the nine-slice
// border the "border" table of `borders` (a sprites.json resource path) gives `name`; null with
// the error line "<tag> missing picture <file>" when the picture is missing. Cached per file and
// scale.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& file, const std::string& name,
                                           float pixelsPerUnit, const std::string& borders,
                                           const std::string& tag);
// "Game/UI/<name>" or "Game/World/<name>" as a sprite (nine-sliced when sprites.json gives a
// border); null with an error line when the picture is missing. Cached per name.
std::shared_ptr<engine::Sprite> UiSprite(const std::string& name);
std::shared_ptr<engine::Sprite> WorldSprite(const std::string& name, float pixelsPerUnit = 100);

/* UI NODES */
engine::RectTransform* Rect(engine::Object* o);
// A rectangle at `pos` from its anchor (the parent's centre unless anchored).
engine::Object* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 pos = {0, 0});
engine::Object* Stretch(const std::string& name, engine::Transform* parent);
void Anchor(engine::Object* o, engine::Vector2 anchor, engine::Vector2 pos);
// An image of a sprite (sliced when it has a border), not a ray-cast target unless asked.
engine::Image* SpritePicture(const std::string& name, engine::Transform* parent,
                             std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
                             engine::Vector2 pos = {0, 0}, bool raycast = false);
// The same of a "Game/UI" picture.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 pos = {0, 0}, bool raycast = false);
engine::Image* Plain(const std::string& name, engine::Transform* parent, engine::Color color,
                     engine::Vector2 size, engine::Vector2 pos = {0, 0});
// A centred label; with a key it follows the language (the key's text in the current language).
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    engine::Vector2 box, engine::Vector2 pos, engine::Color color, bool bold = true);
engine::Text* KeyLabel(const std::string& name, engine::Transform* parent, Script::LocaleHelper::EKey key,
                       int size, engine::Vector2 box, engine::Vector2 pos, engine::Color color);

// Makes the image a button: darker while pressed, grey when locked.
engine::Button* PressLook(engine::Image* face);
// A button on a picture: darker while pressed, grey when locked, and a small bounce on tap.
engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         engine::Vector2 size, engine::Vector2 pos);
// A round icon button with a caption under it (caption may be None).
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                           Script::LocaleHelper::EKey caption, engine::Vector2 pos, float size = 150);

/* CLIPS AND CONTROLLERS */
// A clip of one curve on the object itself (path "" unless given).
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, engine::AnimProperty property,
                                            engine::Curve curve, const std::string& path = "");
// Uniform x/y scale along `curve`.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, engine::Curve curve,
                                                 const std::string& path = "");
engine::ClipPlayer* Player(engine::Object* o, std::vector<std::shared_ptr<engine::AnimationClip>> clips,
                           bool playAutomatically = false);
// A pop-in: scale 0 -> 1.1 -> 1.
engine::Curve PopIn(float length = 0.3f);
engine::Curve PopOut(float length = 0.2f);

}  // namespace content::game
