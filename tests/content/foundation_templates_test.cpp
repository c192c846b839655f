// The shipped loading-overlay template and settings work with the overlay.
#include <gtest/gtest.h>

#include "content/foundation_templates.h"
#include "engine/core/resources.h"
#include "foundation/ui/simple_loading.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::SimpleLoading;

class FoundationTemplatesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        // The headless world has to stand before templates are registered in it.
        HeadlessWorld::SetUp();
        content::RegisterFoundationTemplates();
    }
};

TEST_F(FoundationTemplatesTest, LoadingViewTemplateIsWiredAndFadesWithShippedSettings) {
    bool shown = false;
    // The callback runs once the overlay has faded in, so shown turning true marks the end of the
    // fade.
    SimpleLoading::ShowFullOfScreen([&] { shown = true; });
    auto* view = SimpleLoading::View();
    ASSERT_NE(view, nullptr);
    // Checks the links between the template's parts first, since the lines below use them without
    // asking again.
    ASSERT_TRUE(view->_fullOfScreen.Self && view->_fullOfScreen.CanvasGroup && view->_fullOfScreen.Dimd);
    ASSERT_TRUE(view->_partsOfScreen.ThumbnailRtf);
    EXPECT_FLOAT_EQ(view->_fullOfScreen.Dimd->color().a, 0.6f);  // the shipped dimming colour
    Step(15, 1.0 / 60.0);                                        // 0.25 s
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(view->_fullOfScreen.CanvasGroup->alpha, 1);
    bool hidden = false;
    SimpleLoading::HideFullOfScreen([&] { hidden = true; });
    Step(15, 1.0 / 60.0);
    EXPECT_TRUE(hidden);
    // Hiding ends with the object switched off, not merely transparent.
    EXPECT_FALSE(view->_fullOfScreen.Self->activeSelf());
    // A part that is wired wrongly could also show up as a logged error, so the log must be free
    // of them.
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
