/*
 * Presses the buttons of the offline view and the update popup and checks what reaches the
 * caller's callbacks. The fixture registers the templates after the headless world is up, and both
 * views are then built from them. The offline view has to be given its action by Init and then
 * shown before its button is pressed, while the popup is opened through its manager, which also
 * hands out the view.
 */
#include "content/services_templates.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/util/object_util.h"
#include "framework/services/app_update_notify_manager.h"
#include "framework/services/offline_checker_view.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Core::AppUpdateNotify::AppUpdateNotifyManager;
using Orbisk::Core::AppUpdateNotify::EResult;
using Orbisk::Kestrune::Util::UI::OfflineCheckerView;

class ServicesTemplatesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        content::RegisterServicesTemplates();
    }
};

TEST_F(ServicesTemplatesTest, OfflineViewBindsItsPartsAndTryAgainRunsTheAction) {
    auto* view =
        Orbisk::Util::ObjectUtil::LoadAndInstantiate<OfflineCheckerView>("OfflineCheckerView", nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->BTN_TryAgain && view->IMG_Loading && view->TMP_TITLE && view->TMP_Message &&
                view->TMP_TryAgainCaption);
    int tries = 0;
    view->Init([&] { ++tries; });
    // Init alone must leave the view hidden; Show is what brings it up.
    EXPECT_FALSE(view->gameObject()->activeSelf());
    view->Show();
    view->BTN_TryAgain->Press();
    EXPECT_EQ(tries, 1);
    // One press both runs the action and swaps the button for the loading image, so the button is
    // not there to be pressed twice during a try.
    EXPECT_TRUE(view->IMG_Loading->gameObject()->activeSelf());
    EXPECT_FALSE(view->BTN_TryAgain->gameObject()->activeSelf());
}

TEST_F(ServicesTemplatesTest, UpdatePopupButtonsReportTheirResults) {
    // Each pass opens its own popup and asks the manager for the view again, so no pointer is
    // carried over from a popup that was already answered.
    for (bool update : {true, false}) {
        std::optional<EResult> result;
        AppUpdateNotifyManager::ShowPopup([&](EResult r) { result = r; });
        auto* view = AppUpdateNotifyManager::View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->TXT_UpdateCaption->text(), "UPDATE");
        (update ? view->BTN_Update : view->BTN_NotNow)->Press();
        // An empty optional equals no result, so a press that never calls back fails here too.
        EXPECT_EQ(result, update ? EResult::Update : EResult::NotNow);
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
