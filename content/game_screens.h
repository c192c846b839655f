#pragma once
// The screens of the game scene, built under its overlay canvases: what each builder made, for
// the scene to hand to the director and the level controller.
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "screens/panels/panel_fade.h"
#include "screens/panels/panel_finish_magic.h"
#include "screens/panels/panel_gallery.h"
#include "screens/panels/panel_guide.h"
#include "screens/panels/panel_lobby.h"
#include "screens/panels/panel_result.h"
#include "screens/panels/panel_special_level_pop_up.h"
#include "screens/panels/panel_unlock_item.h"
#include "screens/widgets/coin_hud.h"

namespace content::game {

// The director's screens on the game's screen canvas (over the level's own buttons).
struct GameUi {
    engine::Object* canvas = nullptr;
    Script::CoinHud* coinHud = nullptr;
    engine::RectTransform* hudCenterPivot = nullptr;
    Script::PanelLobby* lobby = nullptr;
    PanelFinishMagic* finishMagic = nullptr;
    Script::PanelGuide* guide = nullptr;
    Script::PanelResult* result = nullptr;
    PanelSpecialLevelPopUp* specialPopUp = nullptr;
    Script::PanelGallery* gallery = nullptr;
};

// Builds the screens under `canvas` (an overlay canvas of 1080 x 1920 reference units).
GameUi BuildGameUi(engine::Object* canvas);
// The new-pen panel on its own canvas; `view` is what the overlay camera renders of the pen.
Script::PanelUnlockItem* BuildUnlockPanel(engine::Object* pivot,
                                          const std::shared_ptr<engine::RenderTexture>& view);
Script::PanelFade* BuildFadePanel();

}  // namespace content::game
