/*
 * Checks how a particle system is turned into a UI mesh, from the corner and texture-sheet
 * arithmetic up to the finished quads. Make builds the object, Replay starts the burst, a Step
 * lets the particles be born, and PopulateMesh then writes four vertices and six indices per
 * particle. The two static helpers are tested with plain numbers and need no object.
 */
#include "foundation/ui/ui_particle.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_world.h"

using engine::Vector2;
using engine::Vector3;
using Orbisk::UI::Util::UIParticle;

namespace {

class UIParticleTest : public testing_support::HeadlessWorld {
  protected:
    // A UI object with a particle system that bursts `count` particles of size 2 at its centre.
    UIParticle* Make(int count, int maxParticles = 1000, bool withSystem = true,
                     engine::ParticleSimulationSpace space = engine::ParticleSimulationSpace::Local) {
        engine::Object* o = engine::Object::CreateWith<engine::RectTransform>("fx");
        // The object is inactive while it is put together, so the particle component wakes up with
        // the system fully configured.
        o->SetActive(false);
        if (withSystem) {
            auto* ps = o->AddComponent<engine::Particles>();
            ps->main.maxParticles = maxParticles;
            // No speed, no shape and a life of 10 s keep the particles at the centre for the whole
            // test. With the rate at 0, the burst at time 0 is the sole source, so the quad count
            // is known.
            ps->main.startSpeed = 0;
            ps->main.startSize = 2;
            ps->main.startLifetime = 10;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts.push_back({0, static_cast<float>(count)});
            ps->shape.enabled = false;
            ps->main.simulationSpace = space;
            o->AddComponent<engine::ParticlesRenderer>();
            system = ps;
        }
        auto* ui = o->AddComponent<UIParticle>();
        o->SetActive(true);
        return ui;
    }
    engine::Particles* system = nullptr;
};

TEST_F(UIParticleTest, CornersOfATurnedNonSquareParticle) {
    const float a90 = -90 * engine::Mathf::PI / 180.0f;
    auto c = UIParticle::Corners({0, 0}, 1, 0.5f, a90);
    Vector2 expected[4] = {{-1, 0.5f}, {1, 0.5f}, {1, -0.5f}, {-1, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-6f) << i;
    }
    // No rotation and a tiny rotation must list the corners in the same order, or a particle would
    // flip its texture as it begins to turn.
    auto flat = UIParticle::Corners({3, 4}, 1, 0.5f, 0);
    auto tiny = UIParticle::Corners({3, 4}, 1, 0.5f, 1e-7f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE((flat[i] - tiny[i]).magnitude() < 1e-5f) << i;
    // The arguments are half sizes: corner 0 is (3 - 1, 4 - 0.5), and corner 2 lies diagonally
    // opposite.
    EXPECT_EQ(flat[0], Vector2(2, 3.5f));
    EXPECT_EQ(flat[2], Vector2(4, 4.5f));
}

TEST_F(UIParticleTest, TextureSheetFrames) {
    engine::ParticlesTextureSheet sheet;
    sheet.enabled = true;
    sheet.numTilesX = 4;
    sheet.numTilesY = 2;
    // The sheet has 4 x 2 = 8 frames, counted from the top left while v runs from the bottom.
    // Phase 0.6 gives 0.6 * 8 = 4.8, so frame 4: first column, lower row. In row 1, phase 0.5
    // gives column 2 of 4, so x starts at 0.5.
    struct Case {
        engine::ParticleSheetAnimation mode;
        int row;
        float phase;
        UIParticle::SheetRect r;
    } cases[] = {
        {engine::ParticleSheetAnimation::WholeSheet, 0, 0.6f, {0, 0, 0.25f, 0.5f}},
        {engine::ParticleSheetAnimation::WholeSheet, 0, 0.0f, {0, 0.5f, 0.25f, 1}},
        {engine::ParticleSheetAnimation::SingleRow, 1, 0.5f, {0.5f, 0, 0.75f, 0.5f}},
        {engine::ParticleSheetAnimation::SingleRow, 3, 0.0f, {0, 0, 0.25f, 0.5f}},  // frame 12 mod 8 = 4
    };
    for (const auto& c : cases) {
        sheet.animation = c.mode;
        sheet.rowIndex = c.row;
        auto r = UIParticle::TextureSheetRect(sheet, c.phase);
        EXPECT_FLOAT_EQ(r.xMin, c.r.xMin);
        EXPECT_FLOAT_EQ(r.yMin, c.r.yMin);
        EXPECT_FLOAT_EQ(r.xMax, c.r.xMax);
        EXPECT_FLOAT_EQ(r.yMax, c.r.yMax);
    }
}

TEST_F(UIParticleTest, WithoutASystemTheMeshIsEmpty) {
    UIParticle* ui = Make(0, 0, false);
    // Replay and the mesh code must also cope with an object that has no particle system.
    ui->Replay();
    Step();
    engine::UIMesh mesh;
    ui->PopulateMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(ui->mainTexture(), nullptr);
}

TEST_F(UIParticleTest, ParticlesBecomeQuadsAndTheRendererIsOff) {
    UIParticle* ui = Make(5);
    // The engine's own renderer is off, otherwise the particles would be drawn a second time
    // beside the mesh.
    EXPECT_FALSE(ui->ParticleRenderer()->enabled());
    ui->Replay();
    Step();
    engine::UIMesh mesh;
    ui->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 20u);
    EXPECT_EQ(mesh.indices.size(), 30u);
    // Size 2, no rotation, at the centre: the box (-1, -1) to (1, 1), the whole texture.
    EXPECT_EQ(mesh.vertices[0].position, Vector3(-1, -1, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vector3(1, 1, 0));
    // The v coordinate runs against y: the lower left corner gets v 1 and the upper right gets v
    // 0.
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0, 1));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(1, 0));
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));

    ui->gameObject()->SetActive(false);
    // The mesh still holds the 20 vertices from before, so an empty result shows that PopulateMesh
    // clears it even when inactive.
    ui->PopulateMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(UIParticleTest, BufferLimitsTheQuadsAndWorldSpaceStaysPut) {
    UIParticle* ui = Make(10, 4);
    ui->Replay();
    Step();
    engine::UIMesh mesh;
    ui->PopulateMesh(mesh);
    // A burst of 10 with room for 4 particles gives 4 * 4 vertices.
    EXPECT_EQ(mesh.vertices.size(), 16u);

    UIParticle* world = Make(1, 1000, true, engine::ParticleSimulationSpace::World);
    world->Replay();
    // The particle has to be born before the object moves, because its world position is fixed at
    // birth.
    Step();
    world->transform()->SetPosition({5, 0, 0});
    Step();
    world->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Born at the world origin: drawn 5 units to the left of the moved component.
    EXPECT_EQ(mesh.vertices[0].position, Vector3(-6, -1, 0));
}

}  // namespace
