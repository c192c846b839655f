// Scroll view: inertia on a fixed frame delta, normalised positions, edges and drags.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Checks how a scroll view moves its content, by queuing touches or setting a speed and then
// stepping frames of known length. SetUp builds a horizontal view whose content is 400 wider than
// the view, so anchored x runs from 0 at the left end to -400 at the right. A listener stores each
// reported x in changes, which a test clears before the frames it counts. The last test adds a
// second view whose subclass can refuse drags.
class ScrollViewTest : public UITest {
  protected:
    // A 200 x 100 view (screen x 100..300) over a 600 x 100 row anchored to its left edge.
    void SetUp() override {
        UITest::SetUp();
        RectTransform* view = Rect("view", {0, 0}, {200, 100});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollView>();
        content = Rect("content", {0, 0}, {600, 100}, view);
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        // Starts a quarter of the way along (-100 of -400), so the content can move either way
        // before it meets an edge.
        content->SetAnchoredPosition({-100, 0});
        scroll->content = content;
        scroll->vertical = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p.x); });
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollViewTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    const double dt = 1.0 / 60.0;
    Step(1, dt);
    changes.clear();
    scroll->SetVelocity({-300, 0});
    float v = -300, x = -100;
    for (int frame = 0; frame < 30; ++frame) {
        Step(1, dt);
        // The speed decays before it moves the content. In the first frame 0.135^(1/60) is about
        // 0.967, so -300 becomes about -290.2 and x goes from -100 to about -104.8; moving first
        // would give -105 and miss the tolerance.
        v *= std::pow(0.135f, static_cast<float>(dt));
        x += v * static_cast<float>(dt);
        ASSERT_NEAR(scroll->velocity().x, v, 1e-3f) << frame;
        ASSERT_NEAR(content->anchoredPosition().x, x, 1e-3f) << frame;
    }
    EXPECT_EQ(changes.size(), 30u);
    // After 30 frames x is near -193, still well inside the range, so no edge has a part in the
    // result.
    EXPECT_NEAR(changes.back(), -x / 400, 1e-4f);
    // Slow speeds stop dead instead of crawling.
    scroll->SetVelocity({-0.9f, 0});
    Step(1, dt);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    changes.clear();
    Step(3, dt);
    EXPECT_TRUE(changes.empty());  // no movement, no event
}

TEST_F(ScrollViewTest, NormalisedPositionGetAndSet) {
    struct Case {
        float normalised, anchoredX;
    } cases[] = {{0, 0}, {0.25f, -100}, {0.5f, -200}, {1, -400}};
    for (const Case& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.normalised);
        EXPECT_NEAR(content->anchoredPosition().x, c.anchoredX, 1e-3f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalised, 1e-5f);
    }
    scroll->SetVelocity({50, 0});
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // Setting a position also clears the speed, or the content would drift off the place just set.
    EXPECT_EQ(scroll->velocity().x, 0);
    // Content no wider than the view reads 0 or 1 by which side it sticks out.
    content->SetSizeDelta({150, 100});
    content->SetAnchoredPosition({0, 0});
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, ElasticEdgesPullBackAndClampedOnesStop) {
    const double dt = 1.0 / 60.0;
    // movementType has not been touched yet, so this first half relies on the default being
    // elastic.
    content->SetAnchoredPosition({40, 0});  // 40 past the left edge
    Step(60, dt);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
    scroll->movementType = ScrollView::MovementType::Clamped;
    scroll->SetHorizontalNormalizedPosition(0.9f);
    // 0.9 puts x at -360. At this speed one frame covers about 48, more than the 40 left, so the
    // clamp has to cut the move short.
    scroll->SetVelocity({-3000, 0});
    Step(30, dt);
    EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndReleaseKeepsItsSpeed) {
    const double dt = 1.0 / 60.0;
    Input::Queue(InputEvent::TouchDown(0, {250, 150}));
    Step(1, dt);
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 20 take the finger from 250 to 130, which is 120 in all. The first 20 only
        // start the drag, leaving the 100 checked below.
        Input::Queue(InputEvent::TouchMove(0, {250.0f - 20 * i, 150}));
        Step(1, dt);
    }
    EXPECT_TRUE(scroll->isDragging());
    // The drag counts from where it began (the first move crossed the threshold).
    EXPECT_NEAR(content->anchoredPosition().x, -100 - 100, 1e-3f);
    EXPECT_LT(scroll->velocity().x, -300);  // about 20 px a frame
    Input::Queue(InputEvent::TouchUp(0, {130, 150}));
    Step(1, dt);
    EXPECT_FALSE(scroll->isDragging());
    float before = content->anchoredPosition().x;
    Step(1, dt);
    EXPECT_LT(content->anchoredPosition().x, before);  // still coasting left
}

// A subclass that can lock drags, as snapping views do.
class LockableScroll : public ScrollView {
  public:
    bool locked = false;
    int begins = 0, ends = 0;
    void OnBeginDrag(PointerEventData& e) override {
        if (locked) return;
        ++begins;
        ScrollView::OnBeginDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (locked) return;
        ++ends;
        ScrollView::OnEndDrag(e);
    }
};

TEST_F(ScrollViewTest, SubclassesWrapTheDragHandlers) {
    // Centred 100 above the first view, this one spans y 220..280, so touches at y 250 fall
    // outside the first.
    RectTransform* view = Rect("view2", {0, 100}, {200, 60});
    view->gameObject()->AddComponent<Image>();
    auto* s = view->gameObject()->AddComponent<LockableScroll>();
    RectTransform* c = Rect("content2", {0, 0}, {600, 60}, view);
    c->SetAnchors({0, 0.5f}, {0, 0.5f});
    c->SetPivot({0, 0.5f});
    s->content = c;
    s->vertical = false;
    auto drag = [&] {
        Input::Queue(InputEvent::TouchDown(0, {250, 250}));
        Step();
        for (int i = 1; i <= 4; ++i) {
            Input::Queue(InputEvent::TouchMove(0, {250.0f - 15 * i, 250}));
            Step();
        }
        Input::Queue(InputEvent::TouchUp(0, {190, 250}));
        Step();
    };
    s->locked = true;
    drag();
    EXPECT_EQ(s->begins, 0);
    // OnDrag is not overridden, so an x of exactly 0 shows that a drag whose begin was refused
    // moves nothing.
    EXPECT_EQ(c->anchoredPosition().x, 0);
    s->locked = false;
    drag();
    EXPECT_EQ(s->begins, 1);
    EXPECT_EQ(s->ends, 1);
    EXPECT_LT(c->anchoredPosition().x, -40);
}

}  // namespace
}  // namespace engine
