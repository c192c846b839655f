/*
 * Tests the snapping logic by calling the drag handlers and position setters directly, without
 * touches. Build makes a scroll view whose inertia is off and whose snap curve is linear, so
 * movement comes from the code under test and positions in mid-glide can be worked out by hand.
 * Two kinds of movement are told apart by their events: a snap reports its item at the start and
 * raises the ended event, while a glide requested through GoItemPos reports its item on arrival
 * and raises no ended event.
 */
#include "foundation/ui/snap_scroll_view.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/headless_world.h"

namespace {

using Orbisk::UI::SnapScrollView;

// A 100-wide view over a row of `items` items 100 wide: positions 0, 1/(n-1), ..., 1.
class SnapScrollViewTest : public testing_support::HeadlessWorld {
  protected:
    // Each call replaces `view`, while the event counters go on adding up across calls.
    SnapScrollView* Build(int items, float itemWidth = 100) {
        engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("scroll");
        static_cast<engine::RectTransform*>(root->transform())->SetSizeDelta({100, 100});
        view = root->AddComponent<SnapScrollView>();
        view->vertical = false;
        view->inertia = false;
        engine::Object* contentObj =
            engine::Object::CreateWith<engine::RectTransform>("content", root->transform());
        auto* content = static_cast<engine::RectTransform*>(contentObj->transform());
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        // For 3 items the content is 300 wide and can travel 200, which puts the items at 0 / 200,
        // 100 / 200 and 200 / 200.
        content->SetSizeDelta({100.0f * static_cast<float>(items), 0});
        content->SetAnchoredPosition({0, 0});
        view->content = content;
        engine::Object* item = engine::Object::CreateWith<engine::RectTransform>("item", content);
        static_cast<engine::RectTransform*>(item->transform())->SetSizeDelta({itemWidth, 100});
        view->RTF_Item = static_cast<engine::RectTransform*>(item->transform());
        view->_curve = engine::Curve::Linear(0, 0, 1, 1);
        view->_snapLimitDuration = 0.2f;
        view->OnChangeItemIndexEvent.AddListener([this](int i) { indexEvents.push_back(i); });
        view->OnEndedScrollEvent.AddListener([this] { ++ended; });
        view->OnBeginScrollEvent.AddListener([this] { ++begun; });
        view->Init();
        view->ResetItemNormals();
        return view;
    }
    void Release(float velocityX) {
        engine::PointerEventData e;
        view->OnBeginDrag(e);
        // The velocity is set between begin and end because the decision to snap is made in
        // OnEndDrag from the speed at that moment.
        view->SetVelocity({velocityX, 0});
        view->OnEndDrag(e);
    }
    SnapScrollView* view = nullptr;
    std::vector<int> indexEvents;
    int ended = 0, begun = 0;
};

TEST_F(SnapScrollViewTest, ItemNormalsCoverEachItem) {
    Build(3);
    EXPECT_EQ(view->ItemNormals(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(view->TotalItemCount(), 3);
}

TEST_F(SnapScrollViewTest, ImmediateJumpFiresIndexOnceAndStartsNoGlide) {
    Build(3);
    Step(1, 0.05);  // the scroll view now reports moves
    // Indices 3 and -1 lie outside 0..2 and are ignored without an event or an error.
    view->GoItemPos(3, true);
    view->GoItemPos(-1, true);
    EXPECT_TRUE(indexEvents.empty());
    view->GoItemPos(2, true);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5);
    // A whole second passes so that the position change made by the jump has time to be reported.
    // It must not be mistaken for a scroll that needs snapping.
    Step(20, 0.05);
    EXPECT_EQ(indexEvents, std::vector<int>{2});
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5);
}

TEST_F(SnapScrollViewTest, ReleaseThresholdIsHalfOpen) {
    Build(3);
    view->SetHorizontalNormalizedPosition(0.3f);
    // A release snaps for -10 <= velocity < 10. The two calls test both ends of that range from
    // the same position, 0.3, whose nearest item is 1.
    Release(10);  // exactly +threshold: no snap on release
    EXPECT_TRUE(indexEvents.empty());
    Release(-10);  // exactly -threshold: snap, index event at the glide's start
    EXPECT_EQ(indexEvents, std::vector<int>{1});
    EXPECT_EQ(begun, 2);
    Step(5, 0.05);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-5);
    EXPECT_EQ(ended, 1);
    Step(5, 0.05);
    EXPECT_EQ(ended, 1);  // the glide's own moves start no new snap
}

TEST_F(SnapScrollViewTest, HalfwaySnapsLeftAndSameItemFiresNoIndexEvent) {
    Build(3);
    // 0.25 is equally far from 0 and 0.5, and the tie goes to the lower item. That is already the
    // current one, so no index event comes, yet the ended event still does.
    view->SetHorizontalNormalizedPosition(0.25f);
    Release(0);
    Step(2, 0.05);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.125f, 1e-4);  // linear curve, halfway in time
    Step(3, 0.05);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0, 1e-5);
    EXPECT_TRUE(indexEvents.empty());
    EXPECT_EQ(ended, 1);
}

TEST_F(SnapScrollViewTest, SlowScrollStartsSnapFromValueChange) {
    Build(3);
    Step(1, 0.05);
    // 0.8 is 0.2 away from item 2 and 0.3 away from item 1, so item 2 wins without a drag having
    // taken place.
    view->SetHorizontalNormalizedPosition(0.8f);  // moved by someone else; reported in LateUpdate
    Step(1, 0.05);
    EXPECT_EQ(indexEvents, std::vector<int>{2});
    Step(5, 0.05);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5);
}

TEST_F(SnapScrollViewTest, DragLockIgnoresDrags) {
    Build(3);
    view->DragLock = true;
    engine::PointerEventData e;
    view->OnBeginDrag(e);
    EXPECT_FALSE(view->isDragging());
    // An end without an accepted begin has to be ignored too, or the lock would still let a snap
    // start.
    view->OnEndDrag(e);
    EXPECT_EQ(begun, 0);
    EXPECT_TRUE(indexEvents.empty());
}

TEST_F(SnapScrollViewTest, GlideGoesFromCurrentItemAndFiresIndexAtEnd) {
    Build(3);
    view->GoItemPos(2, false);
    EXPECT_TRUE(indexEvents.empty());
    Step(2, 0.05);
    // 0.4 after 0.1 s on a linear curve means a run of 0.25 s, not the 0.2 s set for the snap.
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.4f, 1e-4);
    Step(3, 0.05);
    EXPECT_EQ(indexEvents, std::vector<int>{2});
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5);
    Step(5, 0.05);
    EXPECT_EQ(ended, 0);
}

TEST_F(SnapScrollViewTest, CopyMidGlideIsIdleAndKeepsSettings) {
    Build(3);
    view->SetHorizontalNormalizedPosition(0.3f);
    Release(0);
    // The copy is taken while the snap is running. Settings travel with it, but the running state
    // does not: it has no items until it is initialised itself.
    engine::Object* copyObj = engine::Object::Instantiate(view->gameObject());
    auto* copy = copyObj->GetComponent<SnapScrollView>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsInited());
    EXPECT_EQ(copy->TotalItemCount(), 0);
    EXPECT_FLOAT_EQ(copy->_snapLimitDuration, 0.2f);
    EXPECT_NE(copy->RTF_Item.get(), view->RTF_Item.get());  // points into its own tree
    Step(5, 0.05);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-5);  // the original's glide is unaffected
}

TEST_F(SnapScrollViewTest, DegenerateLayoutsNeitherHangNorDivideByZero) {
    // A width of 0 cannot be divided into the content, so the item list stays empty.
    Build(3, 0);  // item not laid out yet: no width
    EXPECT_TRUE(view->ItemNormals().empty());
    Release(0);  // a snap with nothing to land on just ends
    EXPECT_EQ(ended, 1);
    // This has to come before the next Build, which points `view` at another object.
    view->RTF_Item->SetSizeDelta({100, 100});
    SnapScrollView* narrow = Build(1);  // content exactly as wide as the view
    // Content and view are both 100 wide, so there is no travel to divide by; the single item gets
    // position 0.
    EXPECT_EQ(narrow->ItemNormals(), std::vector<float>{0});
}

}  // namespace
