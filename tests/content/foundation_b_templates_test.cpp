/*
 * Registers the toast template, shows one message through it and steps the world until the toast
 * has risen, faded out and called back.
 */
#include "content/foundation_b_templates.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/simple_toast_message.h"
#include "support/headless_world.h"

using namespace Orbisk::Util::STM;

namespace {

class FoundationBTemplatesTest : public testing_support::HeadlessWorld {
  protected:
};

TEST_F(FoundationBTemplatesTest, ToastTemplateIsWiredAndRises) {
    content::RegisterFoundationBTemplates();
    int called = 0;
    SimpleToastMessage::Show("saved", [&] { ++called; });
    SimpleToastMessageView* view = SimpleToastMessage::View();
    // These stop the test at a missing part, because the lines below go through the pointers.
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Item(), nullptr);
    ASSERT_NE(view->Item()->_tmpMessage.get(), nullptr);
    EXPECT_EQ(view->Item()->_tmpMessage->text(), "saved");
    EXPECT_EQ(view->gameObject()->GetComponent<engine::Canvas>()->sortingOrder, 20);
    // Three seconds in 30 steps, enough for the whole animation. The checks below look at its end
    // state: 120 units up, fully transparent, callback run exactly once.
    Step(30, 0.1);
    EXPECT_EQ(view->Item()->_rtfSelf->anchoredPosition(), engine::Vector2(0, 120));
    EXPECT_EQ(view->Item()->_canvasGroup->alpha, 0.0f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
