#pragma once
// The look shared by the older screens' scene builders: their pictures (made by gen_legacy_ui),
// colours and a few builders of pictures, panels, labels and buttons on a 1080 x 1920 canvas.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_mono.h"

namespace content::legacy {

/* COLOURS */
inline const engine::Color kInk{0.16f, 0.13f, 0.32f, 1};
inline const engine::Color kYellow{1.0f, 0.78f, 0.22f, 1};
inline const engine::Color kGreen{0.24f, 0.82f, 0.52f, 1};
inline const engine::Color kPink{1.0f, 0.44f, 0.62f, 1};
inline const engine::Color kBlue{0.36f, 0.62f, 1.0f, 1};
inline const engine::Color kViolet{0.52f, 0.38f, 0.92f, 1};
inline const engine::Color kPaper{0.97f, 0.95f, 1.0f, 1};
inline const engine::Color kDim{0.09f, 0.07f, 0.2f, 0.55f};

/* PICTURES */
// The picture "Legacy/<name>" as a sprite; `border` pixels on every side make it sliceable.
std::shared_ptr<engine::Sprite> Pic(const std::string& name, float border = 0);
// A flag of the language picker ("Country/<name>").
std::shared_ptr<engine::Sprite> Flag(const std::string& name);

/* BUILDERS (positions from the parent's centre, y up, canvas units) */
// A rectangle node; sizes snap up to multiples of 4 and positions to even units, so edges fall
// between pixels at both the full and the half canvas scale.
engine::Object* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 pos = {0, 0});
// An overlay canvas at `order` with the backdrop picture, plus the scene's event system (its
// object in `eventSystem` when given). Older screens sit at 950..999: over the live game and its
// banner (900), under full-screen ads (1000).
engine::Object* ScreenCanvas(const std::string& name, int order, bool backdrop = true,
                             engine::Object** eventSystem = nullptr);
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& pic,
                       engine::Vector2 size, engine::Vector2 pos = {0, 0},
                       engine::Color color = engine::Color::white());
// A sliced rounded panel.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 pos, engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 box, engine::Vector2 pos = {0, 0},
                    engine::Color color = engine::Color::white(), bool bold = true);
// A sliced button bound to `screen`'s OnButtonEvent(id) (no binding when screen is null), the
// picture "button" tinted by `color`, or another button picture untinted.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 pos, engine::Color color, Orbisk::UI::UIMono* screen, int id,
                           const std::string& pic = "button");
// A round icon button (a picture that is the button).
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& pic,
                           engine::Vector2 size, engine::Vector2 pos, engine::Color color,
                           Orbisk::UI::UIMono* screen, int id);

/* SCENE BUILDERS */
void BuildTitle(engine::Scene&);
void BuildSkinShop(engine::Scene&);
void BuildNewSkin(engine::Scene&);
void BuildSkinUnlock(engine::Scene&);
void BuildTreasureBox(engine::Scene&);
void BuildResult(engine::Scene&);
void BuildMenu(engine::Scene&);

}  // namespace content::legacy
