// The snap scroll view driven by scripted touches through the event system.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/snap_scroll_view.h"
#include "support/ui_world.h"

namespace {

using engine::InputEvent;
using Orbisk::UI::SnapScrollView;

// A 200 x 100 view (screen x 100..300, y 100..200) over three 200-wide pages.
class SnapScrollDragTest : public testing_support::UIWorld {
  protected:
    // Builds the view with one page object. The page count comes from the widths, 600 / 200 = 3,
    // and not from the number of children.
    void SetUp() override {
        UIWorld::SetUp();

        engine::Object* viewObj = engine::Object::CreateWith<engine::RectTransform>("view", root);
        static_cast<engine::RectTransform*>(viewObj->transform())->SetSizeDelta({200, 100});
        viewObj->AddComponent<engine::Image>();
        snap = viewObj->AddComponent<SnapScrollView>();
        snap->vertical = false;
        engine::Object* contentObj =
            engine::Object::CreateWith<engine::RectTransform>("content", viewObj->transform());
        content = static_cast<engine::RectTransform*>(contentObj->transform());
        // With anchor and pivot on the left edge, an anchored x of 0 shows page 0, -200 page 1 and
        // -400 page 2. The content can therefore travel 400 px, which maps to the normalised range
        // 0 to 1.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({600, 100});
        content->SetAnchoredPosition({0, 0});
        snap->content = content;
        engine::Object* page = engine::Object::CreateWith<engine::RectTransform>("page", content);
        static_cast<engine::RectTransform*>(page->transform())->SetSizeDelta({200, 100});
        snap->RTF_Item = static_cast<engine::RectTransform*>(page->transform());
        // The listeners are attached before Init, so the counters also cover anything raised
        // during setup.
        snap->OnBeginScrollEvent.AddListener([this] { ++begun; });
        snap->OnEndedScrollEvent.AddListener([this] { ++ended; });
        snap->OnChangeItemIndexEvent.AddListener([this](int i) { indices.push_back(i); });
        snap->Init();
        snap->ResetItemNormals();
        Step(1, dt);
    }

    // Drags left 20 px a frame for `moves` frames, holds still for `hold` frames, then lifts.
    void DragLeft(int moves, int hold) {
        // Each touch event gets a frame of its own, so the view sees a steady movement. Seven
        // moves end at x 110, still inside the view; an eighth would leave it at 90.
        engine::Input::Queue(InputEvent::TouchDown(0, {250, 150}));
        Step(1, dt);
        float x = 250;
        for (int i = 0; i < moves; ++i) {
            x -= 20;
            engine::Input::Queue(InputEvent::TouchMove(0, {x, 150}));
            Step(1, dt);
        }
        Step(hold, dt);
        engine::Input::Queue(InputEvent::TouchUp(0, {x, 150}));
        Step(1, dt);
    }

    // At this rate, 20 px a frame is a finger speed of 1200 px per second.
    const double dt = 1.0 / 60.0;
    SnapScrollView* snap = nullptr;
    engine::RectTransform* content = nullptr;
    int begun = 0, ended = 0;
    std::vector<int> indices;
};

TEST_F(SnapScrollDragTest, SlowReleaseGlidesToNearestPage) {
    // The 40 still frames let the speed die down, so the snap starts on release and the index
    // event is there before any further step. 0.3 lies nearer to 0.5 than to 0.
    DragLeft(7, 40);  // 120 px: normalised 0.3, nearest page 1
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(indices, std::vector<int>{1});
    Step(30, dt);
    EXPECT_NEAR(snap->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, -200, 0.05f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(snap->ItemIndex(), 1);
}

TEST_F(SnapScrollDragTest, FastReleaseCoastsThenSnaps) {
    DragLeft(4, 0);  // released at speed: no snap on release, the view coasts
    // Dragging left gives a negative velocity, in px per second.
    EXPECT_LT(snap->velocity().x, -200);
    EXPECT_TRUE(indices.empty());
    Step(120, dt);
    EXPECT_EQ(ended, 1);
    const float pos = snap->horizontalNormalizedPosition();
    // How far the view coasts is left open, so either remaining page is accepted, but not a place
    // between pages.
    EXPECT_TRUE(std::fabs(pos - 0.5f) < 1e-4f || std::fabs(pos - 1.0f) < 1e-4f) << pos;
}

TEST_F(SnapScrollDragTest, DragLockNeitherScrollsNorRaisesEvents) {
    snap->DragLock = true;
    DragLeft(7, 5);
    // The extra half second would expose a snap or glide that starts late in spite of the lock.
    Step(30, dt);
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);
}

}  // namespace
