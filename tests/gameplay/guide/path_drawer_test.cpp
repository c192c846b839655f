/*
 * Tests the guide that shows the player a path: pooled dots or arrows laid along an edge, with
 * start and end markers and, in the arrow style, a line. A test first calls Init, which picks the
 * style and fills the pool, then lays a straight or arc edge, reports the pen's progress with
 * PassDistance and finally clears. Step runs frames in between, which move the arrows and fade the
 * passed dots. The style comes from a static setting that outlives a test, so it has to be set
 * before Initialize reads it. Distances are measured along the edge from its start.
 */
#include "gameplay/guide/path_drawer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/progress/etc_helper.h"
#include "support/headless_world.h"

namespace {
using engine::Color;
using engine::Object;
using engine::Vector3;
using Script::Map;
using Script::PathDrawer;
using Script::PathObject;
using Script::SplineCurve;
using Script::Helper::ETCHelper;

constexpr float kPi = 3.14159265358979f;

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Where a rotation points the x axis.
Vector3 Facing(engine::Quaternion q) {
    return q * Vector3::right();
}

// Builds what a prefab would supply: the references to its own parts and a fade curve. Alpha
// starts at 0, so a template is not seen itself. The cast holds because the object is created with
// a RectTransform.
PathObject* MakeDotTemplate(const char* name, engine::Transform* parent) {
    Object* o = Object::CreateWith<engine::RectTransform>(name, parent);
    auto* p = o->AddComponent<PathObject>();
    p->trans = static_cast<engine::RectTransform*>(o->transform());
    p->group = o->AddComponent<engine::UIGroup>();
    p->dot = o->AddComponent<engine::Image>();
    p->fadeOutCurve = engine::Curve::Linear(0, 0, 1, 1);
    p->group->alpha = 0;
    return p;
}

// Builds a complete guide by hand. The markers, templates and line are all children of the root,
// so that copying the root copies them as well and the copy's references can point inside itself.
class PathDrawerTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Object* root = Object::CreateWith<engine::RectTransform>("PathDrawer");
        guide = root->AddComponent<PathDrawer>();
        guide->group = root->AddComponent<engine::UIGroup>();
        Object* start = Object::CreateWith<engine::RectTransform>("Start", root->transform());
        guide->dot_Start = start->AddComponent<engine::Image>();
        Object* end = Object::CreateWith<engine::RectTransform>("End", root->transform());
        guide->dot_End = end->AddComponent<engine::Image>();
        Object* templates = Object::CreateWith<engine::RectTransform>("Templates", root->transform());
        guide->origin_A = MakeDotTemplate("Dot", templates->transform());
        guide->origin_B = MakeDotTemplate("Arrow", templates->transform());
        guide->origin_B->gameObject()->layer = 7;  // tells arrows from dots
        Object* lineObject = Object::Create("Line", root->transform());
        guide->line = lineObject->AddComponent<engine::LineRenderer>();
    }

    void Init(bool arrows, Color color = Color(0.2f, 0.4f, 0.6f, 0.5f)) {
        // Value 2 selects arrows and 1 selects dots. It must be set before the next line, since
        // the style is read once in Initialize.
        ETCHelper::DrawingPathFlow = arrows ? 2 : 1;
        guide->Initialize(128, 0.5f, 0.8f, color);
    }

    // A straight edge from `a` to `b` on a curve of its own.
    Map::Edge Straight(Vector3 a, Vector3 b) {
        // The linear curve has just two points, so the edge's length is the distance between them
        // and expected positions can be worked out by hand.
        auto* c = Object::Create("Curve")->AddComponent<SplineCurve>();
        c->type = SplineCurve::Type::Linear;
        c->points = {a, b};
        Map::Edge e;
        e.StartPointNumber = 1;
        e.EndPointNumber = 2;
        e.Initialize(c);
        return e;
    }
    // An arc edge centred on `centre`.
    Map::Edge Arc(Vector3 centre, int startAngle, int endAngle) {
        auto* c = Object::Create("Curve")->AddComponent<SplineCurve>();
        c->type = SplineCurve::Type::Linear;
        // The first point is the centre. The second does not set the radius, which comes from the
        // size given to SetPathPoint_ForRotate.
        c->points = {centre, centre + Vector3(5, 0, 0)};
        Map::Edge e;
        e.UseRotate = true;
        e.StartAngle = startAngle;
        e.EndAngle = endAngle;
        e.Initialize(c);
        return e;
    }

    // Returns a snapshot: after PassDistance or Step it must be called again to see removed points
    // or new distances. The Path pointers still lead to the live pooled objects. The list has no
    // value before Initialize, so a test must call Init first.
    std::vector<Script::PathPoint> Points() const {
        return {guide->pathPointList->begin(), guide->pathPointList->end()};
    }
    bool StartShown() const { return guide->dot_Start->gameObject()->activeSelf(); }
    bool EndShown() const { return guide->dot_End->gameObject()->activeSelf(); }

    PathDrawer* guide = nullptr;
};

TEST_F(PathDrawerTest, InitializeFillsThePoolOnceAndTintsEverything) {
    Init(false);
    ASSERT_EQ(guide->pool->size(), 128u);
    for (auto& dot : *guide->pool) {
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->gameObject()->layer, 0);  // dot-style copies
        EXPECT_EQ(dot->transform()->parent(), guide->transform());
        EXPECT_FLOAT_EQ(dot->group->alpha, 0);
        EXPECT_FALSE(dot->group->interactable);
        EXPECT_FALSE(dot->group->blocksRaycasts);
        ExpectNear(dot->transform()->localScale(), {0.8f, 0.8f, 0.8f});
        // The images take the colour with full alpha, 0.5 becoming 1, because their visibility is
        // driven by the group. The line's material below keeps the 0.5.
        EXPECT_EQ(dot->dot->color(), Color(0.2f, 0.4f, 0.6f, 1));
    }
    EXPECT_EQ(guide->dot_Start->color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(guide->dot_End->color(), Color(0.2f, 0.4f, 0.6f, 1));
    ExpectNear(guide->dot_Start->transform()->localScale(), {0.8f, 0.8f, 0.8f});
    // Only the start marker takes the dot scale of 0.8; the end marker keeps its own size.
    ExpectNear(guide->dot_End->transform()->localScale(), {1, 1, 1});
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(EndShown());
    EXPECT_EQ(guide->line->material()->GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FLOAT_EQ(guide->unitInterval, 0.1f);  // the dot style ignores the asked spacing

    // The next level reuses the pool, whatever the style, and a larger pool stays as it is.
    PathObject* first = (*guide->pool)[0];
    // Lit by hand so that the second Initialize has something to hide again.
    first->group->alpha = 1;
    Init(true, Color::red());
    EXPECT_EQ(guide->pool->size(), 128u);
    EXPECT_EQ((*guide->pool)[0].get(), first);
    EXPECT_FLOAT_EQ(first->group->alpha, 0);
    EXPECT_EQ(first->dot->color(), Color::red());
    EXPECT_FLOAT_EQ(guide->unitInterval, 0.5f);
    guide->Initialize(16, 0.5f, 1, Color::red());
    EXPECT_EQ(guide->pool->size(), 128u);
}

// Without Initialize the pool and lists are empty optionals, so each call has to return before
// reading them.
TEST_F(PathDrawerTest, NothingIsLaidBeforeInitialize) {
    guide->SetPathPoint(Straight({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(guide->isMoving);
    EXPECT_FALSE(guide->pathPointList.has_value());
    guide->PassDistance(0.5f);
    guide->ClearPathPoint();
    EXPECT_FALSE(guide->pool.has_value());
}

// The count is the whole spacings of 0.1 that fit, plus one: 3.2 gives 32 + 1 = 33, 0.05 gives 0 +
// 1 = 1, and 40 would give 401 but is held to the pool's 128.
TEST_F(PathDrawerTest, DotStyleSpacingFollowsTheEdgeLength) {
    struct Case {
        const char* name;
        float length;
        int count;
    } cases[] = {
        {"3.2 long", 3.2f, 33},
        {"shorter than the spacing", 0.05f, 1},
        {"zero length", 0, 1},
        {"long edge spreads the whole pool", 40, 128},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Init(false);
        const Vector3 a(0, 2, 0);
        Map::Edge e = Straight(a, a + Vector3(k.length, 0, 0));
        guide->SetPathPoint(e);
        auto points = Points();
        ASSERT_EQ(static_cast<int>(points.size()), k.count);
        EXPECT_TRUE(guide->isMoving);
        EXPECT_FLOAT_EQ(guide->targetDistance, e.Length());
        // This divides by the number of dots, not by the gaps between them, so it is a little
        // smaller than the distance between laid dots.
        EXPECT_FLOAT_EQ(guide->finalInterval, e.Length() / k.count);
        for (int i = 0; i < k.count; ++i) {
            // The first dot sits on the start and the last on the end, with count - 1 gaps
            // between. A single dot has no gap, so it is placed at 0 instead of dividing by zero.
            const float d = k.count == 1 ? 0 : e.Length() * i / (k.count - 1);
            EXPECT_NEAR(points[i].Distance, d, 1e-4);
            EXPECT_EQ(points[i].Path.get(), (*guide->pool)[i].get());
            ExpectNear(points[i].Path->WorldPosition(), a + Vector3(d, 0, 0));
            EXPECT_FLOAT_EQ(points[i].Path->group->alpha, 1);
            EXPECT_TRUE(points[i].Path->WorldRotation() == engine::Quaternion::identity());
        }
        // The first unused dot must be hidden. In the second case that is dot 1, which the first
        // case had lit. The last case uses the whole pool, so there is no such dot.
        if (k.count < 128) {
            EXPECT_FLOAT_EQ((*guide->pool)[k.count]->group->alpha, 0);
        }
        EXPECT_EQ(guide->line->positionCount(), 0);  // no line in the dot style
        EXPECT_TRUE(StartShown());
        EXPECT_TRUE(EndShown());
        ExpectNear(guide->dot_Start->transform()->position(), a);
        ExpectNear(guide->dot_End->transform()->position(), a + Vector3(k.length, 0, 0));
        guide->ClearPathPoint();
    }
}

TEST_F(PathDrawerTest, ThreePointTwoDotsAreATenthApart) {
    Init(false);
    guide->SetPathPoint(Straight({0, 0, 0}, {3.2f, 0, 0}));
    auto points = Points();
    ASSERT_EQ(points.size(), 33u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(points[i].Distance - points[i - 1].Distance, 0.1f, 1e-4);
    // The 33 dots leave 32 gaps of 0.1, while finalInterval is 3.2 / 33, about 0.097.
    EXPECT_NEAR(guide->finalInterval, 3.2f / 33, 1e-5);
}

TEST_F(PathDrawerTest, ArrowStyleTurnsArrowsAndDrawsTheLine) {
    Init(true);
    Map::Edge e = Straight({0, 0, 0}, {0, 100, 0});  // straight up
    guide->SetPathPoint(e);
    auto points = Points();
    ASSERT_EQ(points.size(), 128u);  // not 201
    // At the asked spacing of 0.5 the edge would need 201 arrows. The pool's 128 are spread
    // instead over 127 gaps of about 0.787.
    EXPECT_NEAR(points[1].Distance, 100.0f / 127, 1e-3);
    for (const auto& p : points) {
        EXPECT_EQ(p.Path->gameObject()->layer, 7);  // arrow copies
        ExpectNear(Facing(p.Path->WorldRotation()), {0, 1, 0});
    }
    // The line has one point for each 0.01 of length. The check below allows one more or less,
    // because the float division can land just beside 10000.
    const int n = static_cast<int>(std::ceil(e.Length() / 0.01f));
    EXPECT_NEAR(n, 10000, 1);
    ASSERT_EQ(guide->line->positionCount(), n);
    ASSERT_EQ(static_cast<int>(guide->lineDistanceList->size()), n);
    ExpectNear(guide->line->GetPosition(0), {0, 0, 0});
    ExpectNear(guide->line->GetPosition(n - 1), {0, 100, 0});
    // Line points are spread evenly with the last on the end, so the middle one, 5000 of 10000,
    // lies at 100 * 5000 / 9999, about 50.005.
    EXPECT_NEAR((*guide->lineDistanceList)[n / 2], e.Length() * (n / 2) / (n - 1), 1e-3);
    // The end marker points along the edge, turned a quarter back.
    ExpectNear(Facing(guide->dot_End->transform()->rotation()), {1, 0, 0});
}

TEST_F(PathDrawerTest, ZeroLengthArrowEdgeIsOneStillArrowWithoutLine) {
    Init(true);
    guide->SetPathPoint(Straight({1, 1, 0}, {1, 1, 0}));
    auto points = Points();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(guide->line->positionCount(), 0);
    EXPECT_TRUE(guide->lineDistanceList->empty());
    ExpectNear(guide->dot_Start->transform()->position(), guide->dot_End->transform()->position());
    const Vector3 at = points[0].Path->WorldPosition();
    // One second of frames would carry an arrow 1.5 along a longer edge. Here there is nowhere to
    // go, and wrapping round a length of 0 must still finish.
    Step(10, 0.1);
    ExpectNear(points[0].Path->WorldPosition(), at);
    guide->PassDistance(0);
    // An arrow exactly at the pen's distance does not count as passed, so the one at 0 stays while
    // the start marker goes.
    EXPECT_EQ(Points().size(), 1u);
    EXPECT_FALSE(StartShown());
}

// Angles are in degrees, with 0 straight above the centre. The size 100 gives a radius of 0.775,
// so a quarter turn is about 1.217 long.
TEST_F(PathDrawerTest, ArcStartsAboveTheCentreAndRunsClockwise) {
    Init(true);
    const Vector3 c(1, 2, 0);
    guide->SetPathPoint_ForRotate(Arc(c, 0, 90), 100);
    const float r = 100 * 0.00775f;
    EXPECT_FLOAT_EQ(guide->radius, r);
    EXPECT_NEAR(guide->targetDistance, 0.25f * 2 * kPi * r, 1e-5);
    ExpectNear(guide->CalculateArcPoint(0), c + Vector3(0, r, 0));
    ExpectNear(guide->CalculateArcPoint(guide->targetDistance), c + Vector3(r, 0, 0));
    // Halfway is 45 degrees, which is about 0.548 to the right of the centre and 0.548 above it.
    ExpectNear(guide->CalculateArcPoint(guide->targetDistance / 2),
               c + Vector3(r * std::sqrt(0.5f), r * std::sqrt(0.5f), 0));
    // The two helpers go opposite ways and in different units: degrees to arc length, then arc
    // length to radians.
    EXPECT_NEAR(guide->CalculateArcFrom(90), guide->targetDistance, 1e-5);
    EXPECT_NEAR(guide->CalculateRadFrom(guide->targetDistance), kPi / 2, 1e-5);

    ExpectNear(guide->dot_Start->transform()->position(), c + Vector3(0, r, 0));
    ExpectNear(guide->dot_End->transform()->position(), c + Vector3(r, 0, 0));
    auto points = Points();
    ASSERT_FALSE(points.empty());
    ExpectNear(points.front().Path->WorldPosition(), c + Vector3(0, r, 0));
    // The wider tolerance lets the heading be about one degree off the exact tangent.
    ExpectNear(Facing(points.front().Path->WorldRotation()), {1, 0, 0}, 2e-2f);  // heading right at the top
    ExpectNear(points.back().Path->WorldPosition(), c + Vector3(r, 0, 0));
    ExpectNear(Facing(points.back().Path->WorldRotation()), {0, -1, 0}, 2e-2f);  // heading down at the right
    // The guide's arc spans the plain difference of the angles.
    guide->ClearPathPoint();
    guide->SetPathPoint_ForRotate(Arc(c, 90, 0), 100);
    // From 90 to 0 is a quarter turn here, not the three quarters that running clockwise between
    // them would take.
    EXPECT_NEAR(guide->targetDistance, 0.25f * 2 * kPi * r, 1e-5);
}

TEST_F(PathDrawerTest, PassDistanceFadesPassedDotsAndHidesTheStart) {
    Init(false);
    guide->SetPathPoint(Straight({0, 0, 0}, {3.2f, 0, 0}));

    // A negative distance is ignored altogether: even the start marker stays, which a distance of
    // 0 already hides.
    guide->PassDistance(-1);
    EXPECT_EQ(Points().size(), 33u);
    EXPECT_TRUE(StartShown());
    EXPECT_FLOAT_EQ(guide->moveStartDistance, 0);

    guide->PassDistance(0);
    EXPECT_EQ(Points().size(), 33u);
    EXPECT_FALSE(StartShown());
    EXPECT_TRUE(EndShown());

    // Taken from the pool, because a passed dot leaves pathPointList but its object lives on to
    // finish fading.
    PathObject* passed = (*guide->pool)[5];  // at 0.5
    guide->PassDistance(1.05f);
    auto points = Points();
    // Eleven dots, from 0.0 to 1.0, lie behind 1.05, which leaves 33 - 11 = 22.
    ASSERT_EQ(points.size(), 22u);  // 0.0 .. 1.0 passed
    EXPECT_NEAR(points.front().Distance, 1.1f, 1e-4);
    // The fade runs as a routine on the dot itself, so the alpha reaches 0 only after frames have
    // been stepped.
    EXPECT_EQ(passed->RunningRoutineCount(), 1);
    Step(30, 0.05);
    EXPECT_FLOAT_EQ(passed->group->alpha, 0);
    EXPECT_FLOAT_EQ((*guide->pool)[20]->group->alpha, 1);  // not passed
}

// Passed line points are moved, not removed. The count stays at 200 and indexes into
// lineDistanceList remain valid.
TEST_F(PathDrawerTest, PassedLineCollapsesOntoThePen) {
    Init(true);
    guide->SetPathPoint(Straight({0, 0, 0}, {2, 0, 0}));
    const int n = guide->line->positionCount();
    ASSERT_EQ(n, 200);
    guide->PassDistance(0.5f);
    const int index = guide->targetLinePositionIndex;
    // The index is the first line point beyond the pen. With gaps of 2 / 199 that is point 50, at
    // about 0.5025, and points 0 to 50 all gather there.
    EXPECT_GT((*guide->lineDistanceList)[index], 0.5f);
    EXPECT_LE((*guide->lineDistanceList)[index - 1], 0.5f);
    for (int j = 0; j <= index; ++j) ExpectNear(guide->line->GetPosition(j), guide->line->GetPosition(index));
    EXPECT_GT(guide->line->GetPosition(index + 1).x, guide->line->GetPosition(index).x);
    // Past the end: everything sits on the last point.
    guide->PassDistance(5);
    // No point lies beyond 5, so the index stops at the last one instead of running off the list.
    EXPECT_EQ(guide->targetLinePositionIndex, n - 1);
    ExpectNear(guide->line->GetPosition(0), {2, 0, 0});
    EXPECT_EQ(guide->line->positionCount(), n);
}

TEST_F(PathDrawerTest, ArrowsTravelTowardsTheEndAndNeverBehindThePen) {
    Init(true);
    ETCHelper::DrawingPathFlow = 1;  // the style read at Initialize holds for the level
    guide->SetPathPoint(Straight({0, 0, 0}, {2, 0, 0}));
    const float spacing = guide->finalInterval;
    // Five arrows are laid for a length of 2 at spacing 0.5, and 2 / 5 gives the 0.4 they keep
    // while travelling.
    ASSERT_NEAR(spacing, 0.4f, 1e-5);  // 5 arrows

    Step(1, 0.1);  // 0.15 at 1.5 per second
    auto points = Points();
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i) {
        const float a = 0.15f + spacing * i;
        EXPECT_NEAR(points[i].Distance, a, 1e-4);
        ExpectNear(points[i].Path->WorldPosition(), {a, 0, 0});
    }

    // The pen moves on: the arrows keep their places and those behind it fade.
    guide->PassDistance(0.5f);
    // moveDistance counts from the pen, so 0.15 becomes 0.15 - 0.5 = -0.35, and adding 0.4 gives
    // 0.05. The first arrow is then at 0.55, where it already was, so nothing jumps.
    EXPECT_NEAR(guide->moveDistance, 0.05f, 1e-4);  // -0.35 brought back by one spacing
    points = Points();
    ASSERT_EQ(points.size(), 4u);  // the one at 0.15 was passed
    Step(1, 0.1);
    points = Points();
    // The pen's 0.5, the offset 0.05 and one frame's 0.15 make 0.7. The other arrows follow at
    // 1.1, 1.5 and 1.9.
    float a = 0.5f + 0.05f + 0.15f;
    for (const auto& p : points) {
        EXPECT_NEAR(p.Distance, a, 1e-4);
        EXPECT_GE(p.Distance, guide->moveStartDistance);
        EXPECT_LE(p.Distance, guide->targetDistance);
        a += spacing;
        while (a > 2) a -= 2;
        while (a < 0.5f) a += spacing;
    }
    EXPECT_NEAR(points.back().Distance, 1.9f, 1e-4);
    // Next frame the last one runs past the end and comes back round in front of the pen.
    Step(1, 0.1);
    points = Points();
    EXPECT_NEAR(points.front().Distance, 0.85f, 1e-4);
    // The last arrow reaches 1.9 + 0.15 = 2.05, and taking off the length 2 leaves 0.05. That is
    // behind the pen at 0.5, so spacings of 0.4 are added: 0.45, then 0.85. It meets the first
    // arrow there.
    EXPECT_NEAR(points.back().Distance, 0.85f, 1e-4);
    ExpectNear(points.back().Path->WorldPosition(), {0.85f, 0, 0});
}

TEST_F(PathDrawerTest, DotStyleDotsStayPut) {
    Init(false);
    guide->SetPathPoint(Straight({0, 0, 0}, {2, 0, 0}));
    Step(10, 0.1);
    auto points = Points();
    // Dot 3 is still at 3 * 0.1 after a second of frames; only the arrow style moves its points.
    ExpectNear(points[3].Path->WorldPosition(), {0.3f, 0, 0});
    EXPECT_NEAR(points[3].Distance, 0.3f, 1e-5);
    EXPECT_EQ(guide->line->positionCount(), 0);
}

TEST_F(PathDrawerTest, ClearHidesTheGuideAndEmptiesItsLists) {
    Init(true);
    guide->SetPathPoint(Straight({0, 0, 0}, {2, 0, 0}));
    // Kept before clearing, since the list that leads to it is emptied.
    PathObject* laid = Points().back().Path;
    guide->ClearPathPoint();
    EXPECT_FALSE(guide->isMoving);
    EXPECT_FALSE(guide->edge.has_value());
    EXPECT_FLOAT_EQ(guide->targetDistance, 0);
    EXPECT_TRUE(guide->pathPointList->empty());
    EXPECT_TRUE(guide->lineDistanceList->empty());
    EXPECT_EQ(guide->line->positionCount(), 0);
    EXPECT_EQ(guide->targetLinePositionIndex, 0);
    EXPECT_FLOAT_EQ(laid->group->alpha, 0);
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(EndShown());
    // Later frames must not light the arrow again, as would happen if movement went on after
    // clearing.
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(laid->group->alpha, 0);
}

TEST_F(PathDrawerTest, AlphaFadesTheGroupAndTheLine) {
    Init(true);
    EXPECT_FLOAT_EQ(guide->Alpha(), 1);
    guide->SetAlpha(0.45f);
    EXPECT_FLOAT_EQ(guide->Alpha(), 0.45f);
    // The fade goes into the line's vertex colours as white with alpha, so it leaves the tint in
    // the material alone.
    EXPECT_EQ(guide->line->startColor(), Color(1, 1, 1, 0.45f));
    EXPECT_EQ(guide->line->endColor(), Color(1, 1, 1, 0.45f));
    guide->group = nullptr;
    // Without a group there is no alpha to read, so full visibility is reported, even though the
    // line was faded to 0.45.
    EXPECT_FLOAT_EQ(guide->Alpha(), 1);
    guide->SetAlpha(0);  // the line still follows
    EXPECT_EQ(guide->line->startColor(), Color(1, 1, 1, 0));
}

TEST_F(PathDrawerTest, AFullTurnIsGuidedWholeAndAPathWithNoSpacingEnds) {
    // Equal angles are drawn as a whole turn: the guide spans the whole circle.
    Init(true);
    guide->SetPathPoint_ForRotate(Arc({0, 0, 0}, 45, 45), 100);
    // A plain difference of 45 - 45 would give a length of 0, so equal angles are a case of their
    // own. The length is 2 * pi * 0.775, about 4.87.
    EXPECT_NEAR(guide->targetDistance, 2 * kPi * guide->radius, 1e-5);
    ExpectNear(guide->dot_Start->transform()->position(), guide->dot_End->transform()->position());
    // The pen is halfway round, so arrows on the second half must remain.
    guide->PassDistance(guide->CalculateArcFrom(180));
    EXPECT_FALSE(Points().empty());
    // Nothing laid at all after Initialize: passing must not spin.
    guide->ClearPathPoint();
    // Adding a spacing of 0 would never bring a negative moveDistance back up, so the call has to
    // leave it at 0 and return.
    guide->finalInterval = 0;
    guide->PassDistance(1);
    EXPECT_FLOAT_EQ(guide->moveDistance, 0);
}

// References inside the copied tree must lead to the copy's own parts. If they still led to the
// original, driving one guide would move the other's dots and line.
TEST_F(PathDrawerTest, CopiesPointAtTheirOwnParts) {
    Init(false);
    Object* copy = Object::Instantiate(guide->gameObject());
    auto* other = copy->GetComponent<PathDrawer>();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->dot_Start->transform()->IsChildOf(copy->transform()));
    EXPECT_TRUE(other->origin_A->transform()->IsChildOf(copy->transform()));
    EXPECT_TRUE(other->line->transform()->IsChildOf(copy->transform()));
    // The pool was filled before copying and its dots are children of the guide, so the copy
    // arrives with 128 dots of its own.
    ASSERT_EQ(other->pool->size(), 128u);
    EXPECT_TRUE((*other->pool)[0]->transform()->IsChildOf(copy->transform()));
    PathObject* dot = (*other->pool)[0];
    // The check goes one level deeper: a copied dot's own references must be redirected too, not
    // just those of the guide.
    EXPECT_EQ(dot->group->gameObject(), dot->gameObject());
}

}  // namespace
