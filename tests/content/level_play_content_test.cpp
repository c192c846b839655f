// The level-play content: the drawing-space templates the settings name, the notebook, the pens'
// pick colliders, and a shipped level played with a finger through the built level-play part of
// the game scene, rendered at 540 x 960.
#include "content/level_play_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "content/content.h"
#include "engine/audio/audio_module.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_module.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/guide/path_object.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/map.h"
#include "gameplay/level/object_template.h"
#include "gameplay/level/spline_curve.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "support/headless_world.h"

namespace {

using engine::Object;
using engine::Vector3;
using Script::GameManager;
using State = GameManager::State;

// Checks the level-play content first as single templates and then as a whole level, from the pen
// pick to the finish. Both fixtures wipe process-wide state such as the static tables, the user,
// the cache, the events and the game manager, register the content, and then load the settings.
// The derived fixture puts a screen, a camera, a canvas and an event system around the game
// manager that the content builds. Its test turns world points along an edge into screen points,
// feeds them in as scripted touches, and waits on the game's state between strokes.
class LevelPlayContentTest : public testing_support::HeadlessWorld {
  protected:
    // This state is static and outlives a test, so it is wiped before anything is registered or
    // loaded. The global events are released before they are initialised, which drops whatever an
    // earlier test left in them. The settings come last, once RegisterAll has put the content in
    // place.
    void SetUp() override {
        HeadlessWorld::SetUp();
        Orbisk::Statics::DataBase::Reset();
        Orbisk::Core::User::Reset();
        Script::Cache::AppCache::Reset();
        Script::Helper::ETCHelper::ResetLaunchValues();
        Script::GlobalEvent::Release();
        Script::GlobalEvent::Initialize();
        GameManager::ResetForTests();
        Script::LevelViewHooks::ResetForTests();
        content::RegisterAll();
        settings = engine::Resources::Load<Script::GameSettings>("Settings/GameSettings");
        ASSERT_NE(settings, nullptr);
    }
    // The statics are cleared while the world still stands; HeadlessWorld comes up first and goes
    // down last.
    void TearDown() override {
        GameManager::ResetForTests();
        Script::LevelViewHooks::ResetForTests();
        Script::GlobalEvent::Release();
        Script::Cache::AppCache::Reset();
        Orbisk::Core::User::Reset();
        Orbisk::Statics::DataBase::Reset();
        HeadlessWorld::TearDown();
    }
    std::shared_ptr<Script::GameSettings> settings;
};

TEST_F(LevelPlayContentTest, EveryDrawingSpaceTheSettingsNameIsItsPensRenderer) {
    // Pen types 0 to 12 make 13 spaces, and the settings and the registered paths must agree on
    // that number.
    ASSERT_EQ(settings->drawingSpaceList.size(), 13u);
    EXPECT_EQ(content::DrawingSpacePaths().size(), 13u);
    const int layer = engine::Layers::NameToLayer("DrawingSpace");
    ASSERT_GE(layer, 0);
    auto* map = Object::Create("Map")->AddComponent<Script::Map>();
    for (int type = 0; type <= 12; ++type) {
        SCOPED_TRACE(type);
        Script::ObjectTemplate t = settings->GetDrawingSpace(static_cast<Script::DrawingPenType>(type));
        Object* o = t.Instantiate();
        ASSERT_NE(o, nullptr);
        auto* space = o->GetComponent<Script::DrawingSpace>();
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(static_cast<int>(space->PenType()), type);
        space->Initialize(map, 1);
        // At scale 1 the area is 774 pixels for 6 world units, which is 129 pixels per unit.
        EXPECT_EQ(space->drawingSpaceWidth, 774);
        EXPECT_EQ(space->drawingSpaceHeight, 774);
        EXPECT_FLOAT_EQ(space->WorldWidth(), 6);
        EXPECT_FLOAT_EQ(space->WorldHeight(), 6);
        ASSERT_TRUE(space->brushImage && space->decoImage && space->outlineImage);
        // The trace ray hits the space's plane, in the map's plane, across the whole area.
        engine::RaycastHit hit;
        // An area of 6 by 6 centred on the origin ends at 3, so 2.9 and -2.9 lie 0.1 inside a
        // corner. A collider only slightly too small would be missed here.
        ASSERT_TRUE(engine::Physics::Raycast({{2.9f, -2.9f, -10}, {0, 0, 1}}, hit, 100,
                                             engine::Layers::GetMask({"DrawingSpace"})));
        EXPECT_NEAR(hit.point.z, 0, 1e-5);
        EXPECT_EQ(hit.gameObject()->layer, layer);
        // Removed at once, so that the next type's ray can only meet its own space.
        Object::DestroyImmediate(o);
    }
}

// On an arc the rake sweeps its outer tine round the edge's start; the guide the player follows
// lies on that tine's circle: the drawing space's pixels per world unit are the guide's.
TEST_F(LevelPlayContentTest, TheArcGuideLiesOnTheRakesOuterTine) {
    Object* penObject = Script::ObjectTemplate("Pens/RakePen").Instantiate();
    ASSERT_NE(penObject, nullptr);
    auto* rake = penObject->GetComponent<Script::RakePen>();
    ASSERT_NE(rake, nullptr);
    rake->Initialize();
    Object* spaceObject = settings->GetDrawingSpace(Script::DrawingPenType::Rake).Instantiate();
    ASSERT_NE(spaceObject, nullptr);
    auto* space = spaceObject->GetComponent<Script::DrawingSpace>();
    auto* map = Object::Create("Map")->AddComponent<Script::Map>();
    // The space gets the same brushScaleFactor as the guide further down; with two different
    // factors the guide's radius and the tine's reach could not agree.
    space->Initialize(map, settings->brushScaleFactor);
    space->UpdatePenResource(rake);
    // The outer tine's reach in the space's pixels, as the renderer steps it from the stamp.
    const float reachPixels = rake->CalculateBrushScale(0) * settings->brushScaleFactor *
                              rake->DistancePixel() * static_cast<float>(rake->RakeCount() - 1);
    // A rake of n tines has n - 1 gaps, so with 5 tines the outer one lies four steps out. A
    // single tine would give a reach of 0, and the comparison of circles would prove little.
    ASSERT_GT(reachPixels, 0);

    auto* curve = Object::Create("Curve")->AddComponent<Script::SplineCurve>();
    curve->type = Script::SplineCurve::Type::Linear;
    // Both points lie off the origin, so a guide laid round the origin instead of the edge's start
    // would fail.
    curve->points = {{0.5f, -0.25f, 0}, {1, 0, 0}};
    Script::Map::Edge arc;
    // Point numbers count from 1: this edge runs from the first curve point to the second.
    arc.StartPointNumber = 1;
    arc.EndPointNumber = 2;
    arc.UseRotate = true;
    arc.StartAngle = 0;
    arc.EndAngle = 0;
    arc.Initialize(curve);

    auto guidePrefab = engine::Resources::Load<engine::Prefab>("Guide/PathDrawer");
    ASSERT_TRUE(guidePrefab);
    auto* guide = Object::Instantiate(guidePrefab.get())->GetComponent<Script::PathDrawer>();
    ASSERT_NE(guide, nullptr);
    guide->Initialize(128, 0.5f, 0.8f, engine::Color::black());
    // The reach goes in as pixels and the guide places its points in world units. The loop below
    // takes them back to pixels through the space's own conversion.
    guide->SetPathPoint_ForRotate(arc, rake->DistanceFromStartPoint() * settings->brushScaleFactor);
    ASSERT_TRUE(guide->pathPointList && !guide->pathPointList->empty());
    const engine::Vector3 centre = arc.Evaluate(0);
    const engine::Vector2 centrePixel = space->WorldToPixel(centre.x, centre.y);
    for (const Script::PathPoint& point : *guide->pathPointList) {
        const engine::Vector3 at = point.Path->transform()->position();
        // With half a pixel of tolerance, a guide that used another number of pixels per unit
        // would land on a visibly larger or smaller circle and fail.
        EXPECT_NEAR((space->WorldToPixel(at.x, at.y) - centrePixel).magnitude(), reachPixels, 0.5f);
    }
}

TEST_F(LevelPlayContentTest, TheNotebookHasHoldersSlotsAndOpens) {
    Script::ObjectTemplate t("Envs/EnvNote");
    Object* o = t.Instantiate();
    ASSERT_NE(o, nullptr);
    auto* note = o->GetComponent<Script::EnvNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->IsBlack());
    ASSERT_EQ(note->holderList.size(), 3u);
    ASSERT_EQ(note->penPosList.size(), 3u);
    // The argument counts from 1, so 2 shows holderList[1].
    note->SetPenHolder(2);
    EXPECT_TRUE(note->holderList[1]->activeSelf());
    EXPECT_FALSE(note->holderList[0]->activeSelf());
    Object* cover = o->transform()->Find("Cover")->gameObject();
    // The cover is seen active first, so that its absence after the 60 steps is due to the
    // opening.
    EXPECT_TRUE(cover->activeSelf());
    note->SetTriggerOpen(false);
    Step(60);
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(LevelPlayContentTest, EveryPenCanBePickedOnThePenLayer) {
    const int layer = engine::Layers::NameToLayer("Pen");
    ASSERT_GE(layer, 0);
    for (const char* pen : {"Pens/GlitterPen", "Pens/NeonPen", "Pens/RakePen", "Pens/BrushPen"}) {
        SCOPED_TRACE(pen);
        Object* o = Script::ObjectTemplate(pen).Instantiate();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer, layer);
        // The ray passes 0.6 above the pen's origin (-4 + 0.6 = -3.4), the same offset at which
        // the played level taps its pen.
        o->transform()->SetPosition({1, -4, 0});
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({{1, -3.4f, -10}, {0, 0, 1}}, hit, 100,
                                             engine::Layers::GetMask({"Pen"})));
        EXPECT_EQ(hit.gameObject(), o);
        // The next pen is put on the same spot, where this one would still stand in its ray.
        Object::DestroyImmediate(o);
    }
}

// The level-play part of the game scene under a camera like the director's level pose.
class PlayedLevelTest : public LevelPlayContentTest {
  protected:
    static constexpr double kDt = 1.0 / 60;
    void SetUp() override {
        LevelPlayContentTest::SetUp();
        engine::Screen::SetResolution(540, 960);
        engine::UIModule::Install();
        engine::AudioModule::Install();
        Script::Cache::AppCache::LoadFromFile();
        Orbisk::Core::User::Init();
        GameManager::FIRST_DRAWING_GUIDE = false;
        Object* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        // This is half the view's height: 12.8 units over 960 pixels give 75 pixels per unit, so
        // the 540 pixels of width show 7.2 units and the 6 unit drawing area fits.
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = engine::Color(0.93f, 0.9f, 0.84f, 1);
        Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Object* ui = engine::UIBuilder::OverlayCanvas("GameUI", 0);
        Object* world = Object::Create("World");
        gm = content::BuildLevelPlay(world->transform(), ui->transform(), settings);
        ASSERT_NE(gm, nullptr);
        Step(1, kDt);
    }
    engine::Vector2 ScreenOf(Vector3 w) const {
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    // Reads the last rendered frame at a world point. Screen y grows upwards while the buffer
    // starts with the top row, hence the flip: the world origin is at screen (270, 480), which is
    // row 479 and byte (479 * 540 + 270) * 4. The size is written out, so this holds only at the
    // resolution SetUp chooses and for points in view.
    engine::Color32 Pixel(Vector3 w) const {
        const engine::Vector2 s = ScreenOf(w);
        const int x = static_cast<int>(s.x), y = 960 - 1 - static_cast<int>(s.y);
        const auto& fb = engine::Screen::frameBuffer();
        const size_t i = (static_cast<size_t>(y) * 540 + x) * 4;
        return {fb[i], fb[i + 1], fb[i + 2], fb[i + 3]};
    }
    // Does nothing unless the environment variable names a directory, which must already exist
    // because the stream does not create it.
    void Capture(const std::string& name) {
        const char* dir = std::getenv("DRAWGAME_CAPTURE_DIR");
        if (!dir) return;
        auto shot = engine::RenderModule::CaptureScreenshotAsTexture();
        std::ofstream out(std::string(dir) + "/" + name + ".png", std::ios::binary);
        const std::string png = shot->EncodeToPNG();
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
    }
    // Tests the condition before each frame and once more at the end, so a condition that already
    // holds costs no frame, and the callback must be free of side effects. The default limit of
    // 2000 frames is about 33 seconds of game time.
    bool StepUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) Step(1, kDt);
        return done();
    }
    GameManager* gm = nullptr;
};

TEST_F(PlayedLevelTest, AShippedLevelIsPlayedWithAFingerFromThePickToTheFinish) {
    ASSERT_TRUE(gm->Initialize(1, 1));
    gm->Play();
    ASSERT_TRUE(StepUntil([&] { return gm->currentState == State::SelectPen && gm->firstPenList; }));
    Step(60, kDt);
    Capture("level_1_pick");
    // Each offered pen's card shows what it draws.
    for (size_t k = 0; k < gm->firstPenList->size(); ++k)
        EXPECT_TRUE(gm->penPreviewList[k]->preview->sprite) << k;
    // Tap the pen in the second slot (the notebook lays them out right to left).
    ASSERT_GE(gm->firstPenList->size(), 2u);
    Script::DefaultPen* picked = (*gm->firstPenList)[1];
    auto input = std::make_shared<engine::ScriptedInput>();
    input->Tap(0, ScreenOf(picked->transform()->position() + Vector3(0, 0.6f, 0)));
    engine::Input::AddSource(input);
    ASSERT_TRUE(StepUntil([&] { return gm->currentState == State::Drawing && gm->IsWaitingForStroke(); }));
    EXPECT_EQ(gm->selectedPen.get(), picked);
    Capture("level_1_ready");

    // Trace every player edge: the finger follows the edge a little faster than the pen needs.
    const auto& edges = gm->Map()->EdgeList();
    // Edges below preDrawingCount are not the player's to trace, so the strokes start at this
    // index.
    const int first = gm->Map()->preDrawingCount;
    for (int i = first; i < static_cast<int>(edges.size()); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(StepUntil([&] { return gm->IsWaitingForStroke(); })) << "edge " << i;
        const Script::Map::Edge& e = edges[i];
        auto drag = std::make_shared<engine::ScriptedInput>();
        // Each move advances 0.045, but the count is worked out from 0.04 plus 4 spare moves, so
        // the finger surely arrives. For a length of 2 that is 54 moves; the target is capped at
        // 2.05 from move 46 on, and the finger then rests just past the end.
        const int steps = std::max(2, static_cast<int>(e.Length() / 0.04f) + 4);
        drag->TouchDown(0, ScreenOf(e.Evaluate(0)));
        for (int k = 1; k <= steps; ++k)
            drag->Wait().TouchMove(0, ScreenOf(e.Travel(std::min(e.Length() + 0.05f, k * 0.045f))));
        drag->Wait().TouchUp(0, ScreenOf(e.Evaluate(1)));
        engine::Input::AddSource(drag);
        // One frame for the touch down, one for each move and one for the release.
        Step(steps + 2, kDt);
        // By now the first player edge is complete, so its paint can be compared with a corner of
        // the page that no stroke should have reached.
        if (i == first + 1) {
            Capture("level_1_second_edge");
            // The first player edge is painted: its middle differs from the bare page.
            EXPECT_NE(Pixel(edges[first].Evaluate(0.5f)), Pixel({-2.9f, 2.9f, 0}));
        }
        // After the last edge the finish button may appear instead of the stroke simply ending, so
        // either one lets the loop go on.
        ASSERT_TRUE(
            StepUntil([&] { return !gm->isDrawing || gm->btnTapToFinish->gameObject()->activeSelf(); }, 200));
    }
    // Every stroke has to count as perfect, which the three stars expected at the end go with.
    EXPECT_EQ(gm->perfectCount, gm->perfectMaxCount);
    ASSERT_TRUE(StepUntil([&] { return gm->btnTapToFinish->gameObject()->activeSelf(); }, 300));
    Step(30, kDt);
    Capture("level_1_finished");
    // The button is pressed directly, not through a scripted touch, so its place on screen is not
    // tested here.
    gm->btnTapToFinish->Press();
    ASSERT_TRUE(StepUntil([&] { return gm->currentState == State::Finish; }, 600));
    EXPECT_DOUBLE_EQ(gm->StarCount(), 3);
    EXPECT_EQ(Orbisk::Core::User::Stage(), 1);
}

}  // namespace
