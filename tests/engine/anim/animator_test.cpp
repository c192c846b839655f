/*
 * Drives a small state machine frame by frame and checks its state and the scale it writes to the
 * object. The fixture builds one controller for each test, and tests add or alter transitions on
 * it before playing. Parameters set between steps take effect in the next step, whereas Play
 * applies its state at once. Since each clip is a straight line, the expected scale can be worked
 * out from the number of frames.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// A fixed step makes frame counts into exact times: 15 frames are 0.25 s and 30 frames are 0.5 s.
constexpr double kDt = 1.0 / 60.0;
using Mode = AnimatorConditionMode;

// Makes a clip whose x scale runs in a straight line, so the scale tells the clip's time: from 0
// to 1 over 0.5 s, a scale of 0.5 means 0.25 s.
std::shared_ptr<AnimationClip> ScaleClip(const char* name, float from, float to, float seconds,
                                         AnimWrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimProperty::LocalScaleX, Curve::Linear(0, from, seconds, to));
    clip->wrapMode = wrap;
    return clip;
}

class AnimatorTest : public testing_support::HeadlessWorld {
  protected:
    // Hidden (empty) -> Show on trigger SHOW; Show -> Shown after its end; Shown (looping) -> Hide
    // while bool "hidden"; any state -> Hidden when int Status == 3.
    void SetUp() override {
        HeadlessWorld::SetUp();
        controller = std::make_shared<AnimatorController>();
        controller->AddParameter("SHOW", AnimatorParameterType::Trigger)
            .AddParameter("hidden", AnimatorParameterType::Bool)
            .AddParameter("Status", AnimatorParameterType::Int);
        controller->AddState("Hidden");
        controller->AddState("Show", ScaleClip("Show", 0, 1, 0.5f, AnimWrapMode::Once));
        controller->AddState("Shown", ScaleClip("Shown", 1, 2, 1, AnimWrapMode::Loop));
        controller->AddState("Hide", ScaleClip("Hide", 1, 0, 0.5f, AnimWrapMode::Once));
        controller->AddTransition("Hidden", "Show", {{Mode::If, "SHOW", 0}});
        // No condition is given, so the end of the clip alone moves the state on.
        controller->AddTransition("Show", "Shown").hasExitTime = true;
        controller->AddTransition("Shown", "Hide", {{Mode::If, "hidden", 0}});
        // Without the false, Hidden would be entered anew while Status stays 3.
        controller->AddAnyStateTransition("Hidden", {{Mode::Equals, "Status", 3}}).canTransitionToSelf =
            false;
        object = Object::Create("Panel");
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::string State() { return animator->GetCurrentStateInfo().name; }
    float ScaleX() { return object->transform()->localScale().x; }

    std::shared_ptr<AnimatorController> controller;
    Object* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheStateAndIsConsumed) {
    Step(5, kDt);
    EXPECT_EQ(State(), "Hidden");
    animator->SetTrigger("SHOW");
    Step(1, kDt);
    EXPECT_EQ(State(), "Show");
    // The frame that takes the trigger shows the new state at time 0; the 15 frames after it give
    // 0.25 s, half of the clip.
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    Step(15, kDt);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
    // Exit time 1 moves on to the looping state; the trigger was used up.
    Step(16, kDt);
    EXPECT_EQ(State(), "Shown");
    animator->Play("Hidden");
    // Hidden leaves only on SHOW, so staying there for three frames proves that the trigger was
    // consumed.
    Step(3, kDt);
    EXPECT_EQ(State(), "Hidden");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    animator->SetTrigger("SHOW");
    animator->ResetTrigger("SHOW");
    Step(3, kDt);
    EXPECT_EQ(State(), "Hidden");
}

TEST_F(AnimatorTest, BoolConditionHoldsUntilSetAndAnyStateSkipsItself) {
    animator->Play("Shown", 0, 0.25f);
    // Play samples the clip without waiting for a step: a quarter of the way from 1 to 2 is 1.25.
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
    Step(60, kDt);
    EXPECT_EQ(State(), "Shown");
    EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
    // Sixty frames are one full pass. The normalized time keeps counting, 0.25 + 1 = 1.25, while
    // the scale wraps round to where it began.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.25f, 1e-3f);
    EXPECT_NEAR(ScaleX(), 1.25f, 1e-3f);
    animator->SetBool("hidden", true);
    Step(1, kDt);
    EXPECT_EQ(State(), "Hide");
    // Longer than the 30 frames that the clip needs, so this also checks that a clip played once
    // holds its last value.
    Step(40, kDt);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    animator->SetInteger("Status", 3);
    Step(1, kDt);
    EXPECT_EQ(State(), "Hidden");
    // The any-state transition skips its own destination, so the state's trigger still works...
    animator->SetTrigger("SHOW");
    Step(1, kDt);
    EXPECT_EQ(State(), "Show");
    // ...and the next frame the any-state pulls back while Status is 3.
    Step(1, kDt);
    EXPECT_EQ(State(), "Hidden");
}

TEST_F(AnimatorTest, CrossFadeBlendsBothStatesThenSettles) {
    // The front transition is the one to Hide, the first added to Shown. It is changed in the
    // shared controller, before the state is played.
    auto& t = controller->FindState("Shown")->transitions.front();
    t.duration = 0.5f;
    animator->Play("Shown");
    animator->SetBool("hidden", true);
    Step(1, kDt);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateInfo().name, "Hide");
    Step(14, kDt);  // both states weighted by the share of the fade done
    // Shown has run 15 frames, but Hide and the fade only 14, because the first step merely
    // started the fade. That gives 1.25 and about 0.533 with a weight of about 0.467, so a scale
    // near 0.916.
    float shown = 1 + 15 * kDt, hide = 1 - 14 * kDt * 2, w = 14 * kDt / 0.5;
    EXPECT_NEAR(ScaleX(), shown + (hide - shown) * w, 1e-3f);
    Step(20, kDt);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Hide");
}

TEST_F(AnimatorTest, ExitTimeInsideALoopFiresEachPass) {
    controller->AddTransition("Shown", "Show").hasExitTime = true;
    controller->FindState("Shown")->transitions.back().exitTime = 0.5f;
    // Starting at 0.75, the next mark is at 1.5, which is 45 frames away. Ten frames reach about
    // 0.92 and must not fire; 50 frames are past the mark.
    animator->Play("Shown", 0, 0.75f);
    Step(10, kDt);
    EXPECT_EQ(State(), "Shown");  // entered past the mark: due only when the next pass crosses it
    Step(40, kDt);
    EXPECT_EQ(State(), "Show");
}

TEST_F(AnimatorTest, SpeedUnknownNamesAndReEnabling) {
    animator->speed = 2;
    animator->Play("Show");
    Step(15, kDt);
    // At double speed, 15 frames cover the whole 0.5 s clip. Shown starts at scale 1 as well, so
    // the value holds on either side of the exit.
    EXPECT_NEAR(ScaleX(), 1, 1e-4f);
    animator->SetTrigger("NOPE");
    animator->SetFloat("hidden", 1);
    animator->Play("Nowhere");
    EXPECT_TRUE(log->Contains("Animator.SetTrigger: parameter 'NOPE' does not exist."));
    EXPECT_TRUE(log->Contains("Animator.SetFloat: parameter 'hidden' is a Bool, not a Float."));
    EXPECT_TRUE(log->Contains("Animator.Play: state 'Nowhere' could not be found."));
    // Switching the object off and on returns the animator to its first state, dropping the Show
    // state it was playing.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(State(), "Hidden");
}

}  // namespace
}  // namespace engine
