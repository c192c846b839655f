/*
 * Drives the loading overlays through their static entry points and watches alpha, active state
 * and the order of callbacks. A registered builder takes the place of the view prefab, and
 * settings exist only where a test registers them as JSON. Each test shows or hides an overlay,
 * steps frames of fixed length and checks what happened inside the call and what waited for the
 * fade. Tests that change settings after a view exists call Reset first, so that a new view is
 * made with them.
 */
#include "foundation/ui/simple_loading.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::SimpleLoading;
using Orbisk::Util::SimpleLoadingView;

SimpleLoadingView::ScreenInfo Overlay(const char* name, engine::Transform* parent) {
    SimpleLoadingView::ScreenInfo info;
    engine::Object* self = engine::Object::CreateWith<engine::RectTransform>(name, parent);
    info.Self = self;
    info.CanvasGroup = self->AddComponent<engine::UIGroup>();
    info.Dimd = engine::Object::CreateWith<engine::RectTransform>("Dimd", self->transform())
                    ->AddComponent<engine::Image>();
    engine::Object* pic = engine::Object::CreateWith<engine::RectTransform>("Thumbnail", self->transform());
    info.Thumbnail = pic->AddComponent<engine::Image>();
    info.ThumbnailRtf = static_cast<engine::RectTransform*>(pic->transform());
    return info;
}

// Called in place of loading a prefab, so each load gets a new view with both overlays wired up.
engine::Object* BuildView() {
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("SimpleLoadingView");
    auto* view = root->AddComponent<SimpleLoadingView>();
    view->_fullOfScreen = Overlay("Full", root->transform());
    view->_partsOfScreen = Overlay("Parts", root->transform());
    return root;
}

// Frames of 0.05 s: a 0.25 s fade ends on its fifth frame.
class SimpleLoadingTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Resources::SetContentRoot(dataDir);  // no settings asset unless a test registers one
        engine::Resources::RegisterPrefab("SimpleLoadingView", BuildView);
    }
    void Frames(int n) { Step(n, 0.05); }
    // Asked for afresh on each use, because Reset makes way for a new view and a stored pointer
    // would still name the old one.
    SimpleLoadingView* view() { return SimpleLoading::View(); }
    float alpha() { return view()->_fullOfScreen.CanvasGroup->alpha; }
    bool fullActive() { return view()->_fullOfScreen.Self->activeSelf(); }
};

TEST_F(SimpleLoadingTest, ShowTwiceRunsSecondCallbackAtOnceFirstAtFadeEnd) {
    std::vector<std::string> calls;
    SimpleLoading::ShowFullOfScreen([&] { calls.push_back("first"); });
    ASSERT_NE(view(), nullptr);
    // The overlay counts as visible as soon as the call is made, while its alpha is still 0.
    EXPECT_TRUE(SimpleLoading::IsVisibleFullOfScreen());
    EXPECT_TRUE(fullActive());
    EXPECT_FLOAT_EQ(alpha(), 0);
    SimpleLoading::ShowFullOfScreen([&] { calls.push_back("second"); });
    // A second show does not restart the fade or queue behind it; its callback runs inside the
    // call, ahead of the first one's.
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    Frames(2);
    // Two frames are 0.1 s of 0.25 s, which gives 0.4.
    EXPECT_NEAR(alpha(), 0.4f, 1e-4);
    Frames(2);
    EXPECT_EQ(calls.size(), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
}

TEST_F(SimpleLoadingTest, HideDuringShowCallsShowCallbackAndFadesFromCurrentAlpha) {
    std::vector<std::string> calls;
    SimpleLoading::ShowFullOfScreen([&] { calls.push_back("show"); });
    Frames(2);  // alpha 0.4
    SimpleLoading::HideFullOfScreen([&] { calls.push_back("hide"); });
    // The interrupted show still runs its callback, inside the hide call, so whoever waited for it
    // is not left waiting.
    EXPECT_EQ(calls, std::vector<std::string>{"show"});
    EXPECT_FALSE(SimpleLoading::IsVisibleFullOfScreen());
    Frames(2);
    EXPECT_NEAR(alpha(), 0.4f * (1 - 0.4f), 1e-4);  // from 0.4 towards 0 over the whole 0.25 s
    Frames(2);
    // Four frames are only 0.2 s, so the object stays active; it is switched off on the fifth,
    // when the hide callback runs.
    EXPECT_TRUE(fullActive());
    Frames(1);
    EXPECT_FALSE(fullActive());
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(SimpleLoadingTest, HideWhenHiddenAndZeroDurationFinishInsideTheCall) {
    int hidden = 0;
    SimpleLoading::HideFullOfScreen([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    // Drops the view and the settings result of the first half, or the zero durations registered
    // next would not be picked up.
    SimpleLoading::Reset();
    engine::Resources::RegisterJson(
        SimpleLoading::SettingsPath,
        nlohmann::json::parse(R"({"_fullOfScreen":{"Duration_show":0,"Duration_hide":0}})"));
    Step(1);  // the first view is still alive; a fresh one is made below
    int shown = 0;
    SimpleLoading::ShowFullOfScreen([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    // Already visible, so this does nothing, and it shows that an empty callback is accepted.
    SimpleLoading::ShowFullOfScreen(nullptr);
    SimpleLoading::HideFullOfScreen([&] { ++shown; });
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(fullActive());
}

TEST_F(SimpleLoadingTest, HideStartedByAnInstantShowsCallbackKeepsItsFade) {
    engine::Resources::RegisterJson(
        SimpleLoading::SettingsPath,
        nlohmann::json::parse(R"({"_fullOfScreen":{"Duration_show":0,"Duration_hide":0.25}})"));
    std::vector<std::string> calls;
    SimpleLoading::ShowFullOfScreen([&] {
        calls.push_back("shown");
        // The hide begins while the show call is still running its callback. The show must not
        // touch the fade afterwards, or it would cancel the hide.
        SimpleLoading::HideFullOfScreen([&] { calls.push_back("hidden"); });
    });
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_FALSE(SimpleLoading::IsVisibleFullOfScreen());
    Frames(2);  // the hide is half way
    SimpleLoading::ShowFullOfScreen([&] { calls.push_back("shown again"); });
    // The new show cuts the hide short: the hide's callback runs first, then the show finishes at
    // once because its duration is 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden", "shown again"}));
    // Twice the length of the hide, so a leftover of the cancelled fade would lower alpha, switch
    // the object off or add a fourth call.
    Frames(10);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(SimpleLoading::IsVisibleFullOfScreen());
    EXPECT_TRUE(fullActive());
    EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(SimpleLoadingTest, TimeScaleZeroHoldsTheFade) {
    engine::Time::SetTimeScale(0);
    bool done = false;
    SimpleLoading::ShowFullOfScreen([&] { done = true; });
    // These frames would be a full second, four times the fade, yet a time scale of 0 adds nothing
    // to it. Once the scale is 1 again the usual five frames are needed.
    Frames(20);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(alpha(), 0);
    engine::Time::SetTimeScale(1);
    Frames(5);
    EXPECT_TRUE(done);
}

TEST_F(SimpleLoadingTest, PartialOverlayYieldsToFullOverlay) {
    SimpleLoading::ShowPartsOfScreen();
    EXPECT_TRUE(SimpleLoading::IsVisiblePartsOfScreen());
    SimpleLoading::ShowFullOfScreen();  // hides the partial one first
    EXPECT_FALSE(SimpleLoading::IsVisiblePartsOfScreen());
    // Switched off within the show call, with no fade-out of its own to wait for.
    EXPECT_FALSE(view()->_partsOfScreen.Self->activeSelf());
    SimpleLoading::ShowPartsOfScreen();
    // While the full overlay is visible, a request for the partial one is refused and not kept for
    // later.
    EXPECT_FALSE(SimpleLoading::IsVisiblePartsOfScreen());
    // Five frames for the full overlay to fade in and five more, after the hide, for it to fade
    // out and free the partial one.
    Frames(5);
    SimpleLoading::HideFullOfScreen();
    Frames(5);
    SimpleLoading::ShowPartsOfScreen();
    SimpleLoading::ShowFullOfScreen();
    SimpleLoading::HidePartsOfScreen();  // nothing while the full overlay is visible
    EXPECT_FALSE(view()->_partsOfScreen.Self->activeSelf());
}

TEST_F(SimpleLoadingTest, IconTurnsOnlyWithSettings) {
    SimpleLoading::ShowPartsOfScreen();
    Frames(3);
    auto* icon = view()->_partsOfScreen.ThumbnailRtf.get();
    EXPECT_NEAR(icon->localEulerAngles().z, 0, 1e-3);  // no settings asset: no icon routine
    SimpleLoading::HidePartsOfScreen();
    SimpleLoading::Reset();
    engine::Resources::RegisterJson(SimpleLoading::SettingsPath,
                                    nlohmann::json::parse(R"({"_partsOfScreen":{"DirectingSpeed":1}})"));
    SimpleLoading::ShowPartsOfScreen();
    // Fetched again because the pointer taken above belongs to the view from before Reset.
    icon = view()->_partsOfScreen.ThumbnailRtf.get();
    Frames(1);  // the first step ran at once with this frame's delta; one more step now
    // The angle may be reported as -36 or as 324; adding 360 and taking the remainder turns both
    // into 324.
    float z = icon->localEulerAngles().z;
    // Two steps of 0.05 s at one turn per second: 36 degrees clockwise (negative about z).
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 360.0f - 36.0f, 0.5f);
}

TEST_F(SimpleLoadingTest, MissingTemplateRunsCallbacksAndRetries) {
    // Also removes the prefab that SetUp registered, so the view cannot be made. The content root
    // has to be set again after it.
    engine::Resources::Reset();
    engine::Resources::SetContentRoot(dataDir);
    int calls = 0;
    SimpleLoading::ShowFullOfScreen([&] { ++calls; });
    SimpleLoading::HideFullOfScreen([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(SimpleLoading::IsVisibleFullOfScreen());
    auto errors = log->Messages(engine::LogLevel::Error);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[SimpleLoading.InitView] 뷰 프리팹을 로드하지 못했습니다.");
    // The same error twice means that the second call tried to load again instead of remembering
    // the first failure.
    EXPECT_EQ(errors[1], errors[0]);
}

}  // namespace
