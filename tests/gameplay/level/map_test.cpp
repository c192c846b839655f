/*
 * Tests Map and its edges on curves whose lengths can mostly be worked out by hand. MapTest binds
 * single edges to a curve with EdgeOf and checks share, distance and direction along them.
 * MapRoutinesTest builds a whole Map whose edges name curves by index, lets Initialize bind and
 * sum them, then starts its coroutines. StartRoutine runs a coroutine up to its first wait at
 * once, so checks right after it need no Step; Step then moves the clock on by frames. Counting
 * steps, particles and a sound source show what was played and when.
 */
#include "gameplay/level/map.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "support/headless_world.h"

namespace {
using engine::Vector3;
using Script::Map;
using Script::SplineCurve;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A step that only counts what it is asked to do.
class CountingStep : public Script::Anim::AnimBase {
  public:
    int plays = 0, rewinds = 0, immediateRewinds = 0;
    engine::Routine CoroutinePlay() override {
        // Ends at once, so the time that passes between steps in the tests comes from the map's
        // own waits.
        ++plays;
        co_return;
    }
    engine::Routine CoroutineRewind() override { co_return; }
    void FinishPlay() override {}
    void FinishRewind() override { ++immediateRewinds; }
};

class MapTest : public testing_support::HeadlessWorld {
  protected:
    // An L-shaped straight curve: (0,0) -> (3,0) -> (3,4), total length 7.
    SplineCurve* LCurve(engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create("Curve", parent ? parent->transform() : nullptr);
        auto* c = o->AddComponent<SplineCurve>();
        // Linear keeps the legs straight, so the lengths are exact: 3 along x, then 4 along y.
        c->type = SplineCurve::Type::Linear;
        c->points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
        return c;
    }
    // Point numbers count from 1, so (c, 1, 3) runs from (0, 0) to (3, 4). CurveIndex is left
    // alone because the curve is handed in directly.
    static Map::Edge EdgeOf(SplineCurve* c, int from, int to) {
        Map::Edge e;
        e.StartPointNumber = from;
        e.EndPointNumber = to;
        e.Initialize(c);
        return e;
    }
};

TEST_F(MapTest, SectionEdgesMeasureAndRunBothWays) {
    SplineCurve* c = LCurve();
    struct Case {
        int from, to;
        float length;
        SplineCurve::Direction dir;
        Vector3 start, end;
    } cases[] = {
        {1, 2, 3, SplineCurve::Direction::Forward, {0, 0, 0}, {3, 0, 0}},
        {1, 3, 7, SplineCurve::Direction::Forward, {0, 0, 0}, {3, 4, 0}},
        {3, 1, 7, SplineCurve::Direction::Backward, {3, 4, 0}, {0, 0, 0}},
        {3, 2, 4, SplineCurve::Direction::Backward, {3, 4, 0}, {3, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + "->" + std::to_string(k.to));
        Map::Edge e = EdgeOf(c, k.from, k.to);
        EXPECT_TRUE(e.IsValid());
        EXPECT_NEAR(e.Length(), k.length, 1e-4);
        EXPECT_EQ(e.curveDirection, k.dir);
        ExpectNear(e.Evaluate(0), k.start);
        ExpectNear(e.Evaluate(1), k.end);
        // Shares outside 0 to 1 are held to the edge's own ends, unlike Travel, which can run past
        // them.
        ExpectNear(e.Evaluate(-0.5f), k.start);
        ExpectNear(e.Evaluate(2), k.end);
        ExpectNear(e.Travel(0), k.start);
        ExpectNear(e.Travel(k.length), k.end);
    }
    // Halfway by share and by distance agree on the 1 -> 3 edge (a point on the second leg).
    Map::Edge whole = EdgeOf(c, 1, 3);
    // Half of 7 is 3.5: the first leg takes 3, and 0.5 is left to climb the second.
    ExpectNear(whole.Evaluate(0.5f), {3, 0.5f, 0});
    ExpectNear(whole.Travel(3.5f), {3, 0.5f, 0});
}

TEST_F(MapTest, TravelPastTheEndGoesOnToTheCurvesEnd) {
    SplineCurve* c = LCurve();
    Map::Edge e = EdgeOf(c, 1, 2);
    // Distance is not held to the edge: its length is 3, and the remaining 2 go on along the same
    // curve.
    ExpectNear(e.Travel(5), {3, 2, 0});    // 2 units up the next leg
    ExpectNear(e.Travel(100), {3, 4, 0});  // stops at the curve's end
    Map::Edge back = EdgeOf(c, 2, 1);
    ExpectNear(back.Travel(100), {0, 0, 0});
}

TEST_F(MapTest, CoincidingPointsGiveADotAtTheCurvesFirstPoint) {
    SplineCurve* c = LCurve();
    // Both ends are point 2 at (3, 0), yet every position below is the curve's first point (0, 0),
    // not the point the edge names.
    Map::Edge e = EdgeOf(c, 2, 2);
    EXPECT_EQ(e.Length(), 0);
    EXPECT_EQ(e.curveDirection, SplineCurve::Direction::Forward);
    ExpectNear(e.Evaluate(0.5f), {0, 0, 0});
    ExpectNear(e.Travel(1), {0, 0, 0});
}

TEST_F(MapTest, LastDirectionAndInvalidEdges) {
    SplineCurve* c = LCurve();
    // The direction is that of the last stretch in travel order, as a unit vector: 3 -> 2 goes
    // down the second leg, and 1 -> 3 ends by going up it.
    ExpectNear(EdgeOf(c, 1, 2).CalculateLastDirection(), {1, 0, 0});
    ExpectNear(EdgeOf(c, 3, 2).CalculateLastDirection(), {0, -1, 0});
    ExpectNear(EdgeOf(c, 1, 3).CalculateLastDirection(), {0, 1, 0});

    Map::Edge unbound;  // never initialised
    EXPECT_FALSE(unbound.IsValid());
    ExpectNear(unbound.Evaluate(0.5f), Vector3::zero());
    ExpectNear(unbound.Travel(1), Vector3::zero());
    ExpectNear(unbound.CalculateLastDirection(), Vector3::down());
    unbound.Initialize(nullptr);  // a missing curve changes nothing
    EXPECT_FALSE(unbound.IsValid());

    auto* empty = engine::Object::Create("Empty")->AddComponent<SplineCurve>();
    Map::Edge onEmpty = EdgeOf(empty, 1, 1);
    EXPECT_FALSE(onEmpty.IsValid());
    ExpectNear(onEmpty.CalculateLastDirection(), Vector3::down());
}

TEST_F(MapTest, LengthsAreInWorldUnits) {
    engine::Object* parent = engine::Object::Create("Scaled");
    parent->transform()->SetPosition({10, 0, 0});
    // Doubles each length, so 7 becomes 14. Travel(6) below covers just the first leg, 3 * 2, and
    // ends at x = 10 + 6 = 16.
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    SplineCurve* c = LCurve(parent);
    Map::Edge e = EdgeOf(c, 1, 3);
    EXPECT_NEAR(e.Length(), 14, 1e-3);
    ExpectNear(e.Evaluate(0), {10, 0, 0});
    ExpectNear(e.Travel(6), {16, 0, 0});
}

TEST_F(MapTest, SmoothCurvesPassThroughTheirPoints) {
    auto* c = engine::Object::Create("Smooth")->AddComponent<SplineCurve>();
    c->points = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    double last = -1;
    for (int i = 0; i < c->PointCount(); ++i) {
        const double p = c->GetPointPercent(i);
        EXPECT_GT(p, last);
        last = p;
        ExpectNear(c->EvaluatePosition(p), c->points[static_cast<size_t>(i)]);
    }
    EXPECT_DOUBLE_EQ(c->GetPointPercent(0), 0);
    EXPECT_DOUBLE_EQ(c->GetPointPercent(3), 1);
    // Longer than the straight chords between the points.
    EXPECT_GT(c->CalculateLength(), 3 * std::sqrt(8.0f));
    Map::Edge e = EdgeOf(c, 2, 3);
    ExpectNear(e.Travel(e.Length()), {4, 0, 0}, 1e-2f);
}

class MapRoutinesTest : public MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        root = engine::Object::Create("Map");
        map = root->AddComponent<Map>();
        // The curve is a child of the map's root, so copying or destroying the root takes it
        // along.
        map->curveList = {LCurve(root)};
    }
    engine::AudioSource* NewSound() {
        engine::AudioModule::Install();
        auto* s = engine::Object::Create("Sfx", root->transform())->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = engine::AudioClip::Create("done", 48000 * 5, 1, 48000);
        return s;
    }
    // Returned stopped, with playing on awake off, so isPlaying() turns true just when the map
    // starts it.
    engine::Particles* NewParticles(const std::string& name) {
        auto* p = engine::Object::Create(name, root->transform())->AddComponent<engine::Particles>();
        p->main.playOnAwake = false;
        p->Stop();
        return p;
    }
    // Unlike EdgeOf, leaves the edge unbound: it holds a curve index, which Map::Initialize later
    // turns into a curve.
    Map::Edge Authored(int curve, int from, int to) {
        Map::Edge e;
        e.CurveIndex = curve;
        e.StartPointNumber = from;
        e.EndPointNumber = to;
        return e;
    }
    engine::Object* root = nullptr;
    Map* map = nullptr;
};

TEST_F(MapRoutinesTest, InitializeSumsPreDrawnAndPlayerEdges) {
    map->curveList.push_back(nullptr);  // a missing curve: its edge is left out
    map->edgeList = {Authored(0, 1, 2), Authored(1, 1, 2), Authored(0, 2, 3), Authored(0, 3, 1)};
    map->preDrawingCount = 2;
    map->Initialize();
    // The lengths are 3, none, 4 and 7. The first two edges count as pre-drawn, the one without a
    // curve included, which gives 3 drawn and 4 + 7 = 11 to draw.
    EXPECT_NEAR(map->TotalDrawnLength(), 3, 1e-4);
    EXPECT_NEAR(map->TotalDrawinglLength(), 11, 1e-4);
    EXPECT_NEAR(map->TotalLength(), 14, 1e-4);
    EXPECT_FALSE(map->edgeList[1].IsValid());

    // All four are pre-drawn now. The totals are worked out afresh, so the result is 14 and not 3
    // + 14.
    map->preDrawingCount = 4;
    map->Initialize();
    EXPECT_EQ(map->TotalDrawinglLength(), 0);
    EXPECT_NEAR(map->TotalDrawnLength(), 14, 1e-4);

    map->edgeList.clear();  // no edges: totals keep their values
    map->Initialize();
    EXPECT_NEAR(map->TotalDrawnLength(), 14, 1e-4);
}

TEST_F(MapRoutinesTest, InitializeHidesDecorationAndRewindsResultSteps) {
    map->panelDeco = engine::Object::Create("Deco", root->transform());
    map->panelResult = engine::Object::Create("Result", root->transform());
    auto* step = engine::Object::Create("Step", map->panelResult->transform())->AddComponent<CountingStep>();
    map->resultAnimList = {nullptr, step};
    engine::Particles* p = NewParticles("ResultFx");
    // Set and started on purpose, to show that Initialize both stops it and turns the flag off.
    p->main.playOnAwake = true;
    p->Play();
    map->resultParticleList = {nullptr, p};
    map->Initialize();
    EXPECT_FALSE(map->panelDeco->activeSelf());
    EXPECT_EQ(step->immediateRewinds, 1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->main.playOnAwake);
}

TEST_F(MapRoutinesTest, ResultStepsAreNotPreparedWithoutTheirPanel) {
    auto* step = engine::Object::Create("Step", root->transform())->AddComponent<CountingStep>();
    map->resultAnimList = {step};
    map->Initialize();
    EXPECT_EQ(step->immediateRewinds, 0);
}

TEST_F(MapRoutinesTest, StartParticlesPlayOnlyWithTheFirstEdgeParticle) {
    engine::Particles* start = NewParticles("Start");
    engine::Particles* e0 = NewParticles("E0");
    engine::Particles* e1 = NewParticles("E1");
    map->decoStartParticle = {start};
    map->decoParticleList = {e0, e1};

    // Index 2 is past the two entries: that is logged, nothing plays, and isStart keeps its value.
    map->StartRoutine(map->CoroutinePlayDecoParticle(2));
    EXPECT_TRUE(log->Contains("Particle Finish!!"));
    EXPECT_FALSE(start->isPlaying());
    EXPECT_TRUE(map->isStart);

    map->StartRoutine(map->CoroutinePlayDecoParticle(0));
    EXPECT_TRUE(start->isPlaying());
    EXPECT_TRUE(e0->isPlaying());
    EXPECT_FALSE(map->isStart);

    // Stopped by hand, so that a second start by index 1 would show.
    start->Stop();
    start->Clear();
    map->StartRoutine(map->CoroutinePlayDecoParticle(1));
    EXPECT_TRUE(e1->isPlaying());
    EXPECT_FALSE(start->isPlaying());
}

TEST_F(MapRoutinesTest, AnEmptyEdgeParticleWaitsAFrame) {
    engine::Particles* start = NewParticles("Start");
    map->decoStartParticle = {start};
    // The empty slot costs one frame before the start particles play; isStart is still cleared.
    map->decoParticleList = {nullptr};
    map->StartRoutine(map->CoroutinePlayDecoParticle(0));
    EXPECT_FALSE(start->isPlaying());
    Step();
    EXPECT_TRUE(start->isPlaying());
    EXPECT_FALSE(map->isStart);
}

TEST_F(MapRoutinesTest, ResultParticlesPlayAllAndSkipEmptyEntriesAFrameEach) {
    engine::Particles* start = NewParticles("Start");
    engine::Particles* e0 = NewParticles("E0");
    engine::Particles* e2 = NewParticles("E2");
    map->decoStartParticle = {start};
    map->decoParticleList = {e0, nullptr, e2};
    // Already false, yet the start particles play: the result routine does not depend on the flag.
    map->isStart = false;
    map->StartRoutine(map->CoroutinePlayResultDecoParticle());
    EXPECT_TRUE(start->isPlaying());
    EXPECT_TRUE(e0->isPlaying());
    EXPECT_FALSE(e2->isPlaying());
    Step();
    EXPECT_TRUE(e2->isPlaying());
    EXPECT_FALSE(map->isStart);
}

TEST_F(MapRoutinesTest, ResultAnimsPlayInOrderWithTheirWaitsThenTheSound) {
    auto* a = engine::Object::Create("A", root->transform())->AddComponent<CountingStep>();
    auto* b = engine::Object::Create("B", root->transform())->AddComponent<CountingStep>();
    engine::Particles* pb = NewParticles("Pb");
    // Particles are matched to steps by index, so pb goes with b at index 2. The null step costs
    // no interval: a plays at 0 s, b at 0.5 s, the sound at 1.0 s, and the finish wait ends at 2.0
    // s.
    map->resultAnimList = {a, nullptr, b};
    map->resultParticleList = {nullptr, nullptr, pb};
    map->resultAnimInterval = 0.5f;
    map->resultFinishWait = 1.0f;
    map->resultAudioSource = NewSound();

    map->StartRoutine(map->CoroutinePlayResultAnims());
    EXPECT_EQ(a->plays, 1);
    EXPECT_EQ(b->plays, 0);
    Step(29, 1.0 / 60);  // 0.48 s: b still waits for a's interval
    EXPECT_FALSE(pb->isPlaying());
    Step(2, 1.0 / 60);  // 0.52 s
    EXPECT_EQ(b->plays, 1);
    EXPECT_TRUE(pb->isPlaying());
    Step(25, 1.0 / 60);  // 0.93 s: b's interval is not over yet
    EXPECT_FALSE(map->resultAudioSource->isPlaying());
    Step(6, 1.0 / 60);  // 1.03 s
    EXPECT_TRUE(map->resultAudioSource->isPlaying());
    Step(55, 1.0 / 60);  // 1.95 s: the finish wait runs
    EXPECT_EQ(map->RunningRoutineCount(), 1);
    Step(10, 1.0 / 60);
    EXPECT_EQ(map->RunningRoutineCount(), 0);
}

TEST_F(MapRoutinesTest, ResultAnimsWithOnlyEmptyStepsEndAtOnceSilently) {
    map->resultAnimList = {nullptr, nullptr};
    map->resultAudioSource = NewSound();
    // With no step to play, both the finish wait and the sound are skipped, so the routine is over
    // before StartRoutine returns.
    map->StartRoutine(map->CoroutinePlayResultAnims());
    EXPECT_EQ(map->RunningRoutineCount(), 0);
    EXPECT_FALSE(map->resultAudioSource->isPlaying());
}

TEST_F(MapRoutinesTest, ARoutineOnAnotherHostEndsWhenTheMapGoes) {
    auto* host = engine::Object::Create("Host")->AddComponent<CountingStep>();
    auto* a = engine::Object::Create("A", root->transform())->AddComponent<CountingStep>();
    auto* b = engine::Object::Create("B", root->transform())->AddComponent<CountingStep>();
    map->resultAnimList = {a, b};
    host->StartRoutine(map->CoroutinePlayResultAnims());
    EXPECT_EQ(host->RunningRoutineCount(), 1);
    // Takes the map and both steps with it while the routine waits after a; the host lives on, so
    // the routine has to end by itself.
    engine::Object::Destroy(root);
    Step(40, 1.0 / 60);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(MapRoutinesTest, ACopyPointsIntoItsOwnTree) {
    map->edgeList = {Authored(0, 1, 3)};
    map->panelDeco = engine::Object::Create("Deco", root->transform());
    map->Initialize();
    // The copy is not initialized again: its edge arrives already bound, and to the copy's own
    // curve.
    engine::Object* copy = engine::Object::Instantiate(root);
    Map* m = copy->GetComponent<Map>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->curveList[0]);
    EXPECT_NE(m->curveList[0].get(), map->curveList[0].get());
    EXPECT_EQ(m->edgeList[0].curve.get(), m->curveList[0].get());
    EXPECT_EQ(m->panelDeco->transform()->parent(), copy->transform());
    // Moving the copy by 10 shifts its edge's end from (3, 4) to (3, 14) without a new Initialize,
    // while the original's end stays put.
    copy->transform()->SetPosition({0, 10, 0});
    ExpectNear(m->edgeList[0].Evaluate(1), {3, 14, 0});
    ExpectNear(map->edgeList[0].Evaluate(1), {3, 4, 0});
}

}  // namespace
