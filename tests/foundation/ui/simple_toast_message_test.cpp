/*
 * Drives the toast from the first message to its callback in a headless world, with a template
 * object built in code. The first non-empty message creates the view that View() returns; a
 * message shown over another restarts the animation and drops the callback of the one it replaces.
 * Time moves through Step(frames, seconds), so the tests can read position and alpha at chosen
 * moments of the rise, the stay and the way out. The template has to be registered before the
 * first message, which SetUp does.
 */
#include "foundation/ui/simple_toast_message.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "support/headless_world.h"

using engine::Object;
using engine::RectTransform;
using engine::Vector2;
using namespace Orbisk::Util::STM;

namespace {

RectTransform* NewRect(const char* name, engine::Transform* parent) {
    // CreateWith puts a RectTransform in the transform's place, which is what makes this downcast
    // valid.
    return static_cast<RectTransform*>(Object::CreateWith<RectTransform>(name, parent)->transform());
}

// A toast template: align rectangle at (0, 240), linear movement curve; `withCanvas` adds a canvas.
Object* BuildView(bool withCanvas) {
    Object* root = Object::CreateWith<RectTransform>("SimpleToastMessageView");
    if (withCanvas) root->AddComponent<engine::Canvas>();
    RectTransform* align = NewRect("Align", root->transform());
    align->SetAnchoredPosition({0, 240});
    RectTransform* item = NewRect("Item", align);
    auto* iv = item->gameObject()->AddComponent<SimpleToastMessageItemView>();
    iv->_imageBg = item->gameObject()->AddComponent<engine::Image>();
    iv->_canvasGroup = item->gameObject()->AddComponent<engine::UIGroup>();
    iv->_tmpMessage = NewRect("Text", item)->gameObject()->AddComponent<engine::Text>();
    iv->_rtfSelf = item;
    auto* view = root->AddComponent<SimpleToastMessageView>();
    // References are wired by hand. The align rectangle carries the offset while the item moves
    // inside it, so the tests can check the two positions separately.
    view->_rtfAlign = align;
    view->_itemView = iv;
    return root;
}

class SimpleToastMessageTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Resources::RegisterPrefab("SimpleToastMessageView", [] { return BuildView(true); });
    }
    // Item() and the two helpers below dereference View() unchecked, so they may be called after a
    // message has created the view, not before.
    SimpleToastMessageItemView* Item() { return SimpleToastMessage::View()->Item(); }
    Vector2 Pos() { return Item()->_rtfSelf->anchoredPosition(); }
    float Alpha() { return Item()->_canvasGroup->alpha; }
};

TEST_F(SimpleToastMessageTest, EmptyMessageShowsNothing) {
    int called = 0;
    SimpleToastMessage::Show("", [&] { ++called; });
    EXPECT_EQ(SimpleToastMessage::View(), nullptr);
    Step(200, 0.05);
    EXPECT_EQ(called, 0);
}

TEST_F(SimpleToastMessageTest, RisesStaysAndRisesAwayWithTheShippedSettings) {
    int called = 0;
    SimpleToastMessage::Show("hello", [&] { ++called; });
    ASSERT_NE(SimpleToastMessage::View(), nullptr);
    EXPECT_EQ(Item()->_tmpMessage->text(), "hello");
    EXPECT_EQ(SimpleToastMessage::View()->gameObject()->GetComponent<engine::Canvas>()->sortingOrder, 20);
    EXPECT_EQ(Item()->_imageBg->color(), engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(Pos(), Vector2(0, 0));
    EXPECT_EQ(Alpha(), 0.0f);
    // The rise covers 50 units in 0.25 s, so half of it gives y 25 and alpha 0.5. A step of 0.125
    // is exact in binary, which suits the exact comparison of positions.
    Step(1, 0.125);
    EXPECT_EQ(Pos(), Vector2(0, 25));
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    Step(1, 0.125);
    EXPECT_EQ(Pos(), Vector2(0, 50));
    EXPECT_EQ(Alpha(), 1.0f);
    Step(20, 0.1);  // the two-second stay
    EXPECT_EQ(Pos(), Vector2(0, 50));
    // These 0.375 s are enough to finish the way out from y 50 to y 120 and to run the callback
    // once.
    Step(3, 0.125);
    EXPECT_EQ(Pos(), Vector2(0, 120));
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Item()->IsShowing());
    EXPECT_TRUE(SimpleToastMessage::View()->gameObject()->scene() ==
                engine::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SimpleToastMessageTest, NewMessageReplacesTheShowingOne) {
    int a = 0, b = 0;
    SimpleToastMessage::Show("A", [&] { ++a; });
    Step(10, 0.1);
    SimpleToastMessage::Show("B", [&] { ++b; });
    EXPECT_EQ(Item()->_tmpMessage->text(), "B");
    EXPECT_EQ(Pos(), Vector2(0, 0));
    EXPECT_EQ(Alpha(), 0.0f);
    // B is now 2.4 s old: past the 0.25 s rise and the 2 s stay, but still on its way out. Had it
    // inherited A's elapsed second, its callback would have come by now.
    Step(24, 0.1);
    EXPECT_EQ(b, 0);
    Step(3, 0.1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
}

TEST_F(SimpleToastMessageTest, ShowFromTheCallbackKeepsItsHandle) {
    int second = 0;
    // The inner Show runs while "one" is still finishing. If the running handle were cleared after
    // the callback, the handle of "two" would be lost and "three" could not stop it.
    SimpleToastMessage::Show("one", [&] { SimpleToastMessage::Show("two", [&] { ++second; }); });
    Step(30, 0.1);
    EXPECT_TRUE(Item()->IsShowing());
    SimpleToastMessage::Show("three");  // stops "two": its callback never comes
    Step(60, 0.1);
    EXPECT_EQ(second, 0);
}

TEST_F(SimpleToastMessageTest, OffsetDoesNotAddUpAndMissingCanvasIsQuiet) {
    engine::Resources::RegisterJson(SimpleToastMessageSettings::ResourcePath,
                                    {{"_posOffset", {0, 80}}, {"_sortingOrder", 5}});
    engine::Resources::RegisterPrefab("SimpleToastMessageView", [] { return BuildView(false); });
    SimpleToastMessage::Show("x");
    auto* view = SimpleToastMessage::View();
    // The template's 240 plus the offset of 80 gives 320. The second Init has to start from 240
    // again, or the result would be 400.
    EXPECT_EQ(view->_rtfAlign->anchoredPosition(), Vector2(0, 320));
    view->Init({0, 80}, nullptr, engine::Color::white(), nullptr, nullptr);
    EXPECT_EQ(view->_rtfAlign->anchoredPosition(), Vector2(0, 320));
    view->SetSortingOrder(3);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SimpleToastMessageTest, MissingSettingsRetryAndMissingTemplateReportsOnce) {
    std::string empty = testing_support::MakeTempDir("toast");
    std::string root = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(empty);
    SimpleToastMessage::Show("a");
    // A failed settings load is not remembered, so two messages give two errors.
    SimpleToastMessage::Show("b");
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>(2, "[SimpleToastMessage.Init] 셋팅 파일을 로드하지 못했습니다.")));
    engine::Resources::SetContentRoot(root);
    log->Clear();
    engine::Resources::Reset();  // no template registered now
    // The settings load this time, so the failure moves on to the template, which is reported for
    // "c" and stays quiet for "d".
    SimpleToastMessage::Show("c");
    SimpleToastMessage::Show("d");
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        std::vector<std::string>{"[SimpleToastMessage.Init] 토스트 팝업 프리팹을 로드하지 못했습니다."});
    EXPECT_EQ(SimpleToastMessage::View(), nullptr);
}

}  // namespace
