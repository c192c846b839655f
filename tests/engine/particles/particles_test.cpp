/*
 * Advances particle systems by known amounts of time and compares counts, ages, positions, colours
 * and pixels with worked values. Make builds a seeded system with simple rates; a test changes the
 * settings it needs and then moves time. Simulate advances a system directly and leaves it paused,
 * while Play followed by Step runs it on the game clock. Simulate starts over unless its third
 * argument is false, which is how a test continues a run. Time is cut into fixed steps of 0.02 s
 * and the rest is carried over, and the expected numbers depend on that.
 */
#include "engine/particles/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "support/headless_world.h"

namespace engine {
namespace {

class ParticlesTest : public testing_support::HeadlessWorld {
  protected:
    // A seeded system that does not start by itself: rate 10/s, lifetime 1 s, speed 0.
    Particles* Make(const char* name = "FX", Transform* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        auto* ps = o->AddComponent<Particles>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1;
        ps->main.startSpeed = 0;
        ps->emission.rateOverTime = 10;
        // With the automatic seed off, randomSeed decides the random values, so they repeat from
        // run to run.
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 7;
        return ps;
    }
    // Sorted upwards, so the front is the particle closest to its end and the tests need not know
    // the storage order.
    static std::vector<float> Remaining(const Particles* ps) {
        std::vector<float> r;
        for (const auto& p : ps->particles()) r.push_back(p.remainingLifetime);
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(ParticlesTest, RateEmissionOnFixedStepsGivesExactCountsAndLifetimes) {
    Particles* ps = Make();
    ps->Simulate(1.0f);
    ASSERT_EQ(ps->particleCount(), 10);
    // Born at 0.1, 0.2, ... 1.0 s: remaining lifetimes 0.1 ... 1.0.
    auto r = Remaining(ps);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(r[i], 0.1f * (i + 1), 1e-4f) << i;
    for (const auto& p : ps->particles()) EXPECT_FLOAT_EQ(p.startLifetime, 1);
    EXPECT_TRUE(ps->isPaused());
    // 0.54 s more (27 steps, 0.01 s carried): five die, five are born.
    ps->Simulate(0.55f, true, false);
    // The clock is at 1.54 s and the living were born at 0.6 to 1.5 s. The oldest has 0.6 + 1 -
    // 1.54 = 0.06 s left, the youngest 1.5 + 1 - 1.54 = 0.96 s.
    r = Remaining(ps);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_NEAR(r.front(), 0.06f, 1e-4f);
    EXPECT_NEAR(r.back(), 0.96f, 1e-4f);
    // Steps shorter than the fixed delta carry over.
    Particles* slow = Make("Slow");
    // Only the first call restarts. Each 1/60 s is less than one fixed step, so the ten births by
    // 1 s appear only if the remainders add up.
    for (int i = 0; i < 60; ++i) slow->Simulate(1.0f / 60, true, i == 0);
    EXPECT_EQ(slow->particleCount(), 10);
}

TEST_F(ParticlesTest, BurstsCyclesAndTheEndOfANonLoopingSystem) {
    Particles* ps = Make();
    ps->emission.rateOverTime = 0;
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.startLifetime = 2;
    // The second burst gives 3 particles at 0.5 s and, as its second cycle, 3 more at 0.6 s.
    ps->emission.bursts = {{0, 5}, {0.5f, 3, 2, 0.1f}};
    // At 0.56 s the first burst and one cycle of the second have fired: 5 + 3 = 8. The next 0.1 s
    // passes 0.6 s and brings the count to 11.
    ps->Simulate(0.56f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Simulate(0.1f, true, false);
    EXPECT_EQ(ps->particleCount(), 11);
    // Play goes on from 0.66 s and does not start over; a restart would change the count of 11
    // checked below.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The clock reaches 1.86 s, and the first burst lives until 2 s, so all 11 remain although
    // emission is over.
    Step(60, 0.02);  // emission ended at 1 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->particleCount(), 11);
    // Now 3.06 s. The last particles, born at 0.6 s, ended at 2.6 s, and a system without loop
    // stops playing once it is empty.
    Step(60, 0.02);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, LoopingRepeatsBurstsEachCycleOnTheGameClock) {
    Particles* ps = Make();
    ps->emission.rateOverTime = 0;
    ps->main.duration = 0.5f;
    // Shorter than the 0.5 s cycle, so the count falls to zero before the next burst and the two
    // bursts cannot be confused.
    ps->main.startLifetime = 0.3f;
    ps->emission.bursts = {{0, 4}};
    ps->Play();
    Step(1, 0.02);
    EXPECT_EQ(ps->particleCount(), 4);
    Step(15, 0.02);  // 0.32 s: the first four died
    EXPECT_EQ(ps->particleCount(), 0);
    Step(10, 0.02);  // 0.52 s: the second cycle's burst
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticlesTest, TheSeedDecidesTheRandomValues) {
    // The seed and ranges are set before Simulate, which starts the system over and so uses them
    // from the first particle on. Half a second at 10 per second gives five particles.
    auto setup = [&](Particles* ps, uint32_t seed) {
        ps->randomSeed = seed;
        ps->main.startLifetime = MinMaxCurve(1, 2);
        ps->main.startSize = MinMaxCurve(0.5f, 1.5f);
        ps->main.startColor = MinMaxGradient(Color::red(), Color::blue());
        ps->shape.shapeType = ParticleShapeType::Circle;
        ps->Simulate(0.5f);
    };
    Particles *a = Make("A"), *b = Make("B"), *c = Make("C");
    setup(a, 42);
    setup(b, 42);
    setup(c, 43);
    ASSERT_EQ(a->particleCount(), 5);
    // One differing lifetime among the five is enough; single values could agree by chance under
    // two seeds.
    bool differs = false;
    for (int i = 0; i < 5; ++i) {
        const Particle &pa = a->particles()[i], &pb = b->particles()[i], &pc = c->particles()[i];
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_FLOAT_EQ(pa.startLifetime, pb.startLifetime);
        EXPECT_EQ(pa.startColor, pb.startColor);
        EXPECT_GE(pa.startLifetime, 1);
        EXPECT_LE(pa.startLifetime, 2);
        differs |= pa.startLifetime != pc.startLifetime;
    }
    EXPECT_TRUE(differs);
    // Systems playing from creation take a seed set right after it.
    std::vector<Vector3> positions[2];
    for (auto& out : positions) {
        // Built without Make, so this system keeps its default of playing by itself.
        auto* ps = Object::Create("Awake")->AddComponent<Particles>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 5;
        ps->shape.shapeType = ParticleShapeType::Box;
        // 0.24 s at the default rate yields the two particles checked below.
        Step(12, 0.02);
        for (const auto& p : ps->particles()) out.push_back(p.position);
        // Removed at once, so the second round begins without the first system in the world.
        Object::DestroyImmediate(ps->gameObject());
    }
    ASSERT_EQ(positions[0].size(), 2u);
    EXPECT_EQ(positions[0], positions[1]);
    // Restarting replays the same particles.
    std::vector<Particle> first = a->particles();
    a->Simulate(0.5f);
    EXPECT_EQ(a->particles()[3].position, first[3].position);
}

TEST_F(ParticlesTest, StopClearAndChildren) {
    Particles* parent = Make("Parent");
    Particles* child = Make("Child", parent->transform());
    // Starts the child as well, although the child does not play by itself.
    parent->Play();
    Step(30, 0.02);
    EXPECT_GT(child->particleCount(), 0);
    // After 0.6 s at 10 per second this is 6; one death leaves 5 at the check below.
    int before = parent->particleCount();
    parent->Stop();  // emitting only: the particles live on
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isEmitting());
    Step(18, 0.03);  // 1.14 s: the one born at 0.1 s died, none were born
    EXPECT_EQ(parent->particleCount(), before - 1);
    // The false leaves children out, so the child keeps its particles. IsAlive(true) still finds
    // them, while IsAlive(false) looks at the parent alone.
    parent->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
    // Without an argument Clear reaches the children too, so nothing is alive in the whole tree.
    parent->Clear();
    EXPECT_FALSE(parent->IsAlive(true));
    // Play when activated, cleared when deactivated.
    child->main.playOnAwake = true;
    // The object is switched off first, because the start by itself happens on the change to
    // active.
    child->gameObject()->SetActive(false);
    child->gameObject()->SetActive(true);
    EXPECT_TRUE(child->isPlaying());
    // 0.2 s at 10 per second gives two new particles.
    Step(10, 0.02);
    EXPECT_EQ(child->particleCount(), 2);
    child->gameObject()->SetActive(false);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticlesTest, MaxParticlesCapsEmission) {
    Particles* ps = Make();
    // The burst asks for 10 and the rate adds one more at 0.1 s, yet emission stops at 3.
    ps->main.maxParticles = 3;
    ps->emission.bursts = {{0, 10}};
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticlesTest, ColourAndSizeOverLifetimeFollowTheAge) {
    Particles* ps = Make();
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 1}};
    ps->main.startSize = 2;
    ps->main.startColor = Color(1, 0.5f, 0, 1);
    ps->colorOverLifetime.enabled = true;
    // The first list holds colour keys, the second alpha keys. Both fall from 1 to 0 over the
    // lifetime, so each factor is 0.5 at half age.
    ps->colorOverLifetime.color = Gradient({{Color::white(), 0}, {Color::black(), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = MinMaxCurve(1, Curve::Linear(0, 1, 1, 0));
    ps->Simulate(0.52f);  // the burst particle is 0.5 s old
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.NormalizedAge(), 0.5f, 1e-4f);
    // The gradient multiplies the start colour: red 1 x 0.5 = 0.5, green 0.5 x 0.5 = 0.25, alpha 1
    // x 0.5 = 0.5.
    Color c = ps->GetCurrentColor(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    // Start size 2 times the curve's 0.5 at half age.
    EXPECT_NEAR(ps->GetCurrentSize(p), 1, 1e-3f);
    Particle buffer[4];
    // The buffer has room for 4, but the result is the number of particles copied, here 1.
    EXPECT_EQ(ps->GetParticles(buffer, 4), 1);
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, p.remainingLifetime);
}

TEST_F(ParticlesTest, TextureSheetCells) {
    Particles* ps = Make();
    auto& sheet = ps->textureSheetAnimation;
    sheet.enabled = true;
    sheet.numTilesX = 4;
    sheet.numTilesY = 2;
    // Made by hand and not owned by the system. Its age does not matter, since frameOverTime is
    // set to a constant in each case.
    Particle p;
    p.startLifetime = 1;
    p.remainingLifetime = 1;
    struct Case {
        ParticleSheetAnimation mode;
        int row;
        float phase;
        Rect expected;  // v down: row 0 is the top
    } cases[] = {
        {ParticleSheetAnimation::WholeSheet, 0, 0.6f, {0, 0.5f, 0.25f, 0.5f}},
        {ParticleSheetAnimation::SingleRow, 1, 0.5f, {0.5f, 0.5f, 0.25f, 0.5f}},
        {ParticleSheetAnimation::WholeSheet, 0, 1.3f, {0.5f, 0, 0.25f, 0.5f}},
    };
    // The phase picks a cell from 4 x 2. Over the whole sheet 0.6 x 8 = 4.8 is cell 4, the first
    // of the second row. In a single row 0.5 x 4 = 2 is column 2. A phase of 1.3 wraps to 0.3, and
    // 0.3 x 8 = 2.4 is cell 2 in the top row.
    for (const auto& c : cases) {
        sheet.animation = c.mode;
        sheet.rowIndex = c.row;
        sheet.frameOverTime = c.phase;
        EXPECT_EQ(ps->TextureSheetRect(p), c.expected) << c.phase;
    }
    sheet.enabled = false;
    // With the sheet off a particle shows the full texture.
    EXPECT_EQ(ps->TextureSheetRect(p), Rect(0, 0, 1, 1));
}

TEST_F(ParticlesTest, ShapesPlaceAndAimParticles) {
    Particles* circle = Make("Circle");
    circle->shape.shapeType = ParticleShapeType::Circle;
    circle->shape.radius = 2;
    // No thickness means births on the rim only, so each starts exactly 2 from the centre.
    circle->shape.radiusThickness = 0;
    circle->main.startSpeed = 3;
    Particles* cone = Make("Cone");
    cone->shape.shapeType = ParticleShapeType::Cone;
    // With no opening angle each particle flies straight along z.
    cone->shape.angle = 0;
    cone->main.startSpeed = 1;
    Particles* box = Make("Box");
    box->shape.shapeType = ParticleShapeType::Box;
    // Half extents of 1 and 2 bound x and y below, and the zero depth keeps z at 0.
    box->shape.scale = {2, 4, 0};
    for (Particles* ps : {circle, cone, box}) ps->Simulate(1);
    for (const auto& p : circle->particles()) {
        // Steps back along the velocity by the particle's age to find where it was born. This
        // works because nothing here changes the speed in flight.
        Vector3 born = p.position - p.velocity * (p.startLifetime - p.remainingLifetime);
        EXPECT_NEAR(Vector2(born).magnitude(), 2, 1e-4f);
        EXPECT_NEAR(p.velocity.magnitude(), 3, 1e-4f);
        // The dot product of two unit vectors is 1 only when they agree, so the particle moves
        // straight outwards.
        EXPECT_NEAR(Vector3::Dot(p.velocity.normalized(), born.normalized()), 1, 1e-4f);
    }
    for (const auto& p : cone->particles()) EXPECT_EQ(p.velocity, Vector3(0, 0, 1));
    for (const auto& p : box->particles()) {
        EXPECT_LE(std::fabs(p.position.x), 1);
        EXPECT_LE(std::fabs(p.position.y), 2);
        EXPECT_FLOAT_EQ(p.position.z, 0);
    }
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    Particles* local = Make("Local");
    Particles* world = Make("World");
    world->main.simulationSpace = ParticleSimulationSpace::World;
    for (Particles* ps : {local, world}) {
        // Without a shape, and with the speed of 0 from Make, each particle stays at the emitter's
        // origin. Any later change of position comes from the space setting alone.
        ps->shape.enabled = false;
        ps->transform()->SetPosition({1, 0, 0});
        ps->Simulate(0.2f);
        // Moved after both particles were born: the world-space ones stay at x = 1, the local ones
        // follow to x = 5.
        ps->transform()->SetPosition({5, 0, 0});
    }
    ASSERT_EQ(world->particleCount(), 2);
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(1, 0, 0));
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(5, 0, 0));
}

TEST_F(ParticlesTest, RendererDrawsEachParticleAsATintedQuad) {
    Object* camObject = Object::Create("Camera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 4;  // 8 pixels show 8 units
    cam->backgroundColor = Color::black();
    RenderTexture target(8, 8);
    cam->SetTargetTexture(&target);
    Particles* ps = Make();
    ps->gameObject()->AddComponent<ParticlesRenderer>();
    ps->shape.enabled = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 1}};
    ps->main.startSize = 2;
    ps->main.startColor = Color::red();
    // One fixed step is enough to fire the burst at time 0.
    ps->Simulate(0.02f);
    cam->Render();
    // The quad of size 2 is centred between pixels 3 and 4 and covers just those on both axes, so
    // 2 and 5 keep the black background.
    EXPECT_EQ(target.GetPixel32(3, 3), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixel32(4, 4), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixel32(2, 4), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.GetPixel32(5, 3), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine
