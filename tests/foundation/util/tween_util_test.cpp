/*
 * Starts tweens on a headless engine whose clock moves just when a test steps it, then compares
 * the recorded ratios or the resulting transforms with exact values. A started tween applies its
 * first ratio inside the starting call and one more per frame after that, so a trace of n + 1
 * entries takes n frames. The exact end goes through a separate call on the job instead of a ratio
 * of 1, and the completion callback follows it. Tokens stop a running tween, and the fixture
 * collects those of tweens that could outlive their test.
 */
#include "foundation/util/tween_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "support/headless_world.h"

using engine::Quaternion;
using engine::Vector3;
using Orbisk::Util::TweenUtil;
using Orbisk::Util::UpdateService;
using TimeType = TweenUtil::TimeType;

namespace {

// Records every ratio it is given.
class TraceJob : public TweenUtil::ITweenJob {
  public:
    bool IsInvalid() const override { return invalid; }
    void Set(float r) override { trace.push_back(r); }
    // The two exact calls are recorded as -100 and 100, far outside the ratios used here, so a
    // trace tells SetStart from Set(0) and SetEnd from Set(1).
    void SetStart() override { trace.push_back(-100); }
    void SetEnd() override { trace.push_back(100); }
    std::vector<float> trace;
    // Raised by a test to play a target that has gone away; the tween notices it on its next
    // frame.
    bool invalid = false;
};

class TweenTest : public testing_support::HeadlessWorld {
  protected:
    // Loops and endless tweens do not finish by themselves, so they are stopped while the world
    // still exists. Stopping one that has already ended just returns false.
    void TearDown() override {
        for (auto& t : tokens) t.Stop();
        HeadlessWorld::TearDown();
    }
    // Runs frames of 0.25 s so that game times fall on quarter seconds.
    void Quarter(int frames = 1) { Step(frames, 0.25); }
    std::vector<TweenUtil::Token> tokens;
};

// No frame is run here: the end value, the callback and the expiry of the token must all happen
// before TweenManual returns. A yoyo ends where it began, so it finishes with SetStart (-100), and
// a negative duration counts as zero.
TEST_F(TweenTest, ZeroDurationAppliesEndInsideTheCall) {
    struct Case {
        bool yoyo;
        double duration;
        float last;
    } cases[] = {{false, 0, 100}, {true, 0, -100}, {false, -1, 100}};
    for (auto c : cases) {
        auto job = std::make_shared<TraceJob>();
        int called = 0;
        TweenUtil::Params p(TimeType::Scale);
        p.isYoyo = c.yoyo;
        p.secDuration = c.duration;
        auto token = TweenUtil::TweenManual(job, p, [&](int) { ++called; });
        // A single entry also shows that no ratio 0 is applied before the exact end.
        EXPECT_EQ(job->trace, std::vector<float>{c.last});
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(token.IsValid());
    }
}

TEST_F(TweenTest, RatioTracesOnTheGameClock) {
    Quarter(40);  // game time 10
    ASSERT_DOUBLE_EQ(engine::Time::time(), 10.0);
    struct Case {
        bool loop, yoyo;
        double duration;
        std::vector<float> expected;  // ratios at times 10, 10.25, ...
    } cases[] = {
        {false, false, 1, {0, 0.25f, 0.5f, 0.75f, 100}},
        {false, true, 1, {0, 0.5f, 1, 0.5f, -100}},
        {true, false, 2, {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0, 0.125f, 0.25f}},
        {true, true, 2, {0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}},
    };
    for (auto& c : cases) {
        auto job = std::make_shared<TraceJob>();
        int called = 0;
        TweenUtil::Params p(TimeType::Scale);
        p.isYoyo = c.yoyo;
        p.secDuration = c.duration;
        auto token = c.loop ? TweenUtil::LoopManual(job, p, [&](int) { ++called; })
                            : TweenUtil::TweenManual(job, p, [&](int) { ++called; });
        // One frame fewer than the expected entries, because the first ratio was recorded inside
        // the starting call.
        Quarter(static_cast<int>(c.expected.size()) - 1);
        ASSERT_EQ(job->trace.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(job->trace[i], c.expected[i]) << i;
        // A loop has no end, so its callback stays uncalled and its token stays valid until
        // stopped.
        EXPECT_EQ(called, c.loop ? 0 : 1);
        EXPECT_EQ(token.IsValid(), c.loop);
        token.Stop();
    }
}

// Dividing elapsed time by a zero duration would give NaN or infinity, and either would fail the
// comparison with 0. Unlike a single tween, the loop does not finish at once.
TEST_F(TweenTest, LoopOfZeroDurationStaysOnRatioZero) {
    auto job = std::make_shared<TraceJob>();
    tokens.push_back(TweenUtil::LoopManual(job, false, 0.0f));
    Quarter(3);
    for (float r : job->trace) EXPECT_EQ(r, 0.0f);
}

// With a time scale of 0 the game clock stands still while the unscaled and real clocks go on: two
// frames of 0.25 s make 0.5 of a 1 s tween on those two and 0 on the scaled one.
TEST_F(TweenTest, ClocksFollowTheirSource) {
    engine::Time::SetTimeScale(0);
    auto scaled = std::make_shared<TraceJob>();
    auto unscaled = std::make_shared<TraceJob>();
    auto real = std::make_shared<TraceJob>();
    // An explicit begin equal to the current time, with an empty callback. It shares its job with
    // a tween started below, and the check reads just the last entry of that trace.
    tokens.push_back(
        TweenUtil::TweenManual(scaled, TweenUtil::Params(TimeType::Scale, engine::Time::time()), {}));
    TweenUtil::Params pu(TimeType::Unscale);
    pu.secDuration = 1;
    TweenUtil::Params pr(TimeType::Real);
    pr.secDuration = 1;
    TweenUtil::Params ps(TimeType::Scale);
    ps.secDuration = 1;
    tokens.push_back(TweenUtil::TweenManual(scaled, ps));
    tokens.push_back(TweenUtil::TweenManual(unscaled, pu));
    tokens.push_back(TweenUtil::TweenManual(real, pr));
    Quarter(2);
    EXPECT_FLOAT_EQ(scaled->trace.back(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled->trace.back(), 0.5f);
    EXPECT_FLOAT_EQ(real->trace.back(), 0.5f);
    // The time scale is static engine state. The checks above are EXPECT, not ASSERT, so this line
    // is reached even when one of them fails.
    engine::Time::SetTimeScale(1);
}

// Frames of 0.01 s against a fixed step of 0.02 s: the fixed clock reads 0, 0.02 and 0.02 after
// the three frames. The tween still applies a ratio per frame and repeats the old one when no
// fixed step ran.
TEST_F(TweenTest, FixedClockMovesOnlyWithFixedSteps) {
    auto job = std::make_shared<TraceJob>();
    TweenUtil::Params p(TimeType::FixedScale);
    p.secDuration = 1;
    tokens.push_back(TweenUtil::TweenManual(job, p));
    Step(1, 0.01);  // no fixed step due yet
    Step(1, 0.01);  // one fixed step (0.02)
    Step(1, 0.01);
    ASSERT_EQ(job->trace.size(), 4u);  // advanced once per frame all the same
    EXPECT_FLOAT_EQ(job->trace[1], 0.0f);
    EXPECT_FLOAT_EQ(job->trace[2], 0.02f);
    EXPECT_FLOAT_EQ(job->trace[3], 0.02f);
}

// The starting call applies 0 even though the begin lies 1 s ahead; the following frames give
// (0.25 - 1) / 1 = -0.75 and then -0.5, without clamping. A finite time divided by an infinite
// duration is 0, so the other tween rests at its start.
TEST_F(TweenTest, BeginAheadGivesNegativeRatiosAndInfiniteDurationStaysAtStart) {
    auto ahead = std::make_shared<TraceJob>();
    TweenUtil::Params p(TimeType::Scale, engine::Time::time() + 1);
    p.secDuration = 1;
    tokens.push_back(TweenUtil::TweenManual(ahead, p));
    auto forever = std::make_shared<TraceJob>();
    TweenUtil::Params inf(TimeType::Scale);
    inf.secDuration = std::numeric_limits<double>::infinity();
    tokens.push_back(TweenUtil::TweenManual(forever, inf));
    Quarter(2);
    EXPECT_EQ(ahead->trace, (std::vector<float>{0, -0.75f, -0.5f}));
    EXPECT_EQ(forever->trace, (std::vector<float>{0, 0, 0}));
}

TEST_F(TweenTest, StopLeavesTargetWithoutCallbackAndParamsAreCopied) {
    auto job = std::make_shared<TraceJob>();
    int called = 0;
    TweenUtil::Params p(TimeType::Scale);
    p.secDuration = 1;
    auto token = TweenUtil::TweenManual(job, p, [&](int) { ++called; });
    p.secDuration = 100;  // no effect on the running tween
    // A ratio of 0.25 proves the copy: had the later change to 100 s reached the tween, it would
    // be 0.0025.
    Quarter(1);
    EXPECT_TRUE(token.Stop());
    EXPECT_FALSE(token.IsValid());
    EXPECT_FALSE(token.Stop());
    // Runs past the 1 s end, so a callback that was merely delayed by Stop would show up here.
    Quarter(5);
    EXPECT_EQ(job->trace, (std::vector<float>{0, 0.25f}));
    EXPECT_EQ(called, 0);
}

TEST_F(TweenTest, InvalidTargetEndsWithCallbackAndShapingSkipsTheExactEnd) {
    auto job = std::make_shared<TraceJob>();
    int called = 0;
    TweenUtil::Params p(TimeType::Scale);
    p.secDuration = 1;
    // Halves the ratio, so a quarter second gives 0.125. At the end this function is bypassed: a
    // shaped ratio of 1 would record 0.5, but the trace ends with the 100 of SetEnd.
    p.timeModular = [](float r) { return r * 0.5f; };
    tokens.push_back(TweenUtil::TweenManual(job, p, [&](int) { ++called; }));
    Quarter(1);
    EXPECT_FLOAT_EQ(job->trace.back(), 0.125f);
    // The next frame must end the tween and run the callback without touching the job, which is
    // why the trace keeps its two entries.
    job->invalid = true;
    Quarter(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(job->trace.size(), 2u);

    auto shaped = std::make_shared<TraceJob>();
    tokens.push_back(TweenUtil::TweenManual(shaped, p));
    Quarter(4);
    EXPECT_EQ(shaped->trace.back(), 100.0f);
}

TEST_F(TweenTest, ArgumentErrors) {
    auto expectMessage = [](auto fn, const char* msg) {
        try {
            fn();
            // Reached when the call under test returns without throwing.
            ADD_FAILURE() << msg;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), msg);
        }
    };
    expectMessage([] { TweenUtil::TweenManual(std::shared_ptr<TweenUtil::ITweenJob>{}, false, 1.0f); },
                  "TweenUtil : job is null");
    expectMessage([] { TweenUtil::TweenManual<int*>(nullptr, false, 1.0f, [](int*, float) {}); },
                  "TweenUtil : to is null");
    expectMessage([] { TweenUtil::TweenManual<int>(1, false, 1.0f, {}); }, "TweenUtil : interpolate is null");
    engine::Object* a = engine::Object::Create("a");
    expectMessage([&] { TweenUtil::TweenPosition(a->transform(), TweenUtil::Component{}, false, 1.0); },
                  "TweenUtil : form is null");
    // With both arguments empty the message differs from the case above, where just the second one
    // is empty, so the first argument is checked first.
    expectMessage(
        [&] { TweenUtil::TweenPosition(TweenUtil::Component{}, TweenUtil::Component{}, false, 1.0); },
        "TweenUtil : to is null");
    // The constructor itself rejects an unknown clock, so the bad value is put in afterwards. The
    // tween has to check it again, and before the first ratio is applied, since the trace must
    // stay empty.
    TweenUtil::Params bad(TimeType::Scale, 0);
    bad.timeType = static_cast<TimeType>(7);
    auto job = std::make_shared<TraceJob>();
    EXPECT_THROW(TweenUtil::TweenManual(job, bad), std::out_of_range);
    EXPECT_TRUE(job->trace.empty());
    EXPECT_THROW(TweenUtil::Params(static_cast<TimeType>(-1)), std::out_of_range);
}

// The lambda gets the untouched target value and the ratio, and does the mixing itself. The last
// entry, 10 * 1, shows that the end reaches it as a ratio of exactly 1.
TEST_F(TweenTest, ManualValueTweenGetsToAndRatio) {
    std::vector<float> seen;
    TweenUtil::TweenManual<int>(10, false, 1.0f, [&](int to, float r) { seen.push_back(to * r); });
    Quarter(4);
    EXPECT_EQ(seen, (std::vector<float>{0, 2.5f, 5, 7.5f, 10}));
}

TEST_F(TweenTest, CurveShapesRatioAndSetsDuration) {
    engine::Curve curve = engine::Curve::Linear(0, 0, 2, 4);
    TweenUtil::Params p(TimeType::Scale);
    p.SetCurve(&curve);
    EXPECT_DOUBLE_EQ(p.secDuration, 2.0);
    // The ratio is used directly as the time on the curve: on the line from (0, 0) to (2, 4), time
    // 1 has the value 2.
    EXPECT_FLOAT_EQ(p.timeModular(1.0f), 2.0f);
    EXPECT_THROW(p.SetCurve(nullptr), std::invalid_argument);
}

/* Transform tweens */

TEST_F(TweenTest, ExplicitStartAppliesAtOnceAndScaleHalfway) {
    engine::Object* o = engine::Object::Create("o");
    o->transform()->SetPosition({5, 5, 5});
    // The given start replaces the current (5, 5, 5) before the call returns. Ignoring the
    // returned token does not stop the tween, as the halfway position below shows.
    TweenUtil::TweenPosition(o->transform(), Vector3{1, 0, 0}, Vector3{3, 0, 0}, false, 1.0);
    EXPECT_EQ(o->transform()->position(), Vector3(1, 0, 0));
    // Without a start value the tween begins at the current scale, 1, so halfway to 2 is 1.5.
    TweenUtil::TweenScale(o->transform(), Vector3{2, 2, 2}, false, 1.0);
    Step(1, 0.5);
    EXPECT_EQ(o->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(o->transform()->position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, RotationGapsFollowReportedAngles) {
    engine::Object* o = engine::Object::Create("o");
    auto* tf = o->transform();
    // 350 back to 0: turns backwards through 175.
    tf->SetEulerAngles({0, 0, 350});
    tokens.push_back(TweenUtil::TweenRotation(tf, Vector3{0, 0, 0}, false, 1.0));
    Step(1, 0.5);
    EXPECT_NEAR(tf->eulerAngles().z, 175.0f, 1e-3f);
    Step(1, 0.5);
    EXPECT_EQ(tf->rotation(), Quaternion::identity());

    // Euler angles 0 to 720: two full turns; at a quarter it stands at 180.
    tf->SetRotation(Quaternion::identity());
    // Euler angles are mixed as plain numbers, so turns beyond 360 degrees survive: 720 * 0.125 =
    // 90.
    tokens.push_back(TweenUtil::TweenRotation(tf, Vector3{0, 0, 0}, Vector3{0, 0, 720}, false, 1.0));
    Step(1, 0.125);
    EXPECT_NEAR(tf->eulerAngles().z, 90.0f, 1e-3f);
    Step(1, 0.125);
    EXPECT_NEAR(tf->eulerAngles().z, 180.0f, 1e-3f);
    Step(1, 0.75);

    // The same end given as a rotation makes no turn.
    tokens.push_back(TweenUtil::TweenRotation(tf, Quaternion::Euler(0, 0, 720), false, 1.0));
    // A rotation of 720 degrees equals no rotation, so the number of turns is lost and there is no
    // gap to cross at any of the quarters.
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.25);
        EXPECT_EQ(tf->rotation(), Quaternion::identity());
    }
}

TEST_F(TweenTest, DestroyedTargetEndsWithCallbackUntouched) {
    engine::Object* o = engine::Object::Create("o");
    int called = 0;
    auto token =
        TweenUtil::TweenPosition(o->transform(), Vector3{10, 0, 0}, false, 1.0, [&](int) { ++called; });
    engine::Object* p = engine::Object::Create("p");
    auto loop = TweenUtil::LoopScale(p->transform(), Vector3{2, 2, 2}, true, 1.0);
    engine::Object::Destroy(o);
    engine::Object::Destroy(p);
    // Destruction takes effect at the end of a frame, so the second step is the one in which the
    // tweens are sure to meet a dead target.
    Step();
    Step();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(token.IsValid());
    EXPECT_FALSE(loop.IsValid());
}

TEST_F(TweenTest, BeginAheadMovesBeyondStartAwayFromEnd) {
    engine::Object* o = engine::Object::Create("o");
    TweenUtil::Params p(TimeType::Scale, engine::Time::time() + 1);
    p.secDuration = 1;
    tokens.push_back(TweenUtil::TweenPosition(o->transform(), Vector3{0, 0, 0}, Vector3{4, 0, 0}, p));
    Step(1, 0.5);
    // Half a second before the begin the ratio is -0.5, and 0 + 4 * -0.5 = -2.
    EXPECT_EQ(o->transform()->position(), Vector3(-2, 0, 0));
}

TEST_F(TweenTest, LookAtEndsFacingTheTarget) {
    engine::Object* o = engine::Object::Create("o");
    engine::Object* t = engine::Object::Create("t");
    t->transform()->SetPosition({1, 0, 0});
    // The direction is taken when the tween starts. If it followed the target, the final forward
    // vector would be (-1, 0, 0).
    TweenUtil::TweenLookAt(o->transform(), t->transform(), false, 1.0);
    t->transform()->SetPosition({-1, 0, 0});  // not followed
    Step(1, 1.0);
    EXPECT_EQ(o->transform()->forward(), Vector3(1, 0, 0));
}

}  // namespace
