/*
 * Loads the guide's dot and path templates into a headless world and judges them by the references
 * they hold and the pixels they leave on a small screen. SetUp registers the content and places a
 * camera, so a template can be loaded by its resource path and drawn. The drawing test takes a
 * guide from MakeGuide, lays an edge from Straight on it and counts lit pixels per column with
 * LitIn. A count reads the frame of the latest Step, so a change to the guide shows in it only
 * after another Step.
 */
#include "content/guide_content.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_module.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/progress/etc_helper.h"
#include "support/headless_world.h"

namespace {
using engine::Color;
using engine::Object;
using Script::PathDrawer;

// A 100 x 100 screen showing 2 world units: 50 pixels per unit, the origin at (50, 50).
class GuideContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(100, 100);
        engine::UIModule::Install();
        content::RegisterGuideContent();
        Object* cam = Object::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<engine::Camera>();
        // Half the view height: y runs from -1 to 1, so 100 pixels cover 2 units.
        c->orthographicSize = 1;
        c->backgroundColor = Color::black();
    }
    // Returns null when the template is missing or carries no PathDrawer, so callers assert on the
    // result first.
    PathDrawer* MakeGuide() {
        auto prefab = engine::Resources::Load<engine::Prefab>("Guide/PathDrawer");
        Object* o = prefab ? Object::Instantiate(prefab.get()) : nullptr;
        return o ? o->GetComponent<PathDrawer>() : nullptr;
    }
    Script::Map::Edge Straight(engine::Vector3 a, engine::Vector3 b) {
        auto* c = Object::Create("Curve")->AddComponent<Script::SplineCurve>();
        c->type = Script::SplineCurve::Type::Linear;
        c->points = {a, b};
        Script::Map::Edge e;
        e.StartPointNumber = 1;
        e.EndPointNumber = 2;
        e.Initialize(c);
        return e;
    }
    // Lit pixels in the screen columns x0..x1 (top-left origin).
    static int LitIn(int x0, int x1) {
        const auto& fb = engine::Screen::frameBuffer();
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Four bytes a pixel, row by row: column 33 of row 50 starts at byte (50 * 100 +
                // 33) * 4 = 20132. One colour channel above 40 is enough to count; alpha is
                // ignored.
                const uint8_t* p = fb.data() + (y * 100 + x) * 4;
                lit += p[0] > 40 || p[1] > 40 || p[2] > 40;
            }
        return lit;
    }
};

TEST_F(GuideContentTest, DotTemplatesAreHiddenGuideDots) {
    for (const char* path : {"Guide/PathDot", "Guide/PathArrow"}) {
        SCOPED_TRACE(path);
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_TRUE(prefab);
        Object* o = Object::Instantiate(prefab.get());
        auto* dot = o->GetComponent<Script::PathObject>();
        ASSERT_NE(dot, nullptr);
        ASSERT_TRUE(dot->trans && dot->group && dot->dot && dot->dot->sprite);
        EXPECT_EQ(dot->trans.get(), o->transform());
        EXPECT_FLOAT_EQ(dot->group->alpha, 0);
        EXPECT_FLOAT_EQ(dot->fadeOutLength, 0.25f);
    }
}

TEST_F(GuideContentTest, ArrowGuideDrawsLineArrowsAndMarkersAndFadesAsOne) {
    Script::Helper::ETCHelper::DrawingPathFlow = 2;
    PathDrawer* guide = MakeGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->group && guide->dot_Start && guide->dot_End && guide->origin_A && guide->origin_B &&
                guide->line);
    guide->Initialize(128, 0.5f, 0.8f, Color(1, 0.5f, 0, 1));
    ASSERT_EQ(guide->pool->size(), 128u);
    EXPECT_EQ((*guide->pool)[0]->transform()->parent(), guide->transform());
    Step();
    EXPECT_EQ(LitIn(0, 99), 0);  // nothing shows before an edge is laid

    guide->SetPathPoint(Straight({-0.8f, 0, 0}, {0.8f, 0, 0}));
    ASSERT_EQ(guide->pathPointList->size(), 4u);  // arrows at -0.8, -0.27, 0.27, 0.8
    guide->isMoving = false;                      // hold the arrows still for the picture
    Step();
    // Column = 50 + 50 * x, so x = 0 falls on 50, the arrow at -0.27 near 37 and the end marker on
    // 90. The arrow's window has 8 columns against 5 here, so the line alone would give about 1.6
    // times this count, short of the factor 2 asked below.
    const int line = LitIn(48, 52);   // x = 0: only the line
    const int arrow = LitIn(33, 40);  // x = -0.27: an arrow over the line
    EXPECT_GT(line, 0);
    EXPECT_LE(line, 5 * 3);
    EXPECT_GT(arrow, 2 * line);
    EXPECT_GT(LitIn(84, 95), 2 * line);  // the end marker at x = 0.8
    EXPECT_EQ(LitIn(0, 2), 0);

    guide->SetAlpha(0);
    Step();
    EXPECT_EQ(LitIn(0, 99), 0);
    // With alpha back at 1, the empty frame that follows can only come from clearing the points.
    guide->SetAlpha(1);
    guide->ClearPathPoint();
    Step();
    EXPECT_EQ(LitIn(0, 99), 0);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
