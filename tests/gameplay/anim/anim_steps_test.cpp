/*
 * Checks how the fade and scale steps change their targets over time and in their immediate
 * finishes. MakeFade and MakeAxisScale build a step with known values on a new object; a test
 * starts it with Play or Rewind, or hands its routine to a Host, then advances the world in frames
 * of kDt and compares the group or the local scale. With false, Play and Rewind run a routine on
 * the step; with true, they go straight to the finish state.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_group.h"
#include "gameplay/anim/anim_alpha_fade.h"
#include "gameplay/anim/anim_scale.h"
#include "support/headless_world.h"

namespace {

using engine::Curve;
using engine::Object;
using engine::UIGroup;
using engine::Vector3;
using Script::Anim::AnimAlphaFade;
using Script::Anim::AnimScale;

constexpr double kDt = 0.125;  // exact in binary, so elapsed time lands on the lengths

// Gives a test an object of its own to run routines on, so they don't depend on the step's object
// being active.
class Host : public engine::Behaviour {};

// The yield comes back once the inner routine has ended, so the flag turns true only then. The
// flag belongs to the caller and must outlive the routine.
engine::Routine RunThenMark(engine::Routine inner, bool* done) {
    co_yield std::move(inner);
    *done = true;
}

struct GroupState {
    float alpha;
    bool interactable;
    bool blocks;
};

void ExpectGroup(const UIGroup* g, GroupState s, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(g->alpha, s.alpha);
    EXPECT_EQ(g->interactable, s.interactable);
    EXPECT_EQ(g->blocksRaycasts, s.blocks);
}

class AnimStepsTest : public testing_support::HeadlessWorld {
  protected:
    // A fade 0.2 -> 1.0 on its own object's group; the group starts interactable, not blocking.
    AnimAlphaFade* MakeFade(float length, Curve curve = Curve::Linear(0, 0, 1, 1)) {
        auto* o = Object::Create("fade");
        auto* g = o->AddComponent<UIGroup>();
        // Differs from both ends of the fade, so a group that was never written can be told from
        // one that was started or finished.
        g->alpha = 0.5f;
        g->interactable = true;
        g->blocksRaycasts = false;
        auto* f = o->AddComponent<AnimAlphaFade>();
        f->timeLength = length;
        f->startAlpha = 0.2f;
        f->finishAlpha = 1.0f;
        f->curve = std::move(curve);
        f->canvasGroup = g;
        return f;
    }
    // The three axes have different curves, x from 0 to 1, y from 0 to 2 and z fixed at 1, so a
    // mixed-up axis shows. The factor curve, from 0.5 to 1.5, takes their place when a test sets
    // unify.
    AnimScale* MakeAxisScale(float length) {
        auto* s = Object::Create("scale")->AddComponent<AnimScale>();
        s->timeLength = length;
        s->unify = false;
        s->xScaleCurve = Curve::Linear(0, 0, 1, 1);
        s->yScaleCurve = Curve::Linear(0, 0, 1, 2);
        s->zScaleCurve = Curve::Linear(0, 1, 1, 1);
        s->factorCurve = Curve::Linear(0, 0.5f, 1, 1.5f);
        return s;
    }
};

void ExpectScale(Vector3 got, Vector3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

// The curve runs -1 .. 2 (-0.25, 0.5, 1.25 at t = .25, .5, .75): the factor is clamped to 0..1.
TEST_F(AnimStepsTest, FadeBlendsByClampedCurveAndLocksInputWhileRunning) {
    struct Case {
        const char* name;
        bool play;
        float startAlpha;
        float frames[4];  // alpha after each frame, before the finish state
        GroupState end;
    } cases[] = {
        {"play", true, 0.2f, {0.2f, 0.6f, 1.0f, 1.0f}, {1.0f, true, false}},
        {"rewind", false, 1.0f, {1.0f, 0.6f, 0.2f, 0.2f}, {0.2f, false, true}},
    };
    // For the play, the clamped factor at a quarter of the length is 0, so alpha is still 0.2; at
    // half it is 0.2 + 0.8 * 0.5 = 0.6, and at three quarters it is already 1.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fade = MakeFade(0.5f, Curve::Linear(0, -1, 1, 2));
        fade->finishUseInteractable = true;
        fade->finishUseBlocklaycast = false;
        UIGroup* g = fade->canvasGroup;
        c.play ? fade->Play(false) : fade->Rewind(false);
        // No frame has run yet: the first blend and the input lock are in place when the call
        // returns.
        ExpectGroup(g, {c.startAlpha, false, true}, "started");
        for (int f = 0; f < 3; ++f) {
            Step(1, kDt);
            ExpectGroup(g, {c.frames[f], false, true}, "running");
        }
        Step(1, kDt);  // elapsed reaches the length: last blend and finish in this frame
        ExpectGroup(g, c.end, "finished");
        EXPECT_EQ(fade->RunningRoutineCount(), 0);
    }
}

// The played state takes the two flags as they are set, the rewound state their opposites. With
// both false, a rewound group is interactable and blocks raycasts.
TEST_F(AnimStepsTest, FadeFlagsOfPlayedAndRewoundStates) {
    for (bool fi : {false, true}) {
        for (bool fb : {false, true}) {
            SCOPED_TRACE(testing::Message() << "interactable " << fi << " blocks " << fb);
            auto* fade = MakeFade(0.25f);
            fade->finishUseInteractable = fi;
            fade->finishUseBlocklaycast = fb;
            fade->Play(false);
            // Two frames of 0.125 make up the length of 0.25.
            Step(2, kDt);
            ExpectGroup(fade->canvasGroup, {1.0f, fi, fb}, "played");
            fade->Rewind(false);
            Step(2, kDt);
            ExpectGroup(fade->canvasGroup, {0.2f, !fi, !fb}, "rewound");
        }
    }
}

TEST_F(AnimStepsTest, InactiveStepStartsNothingButImmediateStillFinishes) {
    auto* fade = MakeFade(0.5f);
    fade->finishUseInteractable = true;
    fade->finishUseBlocklaycast = true;
    fade->gameObject()->SetActive(false);
    UIGroup* g = fade->canvasGroup;

    fade->Play(false);
    fade->Rewind(false);
    Step(4, kDt);
    // Still the values from MakeFade, so neither call wrote a first blend.
    ExpectGroup(g, {0.5f, true, false}, "untouched");
    EXPECT_EQ(fade->RunningRoutineCount(), 0);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());  // not even a refused start

    // An immediate finish needs no routine, so it works on an inactive object too.
    fade->Play(true);
    ExpectGroup(g, {1.0f, true, true}, "immediate play");
    fade->Rewind(true);
    ExpectGroup(g, {0.2f, false, false}, "immediate rewind");

    auto* scale = MakeAxisScale(0.5f);
    scale->gameObject()->SetActive(false);
    scale->Play(false);
    // The scale of a new object; a started play would have set it to {0, 0, 1}.
    ExpectScale(scale->transform()->localScale(), {1, 1, 1});
    scale->Play(true);
    ExpectScale(scale->transform()->localScale(), {1, 2, 1});
}

TEST_F(AnimStepsTest, ZeroOrNegativeLengthFinishesWithinTheCall) {
    // This test runs no frame, so the finish state must be written before Play or Rewind returns.
    for (float length : {0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        auto* fade = MakeFade(length);
        fade->finishUseInteractable = true;
        fade->Play(false);
        ExpectGroup(fade->canvasGroup, {1.0f, true, false}, "played");
        fade->Rewind(false);
        ExpectGroup(fade->canvasGroup, {0.2f, false, true}, "rewound");

        auto* scale = MakeAxisScale(length);
        scale->Play(false);
        ExpectScale(scale->transform()->localScale(), {1, 2, 1});
        EXPECT_EQ(scale->RunningRoutineCount(), 0);
    }
}

TEST_F(AnimStepsTest, FadeWithoutGroupChangesNothingAndDoesNotFail) {
    auto* fade = MakeFade(0.5f);
    // Kept so that the test can see that the group is left alone once the step no longer refers to
    // it.
    UIGroup* g = fade->canvasGroup;
    fade->canvasGroup = nullptr;
    // -1 lies outside the alpha range and stands for "no group".
    EXPECT_FLOAT_EQ(fade->Alpha(), -1.0f);
    fade->SetAlpha(0.9f);
    fade->Play(false);
    fade->Rewind(false);
    fade->Play(true);
    fade->Rewind(true);
    Step(1, kDt);
    ExpectGroup(g, {0.5f, true, false}, "untouched");

    // The group goes away mid-fade: the routine ends where it is.
    fade->canvasGroup = g;
    fade->Play(false);
    Step(1, kDt);
    // Only the group is destroyed; the step and its object live on, and Alpha() reports -1 again.
    Object::Destroy(g);
    Step(3, kDt);
    EXPECT_EQ(fade->RunningRoutineCount(), 0);
    EXPECT_FLOAT_EQ(fade->Alpha(), -1.0f);
}

TEST_F(AnimStepsTest, AlphaPropertyLeavesFlagsAlone) {
    auto* fade = MakeFade(0.5f);
    fade->SetAlpha(0.7f);
    ExpectGroup(fade->canvasGroup, {0.7f, true, false}, "set");
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.7f);
}

TEST_F(AnimStepsTest, PlayAndRewindRunSideBySideAndTheLaterEndingWins) {
    auto* fade = MakeFade(0.5f);  // the play reads 0.5 s at its start
    fade->finishUseInteractable = true;
    fade->Play(false);
    Step(1, kDt);
    // The running play keeps its length of 0.5. After three frames it is at 0.375 / 0.5 = 0.75, so
    // it has written 0.8 over the 0.2 that the rewind left a frame earlier.
    fade->timeLength = 0.125f;
    fade->Rewind(false);  // ends after one frame; the play keeps writing after it
    EXPECT_EQ(fade->RunningRoutineCount(), 2);
    Step(1, kDt);
    EXPECT_EQ(fade->RunningRoutineCount(), 1);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 0.2f + 0.8f * 0.75f);
    Step(1, kDt);
    // The flags come from the later ending as well: the rewind had left the group not interactable
    // and blocking.
    ExpectGroup(fade->canvasGroup, {1.0f, true, false}, "play ended last");
}

TEST_F(AnimStepsTest, FadeFollowsScaledGameTime) {
    engine::Time::SetTimeScale(0.5);
    auto* fade = MakeFade(0.25f);
    fade->Play(false);
    // At half speed a frame adds 0.0625 of game time, so three frames give 0.1875 of 0.25, or 0.75
    // of the way.
    Step(3, kDt);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 0.2f + 0.8f * 0.75f);
    Step(1, kDt);
    EXPECT_EQ(fade->RunningRoutineCount(), 0);
    // The time scale is static, so it is put back for code that runs later.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimStepsTest, DeactivatingTheStepEndsItsRoutinesWhereTheyAre) {
    auto* fade = MakeFade(0.5f);
    fade->Play(false);
    Step(2, kDt);
    // Stopping writes no finish state, so the group keeps the blend at half the length, 0.6, and
    // stays locked. Activating the object again does not resume the routine, although the four
    // frames that follow would be enough to finish it.
    fade->gameObject()->SetActive(false);
    fade->gameObject()->SetActive(true);
    Step(4, kDt);
    ExpectGroup(fade->canvasGroup, {0.6f, false, true}, "kept last blend");
}

TEST_F(AnimStepsTest, OwnerRunsStepRoutineEvenWhenStepIsInactive) {
    auto* fade = MakeFade(0.25f);
    fade->gameObject()->SetActive(false);
    auto* owner = Object::Create("owner")->AddComponent<Host>();
    bool done = false;
    // The routine belongs to the owner, so the inactive state of the step's object doesn't stop
    // it.
    owner->StartRoutine(RunThenMark(fade->CoroutinePlay(), &done));
    Step(1, kDt);
    EXPECT_FALSE(done);
    Step(1, kDt);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 1.0f);
}

TEST_F(AnimStepsTest, OwnerRoutineGoesOnWhenTheStepIsDestroyedUnderIt) {
    auto* owner = Object::Create("owner")->AddComponent<Host>();
    struct Case {
        const char* name;
        // Makes the routine only when its case runs, not when the table is built.
        std::function<engine::Routine()> make;
    };
    auto* fade = MakeFade(1.0f);
    auto* scale = MakeAxisScale(1.0f);
    Case cases[] = {
        {"fade", [&] { return fade->CoroutineRewind(); }},
        {"scale", [&] { return scale->CoroutineRewind(); }},
    };
    // In the same order as the cases, since one index picks from both.
    Object* objects[] = {fade->gameObject(), scale->gameObject()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        bool done = false;
        owner->StartRoutine(RunThenMark(cases[i].make(), &done));
        Step(1, kDt);
        Object::Destroy(objects[i]);
        // Only three of the eight frames in the length have run by now, so the flag can be true
        // only because the inner routine ended early when its step was destroyed.
        Step(2, kDt);
        EXPECT_TRUE(done);
    }
}

TEST_F(AnimStepsTest, AxisScaleRunsCurvesUnclampedBothWays) {
    auto* s = MakeAxisScale(0.5f);
    s->Play(false);
    // The curves' values at 0 are applied within the call, before a frame has run.
    ExpectScale(s->transform()->localScale(), {0, 0, 1});
    Step(2, kDt);
    ExpectScale(s->transform()->localScale(), {0.5f, 1, 1});
    Step(2, kDt);
    ExpectScale(s->transform()->localScale(), {1, 2, 1});

    s->Rewind(false);
    ExpectScale(s->transform()->localScale(), {1, 2, 1});
    Step(1, kDt);
    // One frame is a quarter of the length, and a rewind reads the curves backwards, so this is
    // their value at 0.75. The y value of 1.5 shows that the scale is not clamped to 1.
    ExpectScale(s->transform()->localScale(), {0.75f, 1.5f, 1});
    Step(3, kDt);
    ExpectScale(s->transform()->localScale(), {0, 0, 1});
    EXPECT_EQ(s->RunningRoutineCount(), 0);
}

TEST_F(AnimStepsTest, ScaleModeIsFixedAtRoutineStartButFinishReadsItAnew) {
    auto* s = MakeAxisScale(0.5f);
    s->unify = true;
    s->Play(false);
    ExpectScale(s->transform()->localScale(), {0.5f, 0.5f, 0.5f});
    // The running routine does not see the switch. At half the length the factor curve gives 1 on
    // each axis, where the separate curves would give {0.5, 1, 1}.
    s->unify = false;
    Step(2, kDt);
    ExpectScale(s->transform()->localScale(), {1, 1, 1});  // still the factor curve at 0.5
    Step(2, kDt);
    ExpectScale(s->transform()->localScale(), {1, 2, 1});  // finish: per-axis curves at 1

    s->FinishRewind();
    ExpectScale(s->transform()->localScale(), {0, 0, 1});
}

TEST_F(AnimStepsTest, ScaleDrivesItsTargetOrElseItsOwnObject) {
    auto* s = MakeAxisScale(0.25f);
    auto* target = Object::Create("target");
    s->targetTransform = target->transform();
    EXPECT_EQ(s->GetTargetTransform(), target->transform());
    s->Play(false);
    Step(2, kDt);
    ExpectScale(target->transform()->localScale(), {1, 2, 1});
    // With a target set, the step's own object keeps its scale.
    ExpectScale(s->transform()->localScale(), {1, 1, 1});

    // The target goes away mid-run: the routine ends, the step falls back to its own object.
    s->Rewind(false);
    Object::Destroy(target);
    Step(2, kDt);
    EXPECT_EQ(s->RunningRoutineCount(), 0);
    EXPECT_EQ(s->GetTargetTransform(), s->transform());
    // The interrupted rewind must not go on with the fallback object; only the later FinishRewind
    // writes to it.
    ExpectScale(s->transform()->localScale(), {1, 1, 1});
    s->FinishRewind();
    ExpectScale(s->transform()->localScale(), {0, 0, 1});
}

TEST_F(AnimStepsTest, CopiesDriveTheirOwnGroupAndTarget) {
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root->transform());
    auto* fade = MakeFade(0.5f);
    // Instantiate copies the tree under root, so the fade has to be in it to be copied.
    fade->transform()->SetParent(root->transform());
    auto* scale = root->AddComponent<AnimScale>();
    scale->targetTransform = child->transform();

    Object* copy = Object::Instantiate(root);
    auto* copyScale = copy->GetComponent<AnimScale>();
    auto* copyFade = copy->GetComponentInChildren<AnimAlphaFade>();
    ASSERT_NE(copyScale, nullptr);
    ASSERT_NE(copyFade, nullptr);
    // References to objects inside the copied tree lead to their copies. If they still led to the
    // originals, playing the copy would fade and scale the source.
    EXPECT_EQ(copyFade->canvasGroup.get(), copyFade->GetComponent<UIGroup>());
    EXPECT_NE(copyScale->targetTransform.get(), child->transform());
    EXPECT_EQ(copyScale->targetTransform->gameObject()->name, "child");
    EXPECT_FLOAT_EQ(copyFade->timeLength, 0.5f);
}

}  // namespace
