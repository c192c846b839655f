#include "content/content.h"

#include "content/app_scenes.h"
#include "content/foundation_b_templates.h"
#include "content/foundation_templates.h"
#include "content/game_scene.h"
#include "content/guide_content.h"
#include "content/item_popups.h"
#include "content/legacy_screens.h"
#include "content/level_content.h"
#include "content/level_play_content.h"
#include "content/pens_content.h"
#include "content/screens_templates.h"
#include "content/services_templates.h"
#include "content/shop_scene.h"

namespace content {

// Runs thirteen registration functions one after another, with no result to check, so a failure
// inside one of them is not reported here; a new content module that should be registered along
// with the rest needs its header included above and its call added to this list.
void RegisterAll() {
    RegisterAppScenes();
    RegisterFoundationTemplates();
    RegisterFoundationBTemplates();
    RegisterServicesTemplates();
    RegisterLevelContent();
    RegisterScreensTemplates();
    RegisterGuideContent();
    RegisterPensContent();
    RegisterLevelPlayContent();
    RegisterLegacyScreens();
    RegisterGameScene();
    RegisterShopScene();
    RegisterItemPopups();
}

}  // namespace content
