/*
 * Runs a set of small UI components through scripted frames and checks the transforms, anchors,
 * events and log lines they leave behind. Fields are often filled in after AddComponent and before
 * the first Step, since the fitter and the scaler act on them in that first frame. Step moves
 * frame time, while the fast button is tested against the real-time clock through AdvanceRealtime.
 * Screen values and the URL opener are global state, set by the tests that need them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/event_data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/fast_button.h"
#include "foundation/ui/flowing_raw_image.h"
#include "foundation/ui/safe_area_fitter.h"
#include "foundation/ui/simple_click_animation.h"
#include "foundation/ui/simple_open_url_btn.h"
#include "foundation/ui/ui_simple_rect_match_scaler.h"
#include "foundation/ui/ui_simple_rotation.h"
#include "foundation/ui/visible_follower.h"
#include "support/headless_world.h"

using engine::Object;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class SmallComponentsTest : public testing_support::HeadlessWorld {
  protected:
    RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr) {
        return static_cast<RectTransform*>(Object::CreateWith<RectTransform>(name, parent)->transform());
    }
};

TEST_F(SmallComponentsTest, SafeAreaAnchorsByFlags) {
    engine::Screen::SetResolution(1000, 2000);
    // The safe area runs from y 100 to y 1900 on a screen 2000 high, which gives the ratios 0.05
    // and 0.95 expected below; left and right have no margin.
    engine::Screen::SetSafeArea(engine::Rect(0, 100, 1000, 1800));
    using F = Orbisk::UI::Util::SafeAreaFitter;
    // An inner fitter pulls in the flagged edges, while an outer one covers the strip outside the
    // safe area. Outer with both vertical flags gives the same anchors as inner, and no flags give
    // the full parent. With Top and Left, the outer strip has no width, because the left margin is
    // 0.
    struct Case {
        bool outer;
        int type;
        Vector2 min, max;
    } cases[] = {
        {false, F::Vertical, {0, 0.05f}, {1, 0.95f}},
        {true, F::Top, {0, 0.95f}, {1, 1}},
        {true, F::Bottom, {0, 0}, {1, 0.05f}},
        {true, F::Vertical, {0, 0.05f}, {1, 0.95f}},
        {false, F::None, {0, 0}, {1, 1}},
        {true, F::None, {0, 0}, {1, 1}},
        {false, F::Left | F::Top, {0, 0}, {1, 0.95f}},
        {true, F::Top | F::Left, {0, 0.95f}, {0, 1}},
    };
    Object* canvas = Rect("canvas")->gameObject();
    std::vector<RectTransform*> rects;
    for (auto& c : cases) {
        RectTransform* r = Rect("fit", canvas->transform());
        auto* f = r->gameObject()->AddComponent<F>();
        f->isOuter = c.outer;
        f->type = c.type;
        rects.push_back(r);
    }
    Step();
    EXPECT_EQ(F::RatioMin(), Vector2(0, 0.05f));
    EXPECT_EQ(F::RatioMax(), Vector2(1, 0.95f));
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i]->anchorMin(), cases[i].min) << i;
        EXPECT_EQ(rects[i]->anchorMax(), cases[i].max) << i;
    }
    // A rotation that changes the safe area: every fitter re-applies on the next late frame.
    double calc = F::StampCalc();
    Step();
    // With the same safe area, a further frame does not recalculate, so the stamp stands still.
    EXPECT_EQ(F::StampCalc(), calc);
    engine::Screen::SetSafeArea(engine::Rect(0, 0, 1000, 1900));
    Step();
    EXPECT_GT(F::StampCalc(), calc);
    // The new area spans y 0 to 1900 of 2000: the top stays at 0.95 while the bottom margin
    // disappears.
    EXPECT_EQ(rects[0]->anchorMax(), Vector2(1, 0.95f));
    EXPECT_EQ(rects[0]->anchorMin(), Vector2(0, 0));
}

TEST_F(SmallComponentsTest, ClickBounceFollowsTheCurveAndZeroDurationRestoresAtOnce) {
    Object* o = Object::Create("b");
    o->transform()->SetLocalScale({2, 2, 2});
    auto* anim = o->AddComponent<Orbisk::UIv2::SimpleClickAnimation>();
    anim->OnClickButton(nullptr);
    EXPECT_TRUE(anim->IsBouncing());
    Step(1, 0.075);  // timer 0.075 of 0.25: a share of 0.3, the peak
    EXPECT_NEAR(o->transform()->localScale().x, 2 * 1.2f, 0.01f);
    // Together with the first step this makes 0.275 s, past the duration of 0.25 s, so the bounce
    // is over and the scale is back at exactly 2.
    Step(4, 0.05);
    EXPECT_EQ(o->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(anim->IsBouncing());

    anim->_duration = 0;
    // The scale of 5 must not become the new base: a click with zero duration puts back the 2 that
    // was remembered earlier.
    o->transform()->SetLocalScale({5, 5, 5});
    anim->OnClickButton(nullptr);
    EXPECT_EQ(o->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(anim->IsBouncing());

    // Disabling ends the bounce without restoring; enabling restores.
    anim->_duration = 1;
    anim->OnClickButton(nullptr);
    // A share of 0.3 is again the peak, so the scale is near 2.4 and clearly differs from 2 when
    // the component is disabled.
    Step(1, 0.3);
    anim->SetEnabled(false);
    EXPECT_FALSE(anim->IsBouncing());
    EXPECT_NE(o->transform()->localScale(), Vector3(2, 2, 2));
    anim->SetEnabled(true);
    EXPECT_EQ(o->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(SmallComponentsTest, FollowersShowOneFrameLaterAndHideOnDisable) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    a->SetActive(false);
    b->SetActive(false);
    Object* host = Object::Create("host");
    // The host stays inactive until the followers are assigned, so enabling it finds the complete
    // list. The null entry between a and b must be skipped without stopping the walk.
    host->SetActive(false);
    auto* f = host->AddComponent<Orbisk::Util::VisibleFollower>();
    f->_followers = {a, nullptr, b};
    host->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    Step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    host->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    // Disabled in the frame it was enabled: they end hidden.
    host->SetActive(true);
    host->SetActive(false);
    // Two frames give a show left pending from the enable time to come through, if the disable had
    // failed to cancel it.
    Step(2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(SmallComponentsTest, RectMatchScalerModesAndErrors) {
    using S = Orbisk::UI::UISimpleRectMatchScaler;
    // Expand takes the smaller of the two ratios parent / own, so the rectangle fits inside the
    // parent: 200 / 200 = 1 and 100 / 300 = 1/3 give 1/3. Width and Height use their own ratio
    // alone, even if the other side overflows: 100 / 50 = 2.
    struct Case {
        S::EMatchMode mode;
        Vector2 parent, own;
        float scale;
    } cases[] = {
        {S::EMatchMode::Expand, {100, 200}, {200, 200}, 0.5f},
        {S::EMatchMode::Expand, {200, 100}, {200, 300}, 1.0f / 3.0f},
        {S::EMatchMode::Expand, {100, 100}, {150, 150}, 2.0f / 3.0f},
        {S::EMatchMode::Width, {100, 100}, {50, 400}, 2},
        {S::EMatchMode::Height, {100, 100}, {50, 400}, 0.25f},
    };
    for (auto& c : cases) {
        RectTransform* p = Rect("p");
        p->SetSizeDelta(c.parent);
        RectTransform* r = Rect("r", p);
        r->SetSizeDelta(c.own);
        r->gameObject()->AddComponent<S>()->_matchMode = c.mode;
        Step();
        EXPECT_NEAR(r->localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(r->localScale().z, c.scale, 1e-5f);
    }
    // Three objects, three different errors. "lonely" has neither a parent nor a RectTransform but
    // logs the parent error alone, so the parent is checked first and the first failure ends the
    // setup.
    Object::Create("lonely")->AddComponent<S>();
    Object* plain = Object::Create("plain");
    Object::CreateWith<RectTransform>("child", plain->transform())->AddComponent<S>();
    Object::Create("norect", Rect("rp"))->AddComponent<S>();
    Step();
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[UISimpleRectMatchScaler.Start] 부모를 찾을 수 없습니다. name: lonely",
                  "[UISimpleRectMatchScaler.Start] 부모가 RectTransform 을 가지고 있지 않습니다. name: child",
                  "[UISimpleRectMatchScaler.Start] 이 오브젝트가 RectTransform 을 가지고 있지 않습니다. "
                  "name: norect",
              }));
}

TEST_F(SmallComponentsTest, FlowingImageAndRotation) {
    RectTransform* r = Rect("img");
    auto* raw = r->gameObject()->AddComponent<engine::RawImage>();
    raw->uvRect = engine::Rect(0.5f, 0.5f, 1, 1);
    auto* flow = r->gameObject()->AddComponent<Orbisk::UI::Util::FlowingRawImage>();
    flow->_rawImage = raw;
    Step(1, 0.5);
    Step(1, 0.5);
    EXPECT_NEAR(raw->uvRect.x, 0.4f,
                1e-5f);  // the first frame reads the rectangle, then every frame scrolls it
    EXPECT_NEAR(raw->uvRect.y, 0.6f, 1e-5f);

    Object* o = Object::Create("rot");
    auto* rot = o->AddComponent<Orbisk::UI::UISimpleRotation>();
    rot->SetRotationSpeed(-90);
    rot->SetAngle(10);
    Step(1, 0.5);
    // 10 - 90 * 0.5 = -35, which is brought into range as 325.
    EXPECT_FLOAT_EQ(rot->Angle(), 325);
    EXPECT_EQ(o->transform()->localRotation(), engine::Quaternion::Euler(0, 0, 325));
    rot->SetRotationSpeed(360);
    rot->SetAngle(0);
    Step(1, 1.0);
    // A full turn lands on exactly 360 and is kept, not folded to 0.
    EXPECT_FLOAT_EQ(rot->Angle(), 360);
}

TEST_F(SmallComponentsTest, FastButtonFiresOnDownAtMostTwicePerSecond) {
    Object* o = Object::CreateWith<RectTransform>("fast");
    auto* b = o->AddComponent<Orbisk::UI::FastButton>();
    int fired = 0;
    b->onClick.AddListener([&] { ++fired; });
    engine::PointerEventData e;
    // The half-second wait also applies to the time since start-up, so a very early press is
    // swallowed.
    b->OnPointerDown(e);  // within the first half second after start-up
    EXPECT_EQ(fired, 0);
    AdvanceRealtime(1.0);
    b->OnPointerDown(e);
    EXPECT_EQ(fired, 1);
    AdvanceRealtime(0.3);
    b->OnPointerDown(e);
    EXPECT_EQ(fired, 1);
    AdvanceRealtime(0.3);
    // This press comes 0.6 s after the last one that fired and 0.3 s after the rejected one. It
    // fires, so a rejected press does not restart the wait.
    b->OnPointerDown(e);
    EXPECT_EQ(fired, 2);
    // The press has already fired on the way down; release and click must not add a second call.
    b->OnPointerUp(e);
    b->OnPointerClick(e);
    EXPECT_EQ(fired, 2);
}

TEST_F(SmallComponentsTest, OpenUrlOnlyForItsOwnButtonAndAnAddress) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
    Object* o = Object::CreateWith<RectTransform>("btn");
    auto* button = o->AddComponent<engine::Button>();
    auto* other = Object::CreateWith<RectTransform>("other")->AddComponent<engine::Button>();
    auto* link = o->AddComponent<Orbisk::UIv2::SimpleOpenURLBtn>();
    link->_button = button;
    // The right button with no address, then an address with the wrong button: each call fails one
    // condition, so both checks are covered separately.
    link->OnClickButton_OpenUrlEvent(button);  // no address yet
    link->_url = "https://example.org/page";
    link->OnClickButton_OpenUrlEvent(other);
    link->OnClickButton_OpenUrlEvent(button);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
    // The opener is global and captures the local vector by reference, so it has to be removed
    // before the vector goes out of scope.
    engine::Application::SetUrlOpener({});
}

}  // namespace
