/*
 * Runs a component that moves, turns, scales or shakes a target transform over time, guided by
 * named markers and named curves. The fixture fills the component's marker and curve lists, a test
 * starts a change, and Step then advances the world by a number of frames of a given length.
 * Lookup tables are built from those lists on first use or on the first frame, so markers have to
 * be added before that. Bad input is reported through the error log, and for timed changes the end
 * callback still runs.
 */
#include "foundation/util/simple_transformer2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "support/headless_world.h"

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Orbisk::Util::SimpleTF::SimpleTransformer2;
using Orbisk::Util::SimpleTF::SimpleTransformInfo;
using EOption = SimpleTransformer2::EOption;
using EUpdateOption = SimpleTransformer2::EUpdateOption;

namespace {

// A transformer with markers "a" (at x = 10, turned 90 about z, scale 2) and "m" (y = 5),
// curve "lin" (0..1 linear) and curve "over" (rises to 2 at the middle, back to 1 at the end).
class SimpleTransformer2Test : public testing_support::HeadlessWorld {
  protected:
    // The component has to exist before the markers and curves are added, because both helpers
    // write into its lists. The base SetUp comes first since objects are created right after it.
    void SetUp() override {
        HeadlessWorld::SetUp();
        host = Object::Create("host");
        tf = host->AddComponent<SimpleTransformer2>();
        a = AddMarker("a", {10, 0, 0});
        a->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
        a->transform()->SetLocalScale({2, 2, 2});
        m = AddMarker("m", {0, 5, 0});
        AddCurve("lin", engine::Curve::Linear(0, 0, 1, 1));
        AddCurve("over", engine::Curve({{0, 0}, {0.5f, 2}, {1, 1}}));
        target = Object::Create("target");
    }
    // Creates a marker with no parent, so it does not move with the host and is not cloned along
    // with it. The copy tests make their own child markers for that reason.
    Object* AddMarker(const std::string& key, Vector3 pos) {
        Object* o = Object::Create(key);
        o->transform()->SetPosition(pos);
        auto* info = o->AddComponent<SimpleTransformInfo>();
        info->Key = key;
        // Listing the marker is what makes it findable. The key on the info component is the
        // lookup name; the object's own name merely happens to match.
        tf->_infos.push_back(info);
        return o;
    }
    void AddCurve(const std::string& key, engine::Curve c) {
        tf->_curves.push_back(
            std::make_shared<SimpleTransformer2::CurveInfo>(SimpleTransformer2::CurveInfo{key, c}));
    }
    Object* host;
    SimpleTransformer2* tf;
    Object *a, *m, *target;
};

// Each case breaks one argument and expects one exact message, a handle that tests false and one
// callback made before the call returns, as no frame is stepped here. A caller that waits for the
// callback is therefore not left hanging by a bad key. The form with two marker keys takes start
// then end; the form with one takes the end.
TEST_F(SimpleTransformer2Test, ChangeFailuresLogAndCallBackAtOnce) {
    auto* t = target->transform();
    // The order of checks shows in the messages: an empty key is reported as having no key, while
    // an unknown key is reported as not found together with its name. Option values 0 and 8 are
    // both refused, with the number in the text.
    struct Case {
        std::function<engine::RoutineHandle(SimpleTransformer2::Callback)> call;
        std::string message;
    } cases[] = {
        {[&](auto cb) { return tf->Change(nullptr, EOption::Position, 1, "a", "lin", cb); },
         "[SimpleTransformer2.Change] 타겟을 찾을 수 없습니다."},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "", "a", "lin", cb); },
         "[SimpleTransformer2.Change] 시작 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "", "lin", cb); },
         "[SimpleTransformer2.Change] 끝 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "a", "", cb); },
         "[SimpleTransformer2.Change] 커브 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "zz", "a", "lin", cb); },
         "[SimpleTransformer2.Change] 시작 정보를 찾을 수 없습니다. key: zz"},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "zz", "lin", cb); },
         "[SimpleTransformer2.Change] 끝 정보를 찾을 수 없습니다. key: zz"},
        {[&](auto cb) { return tf->Change(t, EOption::Position, 1, "a", "qq", cb); },
         "[SimpleTransformer2.Change] 커브 정보를 찾을 수 없습니다. key: qq"},
        {[&](auto cb) { return tf->Change(t, static_cast<EOption>(0), 1, "a", "lin", cb); },
         "[SimpleTransformer2.Change] 해당 옵션을 실행할 수 없습니다. option: 0"},
        {[&](auto cb) { return tf->Change(t, static_cast<EOption>(8), 1, "a", "lin", cb); },
         "[SimpleTransformer2.Change] 해당 옵션을 실행할 수 없습니다. option: 8"},
        {[&](auto cb) {
             return tf->ChangePositionBezier(nullptr, EUpdateOption::Update, 1, "m", "a", "lin", cb);
         },
         "[SimpleTransformer2.ChangeBezier] 타겟을 찾을 수 없습니다."},
        {[&](auto cb) { return tf->ChangePositionBezier(t, EUpdateOption::Update, 1, "", "a", "lin", cb); },
         "[SimpleTransformer2.ChangeBezier] 중간 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->ChangePositionBezier(t, EUpdateOption::Update, 1, "m", "", "lin", cb); },
         "[SimpleTransformer2.ChangeBezier] 끝 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->ChangePositionBezier(t, EUpdateOption::Update, 1, "m", "a", "", cb); },
         "[SimpleTransformer2.ChangeBezier] 커브 정보의 키가 없습니다."},
        {[&](auto cb) { return tf->ChangePositionBezier(t, EUpdateOption::Update, 1, "x", "a", "lin", cb); },
         "[SimpleTransformer2.ChangeBezier] 중간 정보를 찾을 수 없습니다. key: x"},
        {[&](auto cb) {
             // The longer form with a range after each marker key reports under the same
             // ChangeBezier name as the short one.
             return tf->ChangeRangePositionBezier(t, EUpdateOption::Update, 1, "m", {}, "x", {}, "lin", cb);
         },
         "[SimpleTransformer2.ChangeBezier] 끝 정보를 찾을 수 없습니다. key: x"},
        {[&](auto cb) { return tf->ChangePositionBezier(t, EUpdateOption::Update, 1, "m", "a", "x", cb); },
         "[SimpleTransformer2.ChangeBezier] 커브 정보를 찾을 수 없습니다. key: x"},
    };
    for (auto& c : cases) {
        // Cleared for each case, so the comparison below also fails if a case logs a second error.
        log->Clear();
        int called = 0;
        auto h = c.call([&] { ++called; });
        EXPECT_FALSE(h) << c.message;
        EXPECT_EQ(called, 1) << c.message;
        EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{c.message});
    }
    // None of the refused calls moved the target.
    EXPECT_EQ(target->transform()->position(), Vector3::zero());
}

// Marker "a" differs from the target in position, rotation and scale, so the rotation staying at
// identity shows that an unflagged part is left alone.
TEST_F(SimpleTransformer2Test, ImmediateChangeCopiesOnlyTheFlaggedParts) {
    tf->ChangeImmediate(target->transform(), EOption::Position | EOption::Scale, "a");
    EXPECT_EQ(target->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(target->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(target->transform()->rotation(), Quaternion::identity());
    log->Clear();
    // With no flag set the call does nothing and logs nothing, unlike Change, which reports option
    // 0 as an error. The key is valid, so the silence comes from the option.
    tf->ChangeImmediate(target->transform(), static_cast<EOption>(0), "m");
    EXPECT_EQ(target->transform()->position(), Vector3(10, 0, 0));
    EXPECT_TRUE(log->Lines().empty());
    tf->ChangeImmediate(target->transform(), EOption::Position, "");
    tf->ChangeImmediate(target->transform(), EOption::Position, "nope");
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[SimpleTransformer2.ChangeImmediate] 변경할 정보의 키가 없습니다.",
                  "[SimpleTransformer2.ChangeImmediate] 해당 키의 정보를 찾을 수 없습니다. key: nope"}));
}

// No frame is stepped, so the final pose and the callback both have to come from the call itself.
// Code that starts a change of zero length must expect its callback before it has the returned
// handle.
TEST_F(SimpleTransformer2Test, ZeroDurationLandsAndCallsBackInsideTheCall) {
    int called = 0;
    tf->Change(target->transform(), EOption::Position | EOption::Rotation | EOption::Scale, 0, "a", "lin",
               [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(target->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(target->transform()->rotation(), Quaternion::Euler(0, 0, 90));
}

TEST_F(SimpleTransformer2Test, OvershootIsClampedOrNotAndFollowsAMovingEnd) {
    // Halfway, the curve gives 2 and the way from 0 to 10 is scaled by it: 0 + 10 * 2 = 20. With
    // clamping the factor is held at 1, which gives 10.
    struct Case {
        bool clamped;
        float midX;
    } cases[] = {{true, 10}, {false, 20}};
    for (auto c : cases) {
        target->transform()->SetPosition({0, 0, 0});
        int called = 0;
        tf->Change(
            target->transform(), EOption::Position, 1, "a", "over", [&] { ++called; }, c.clamped);
        Step(1, 0.5);  // timer 0.5: the curve stands at 2
        EXPECT_NEAR(target->transform()->position().x, c.midX, 1e-3f);
        // One more second in four frames runs past the end. The curve finishes at 1, so both
        // variants land on the marker and call back once.
        Step(4, 0.25);
        EXPECT_EQ(target->transform()->position(), Vector3(10, 0, 0));
        EXPECT_EQ(called, 1);
    }
    target->transform()->SetPosition({0, 0, 0});
    tf->Change(target->transform(), EOption::Position, 1, "a", "lin");
    // The end marker is read while the change runs, not copied at the start. Halfway along the
    // linear curve the target is at 0.5 * 20 = 10; with the old end it would be at 5.
    a->transform()->SetPosition({20, 0, 0});
    Step(1, 0.5);
    EXPECT_NEAR(target->transform()->position().x, 10.0f, 1e-3f);
    Step(2, 0.5);
    EXPECT_EQ(target->transform()->position(), Vector3(20, 0, 0));
}

TEST_F(SimpleTransformer2Test, StoppedChangeNeverCallsBack) {
    int called = 0;
    auto h = tf->Change(target->transform(), EOption::Position, 1, "a", "lin", [&] { ++called; });
    ASSERT_TRUE(h);
    tf->StopRoutine(h);
    // Steps 2.5 seconds, well past the 1-second length, so a callback that was merely late would
    // show up here.
    Step(10, 0.25);
    EXPECT_EQ(called, 0);
}

TEST_F(SimpleTransformer2Test, BezierWithZeroRangesEndsOnTheEndAsItWas) {
    int called = 0;
    tf->ChangePositionBezier(target->transform(), EUpdateOption::Update, 1, "m", "a", "lin",
                             [&] { ++called; });
    // The path keeps the end point it had when the call was made, so moving the marker now changes
    // nothing. This is the opposite of Change, which follows its end marker.
    a->transform()->SetPosition({50, 50, 50});
    // The start is the origin, so x comes from the end alone, 0.25 * 10 = 2.5, and y from the
    // middle alone, 0.5 * 5 = 2.5.
    Step(1, 0.5);
    // At t = 0.5: 0.25 * start + 0.5 * middle + 0.25 * end.
    EXPECT_EQ(target->transform()->position(), Vector3(2.5f, 2.5f, 0));
    Step(4, 0.25);
    EXPECT_EQ(target->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(called, 1);
    // The same weights on plain points: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 1 = 0.5.
    EXPECT_EQ(SimpleTransformer2::LerpBezier({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.5f), Vector3(1, 0.5f, 0));
}

// The arguments after the target are duration, shake count, range, ratio and direction. Three
// seconds over three shakes gives 1-second segments, and the way home follows after them.
TEST_F(SimpleTransformer2Test, ShakeRangesShrinkOrGrowAndEndAtHome) {
    // The range is multiplied by the ratio once per remaining count: 1 * 0.5 * 0.5 * 0.5 = 0.125.
    // A count of zero or below leaves the range as it is.
    EXPECT_FLOAT_EQ(SimpleTransformer2::CalcShakeToLargeRange(2, 0.5f, 0), 2);
    EXPECT_FLOAT_EQ(SimpleTransformer2::CalcShakeToLargeRange(2, 0.5f, -3), 2);
    EXPECT_FLOAT_EQ(SimpleTransformer2::CalcShakeToLargeRange(1, 0.5f, 3), 0.125f);
    struct Case {
        bool toSmall;
        // Shrinking starts at the full range 1 and halves it. Growing starts at 0.125 and doubles,
        // so its last shake reaches 0.5 and not the full range.
        std::vector<float> ranges;
    } cases[] = {{true, {1, 0.5f, 0.25f}}, {false, {0.125f, 0.25f, 0.5f}}};
    for (const auto& c : cases) {
        // A fixed seed makes both rounds draw the same random sequence, so a failure can be
        // repeated.
        engine::Random::InitState(7);
        Vector3 home{3, 1, 2};
        target->transform()->SetPosition(home);
        tf->Shake(target->transform(), 3, 3, 1, 0.5f, c.toSmall);
        // 1000 frames per 1-second segment: each segment ends 0.999 of the way to its end point.
        for (size_t seg = 0; seg < c.ranges.size(); ++seg) {
            Step(1000, 0.001);
            Vector3 d = target->transform()->position() - home;
            // The shake stays in the horizontal plane through home, so the distance below is made
            // up of x and z.
            EXPECT_NEAR(d.y, 0.0f, 1e-5f);
            // The tolerance covers the 0.001 of the segment still to go. For the second shake that
            // is at most 0.001 * (1 + 0.5) = 0.0015.
            EXPECT_NEAR(d.magnitude(), c.ranges[seg], 0.01f) << seg;
        }
        // The target is still away from home when the shakes end, so this covers the return, with
        // five spare frames for rounding in the summed frame times.
        Step(1005, 0.001);
        EXPECT_EQ(target->transform()->position(), home);
    }
    // Nothing happens without a count or a target.
    tf->Shake(target->transform(), 1, 0, 1, 0.5f, true);
    tf->Shake(nullptr, 1, 3, 1, 0.5f, true);
    EXPECT_EQ(tf->RunningRoutineCount(), 0);
}

// With ratio 0 the ranges collapse: shrinking gives 2, 0, 0 and growing starts at 2 * 0 = 0.
// Segments of no length must not put a NaN or infinity into the position, so it is checked after
// every frame.
TEST_F(SimpleTransformer2Test, ShakeWithZeroRatioStaysFinite) {
    for (bool toSmall : {true, false}) {
        target->transform()->SetPosition({1, 1, 1});
        tf->Shake(target->transform(), 0.3f, 3, 2, 0, toSmall);
        // 40 frames of 0.02 are 0.8 seconds, enough for the 0.3-second shake and the return home.
        for (int i = 0; i < 40; ++i) {
            Step(1, 0.02);
            Vector3 p = target->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        EXPECT_EQ(target->transform()->position(), Vector3(1, 1, 1));
    }
}

TEST_F(SimpleTransformer2Test, LookupsAndLateMarkers) {
    Step();  // first frame builds the tables
    AddMarker("late", {1, 2, 3});
    EXPECT_EQ(tf->GetTransform("late"), nullptr);
    // A position or scale lookup that fails gives zero, which looks the same as a marker at the
    // origin. GetTransform returns null instead and can tell the two apart.
    EXPECT_EQ(tf->GetPosition("late"), Vector3::zero());
    EXPECT_EQ(tf->GetPosition("m"), Vector3(0, 5, 0));
    // Rotation comes back as Euler angles in degrees, not as a quaternion.
    EXPECT_NEAR(tf->GetRotation("a").z, 90.0f, 1e-3f);
    EXPECT_EQ(tf->GetScale("a"), Vector3(2, 2, 2));
    EXPECT_EQ(tf->GetScale(""), Vector3::zero());
    EXPECT_NE(tf->GetCurve("lin"), nullptr);
    EXPECT_EQ(tf->GetCurve("none"), nullptr);
}

TEST_F(SimpleTransformer2Test, CopiesFindTheirOwnMarkers) {
    Object* marker = Object::Create("child", host->transform());
    marker->transform()->SetLocalPosition({0, 0, 7});
    auto* info = marker->AddComponent<SimpleTransformInfo>();
    info->Key = "child";
    // Replaces the fixture's markers, which are not children of the host, with one that is cloned
    // together with it.
    tf->_infos = {info};
    Object* copy = Object::Instantiate(host);
    copy->transform()->SetPosition({100, 0, 0});
    auto* copied = copy->GetComponent<SimpleTransformer2>();
    // Copy at x = 100 plus the child's local z = 7. A copy still tied to the original's marker
    // would give (0, 0, 7). No frame has run, so the lookup works before the first one.
    EXPECT_EQ(copied->GetPosition("child"), Vector3(100, 0, 7));
}

// Here the tables are already filled when the clone is made. If they were carried over as they
// are, the copy would keep answering with the original's marker.
TEST_F(SimpleTransformer2Test, CopyMadeAfterTheFirstFrameBuildsItsOwnTables) {
    Object* marker = Object::Create("child", host->transform());
    marker->transform()->SetLocalPosition({0, 0, 7});
    auto* info = marker->AddComponent<SimpleTransformInfo>();
    info->Key = "child";
    tf->_infos = {info};
    Step();  // the original's tables are built
    EXPECT_EQ(tf->GetPosition("child"), Vector3(0, 0, 7));
    Object* copy = Object::Instantiate(host);
    copy->transform()->SetPosition({100, 0, 0});
    auto* copied = copy->GetComponent<SimpleTransformer2>();
    EXPECT_EQ(copied->GetPosition("child"), Vector3(100, 0, 7));
    // The original still answers with its own child after the copy has moved and built its tables.
    EXPECT_EQ(tf->GetPosition("child"), Vector3(0, 0, 7));
    // Changing the copy's curve leaves the original's alone.
    const engine::Curve* mine = tf->GetCurve("lin");
    // Checked first because a null result would also differ from the original's pointer and let
    // the next check pass.
    ASSERT_NE(copied->GetCurve("lin"), nullptr);
    EXPECT_NE(copied->GetCurve("lin"), mine);
    // The copy's routines move the copy's marker's target, not the original's.
    copied->Change(target->transform(), EOption::Position, 0, "child", "lin");
    // Zero duration applies the change inside the call, so no step is needed before this check.
    EXPECT_EQ(target->transform()->position(), Vector3(100, 0, 7));
}

}  // namespace
