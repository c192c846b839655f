/*
 * Gives the older screens null-tolerant helpers, so callers can pass the result of an index lookup
 * straight in without checking it.
 */
#include "screens/legacy/legacy_screen.h"

#include "engine/input/input.h"
#include "foundation/ui/simple_loading.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"

namespace Legacy {

bool LegacyScreen::BackKeyDown() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

void LegacyScreen::SetShown(engine::Component* element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}

void LegacyScreen::SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool LegacyScreen::IsShown(const engine::Component* element) {
    // Looks at the whole hierarchy, so an element under an inactive parent counts as hidden even
    // if its own flag is on.
    return element && element->gameObject()->activeInHierarchy();
}

void LegacyScreen::AnnounceRewardedAd(const std::string& placement) {
    // The hide call is passed as the overlay's callback rather than made right after it.
    Orbisk::Util::SimpleLoading::ShowFullOfScreen([] { Orbisk::Util::SimpleLoading::HideFullOfScreen(); });
    Orbisk::Core::Analytics::EVENT_AdReward(Orbisk::Core::Analytics::Ad_Action::start, placement,
                                            !Orbisk::Core::User::IsRewardShown());
}

}  // namespace Legacy
