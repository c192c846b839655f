#pragma once
// The meta game's part of the game scene: the room behind the desk with the items of its six
// theme groups, the room-theme controller with its preview and theme panel, the daily reward
// panel and its controller, the options popup with its button, and the bonus-level widget with
// the bonus result.
#include "content/game_screens.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "meta/attendance/daily_reward_manager.h"
#include "meta/themes/theme_manager.h"
#include "screens/panels/bonus_level.h"
#include "screens/panels/panel_theme_preview.h"
#include "screens/panels/pop_up_option.h"

namespace content::game {

struct MetaUi {
    Script::ThemeManager* themeManager = nullptr;
    Script::PanelThemePreview* themePreview = nullptr;
    Script::DailyRewardManager* dailyReward = nullptr;
    PopUpOption* option = nullptr;           // its object is the director's options popup
    engine::Object* optionButton = nullptr;  // the director's options button
    BonusLevel* bonusLevel = nullptr;
    engine::Button* bonusFinishButton = nullptr;
    engine::Object* bonusResultPanel = nullptr;
};

// Builds the room under `room` (world units; its origin on the desk's far edge, y up) and the
// screens on the game's screen canvas, and hands the controllers to the lobby.
MetaUi BuildMetaUi(engine::Object* canvas, engine::Transform* room, Script::PanelLobby* lobby);

}  // namespace content::game
