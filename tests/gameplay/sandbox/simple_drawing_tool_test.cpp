// Free-drawing canvas: stamping, strokes, undo, clear, touch input and saving.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "gameplay/sandbox/draw_repository.h"
#include "gameplay/sandbox/simple_drawing_tool.h"
#include "support/headless_world.h"

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using SimpleDrawCanvas::Presentation::SimpleDrawingTool;

namespace {

// The width and height differ so that a swap of the axes shows up in the pictures and in the
// aspect value.
constexpr int kW = 8;
constexpr int kH = 6;

class SandboxCanvasTest : public testing_support::HeadlessWorld {
  protected:
    // Leaves the drawing object inactive, so a test can still change the brush size, background or
    // threshold before Activate creates the textures.
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Input::Install();
        Object* canvasObject = Object::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The tests ask for world corners without running a frame first, so the root rectangle is
        // brought up to date here by hand.
        canvasObject->GetComponent<engine::Canvas>()->UpdateRootRect();
        object = Object::CreateWith<RectTransform>("Draw", canvasObject->transform());
        object->SetActive(false);
        rect = static_cast<RectTransform*>(object->transform());
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({kW, kH});
        rect->SetAnchoredPosition({0, 0});
        image = object->AddComponent<engine::RawImage>();
        tool = object->AddComponent<SimpleDrawingTool>();
    }

    void Activate() { object->SetActive(true); }

    // Screen point at the centre of rectangle pixel (col, row), row 0 at the top.
    Vector2 At(int col, int row) const {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Vector3 ll = corners[0];
        return {ll.x + col + 0.5f, ll.y + (kH - 1 - row) + 0.5f};
    }

    Color Pixel(int col, int row) const { return tool->GetCurrentBuffer()->GetPixel(col, row); }

    // The picture as text: '.' background, 'k' black, 'r' red, 'b' blue, '?' other.
    std::string Picture() const {
        std::string out;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                engine::Color32 c = tool->GetCurrentBuffer()->GetPixel32(x, y);
                // Colours must match exactly. A blended edge pixel stays '?', so soft or misplaced
                // stamps make the comparison fail instead of passing as a near match.
                char ch = '?';
                if (c.r == 255 && c.g == 255 && c.b == 255)
                    ch = '.';
                else if (c.r == 0 && c.g == 0 && c.b == 0)
                    ch = 'k';
                else if (c.r == 255 && c.g == 0 && c.b == 0)
                    ch = 'r';
                else if (c.r == 0 && c.g == 0 && c.b == 255)
                    ch = 'b';
                out += ch;
            }
            out += '\n';
        }
        return out;
    }

    // One complete stroke of a single segment. Identical end points would record nothing.
    void Stroke(Vector2 from, Vector2 to) {
        tool->StartDraw(from);
        tool->MoveDraw(to);
        tool->EndDraw();
    }

    Object* object = nullptr;
    RectTransform* rect = nullptr;
    engine::RawImage* image = nullptr;
    SimpleDrawingTool* tool = nullptr;
};

const std::string kBlank =
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";

TEST_F(SandboxCanvasTest, CreationMakesBlankTexturesShownInTheImage) {
    Activate();
    ASSERT_NE(tool->GetCurrentBuffer(), nullptr);
    EXPECT_EQ(tool->GetCurrentBuffer()->width(), kW);
    EXPECT_EQ(tool->GetCurrentBuffer()->height(), kH);
    EXPECT_EQ(image->texture(), tool->GetCurrentBuffer());
    EXPECT_EQ(Picture(), kBlank);
    // The brush starts at size 1, so the size value sent to the material is the full height, 6 /
    // 1, and the aspect is 8 / 6.
    EXPECT_FLOAT_EQ(tool->material()->GetFloat("_Aspect"), float(kW) / kH);
    EXPECT_FLOAT_EQ(tool->material()->GetFloat("_BrashSize"), float(kH));
}

TEST_F(SandboxCanvasTest, StrokeStampsEveryPixelAlongTheSegment) {
    Activate();
    Stroke(At(1, 2), At(5, 2));
    EXPECT_EQ(Picture(),
              "........\n"
              "........\n"
              ".kkkkk..\n"
              "........\n"
              "........\n"
              "........\n");
    ASSERT_EQ(tool->drawCommands().size(), 1u);
    // One move after the start makes one segment, however many stamps are needed to cover it.
    EXPECT_EQ(tool->drawCommands()[0].Segments().size(), 1u);
    EXPECT_EQ(image->texture(), tool->GetCurrentBuffer());
}

TEST_F(SandboxCanvasTest, StampsStepFromTheEndBackByTheThreshold) {
    struct Case {
        float threshold;
        const char* row;
    };
    // Segment from column 1 to column 5: stamps at s = 0, t, 2t... measured from the end.
    // A tiny positive threshold stalls a float step at the segment's length: bounded, and fills.
    for (const Case& c :
         {Case{2, ".k.k.k.."}, Case{3, "..k..k.."}, Case{0, ".kkkkk.."}, Case{1e-7f, ".kkkkk.."}}) {
        SCOPED_TRACE(c.threshold);
        tool->_distanceThreshold = c.threshold;
        // The first case activates the tool with its threshold already set; the later ones change
        // it on a live tool. Clear then removes the previous row so the cases do not add up.
        if (!object->activeSelf()) Activate();
        tool->Clear();
        Stroke(At(1, 2), At(5, 2));
        // A row of the picture takes kW + 1 characters with its newline, so row 2 begins at
        // character 18.
        EXPECT_EQ(Picture().substr(2 * (kW + 1), kW), c.row);
    }
}

TEST_F(SandboxCanvasTest, DestructionReleasesTheTextures) {
    Activate();
    // The Ref does not keep the texture alive: it turns false once the texture is gone, which is
    // how the release can be observed after the frame that completes the destruction.
    engine::Ref<engine::RenderTexture> buffer = tool->GetCurrentBuffer();
    Object::Destroy(object);
    Step();
    EXPECT_FALSE(buffer);
}

TEST_F(SandboxCanvasTest, BrushSizeAndTextureShapeTheStamp) {
    tool->Config.BrushSize = 2;
    Activate();
    // A 2x2 brush whose right column is transparent: only its left half marks.
    engine::Texture brush(2, 2);
    // Point filtering keeps the border between the opaque and the transparent column sharp.
    // Smoothed sampling would blend the two, and the marked pixels could miss the exact red the
    // picture asks for.
    brush.filterMode = engine::FilterMode::Point;
    brush.Fill({255, 255, 255, 255});
    brush.SetPixel32(1, 0, {0, 0, 0, 0});
    brush.SetPixel32(1, 1, {0, 0, 0, 0});
    brush.Apply();
    tool->SetBrush(&brush);
    tool->SetColor({1, 0, 0, 1});
    // Stamp centre on the corner shared by pixels (3,2), (4,2), (3,3), (4,3).
    const Vector2 corner = At(3, 2) + Vector2{0.5f, -0.5f};
    tool->StartDraw(corner);
    tool->MoveDraw(corner);  // same position: nothing
    // A movement of 0.01 is enough to make a segment, and it is short enough not to shift the
    // stamp onto other pixels.
    tool->MoveDraw(corner + Vector2{0.01f, 0});
    tool->EndDraw();
    EXPECT_EQ(Picture(),
              "........\n"
              "........\n"
              "...r....\n"
              "...r....\n"
              "........\n"
              "........\n");
}

TEST_F(SandboxCanvasTest, TapAndRepeatedPositionAddNothing) {
    Activate();
    Stroke(At(1, 1), At(2, 1));
    tool->StartDraw(At(4, 4));
    tool->MoveDraw(At(4, 4));  // same as the start
    tool->EndDraw();
    EXPECT_EQ(tool->drawCommands().size(), 1u);
    EXPECT_EQ(Picture(),
              "........\n"
              ".kk.....\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n");
    // The tap left no stroke, so undo removes the one before it.
    tool->Undo();
    EXPECT_TRUE(tool->drawCommands().empty());
    EXPECT_EQ(Picture(), kBlank);
}

TEST_F(SandboxCanvasTest, BeginOutsideStartsNothing) {
    Activate();
    tool->StartDraw(At(-3, 2));
    EXPECT_FALSE(tool->isDrawing());
    // Moving into the rectangle later does not begin a stroke: the decision is made in StartDraw,
    // and MoveDraw and EndDraw do nothing without it.
    tool->MoveDraw(At(3, 2));
    tool->EndDraw();
    EXPECT_TRUE(tool->drawCommands().empty());
    EXPECT_EQ(Picture(), kBlank);
}

TEST_F(SandboxCanvasTest, UndoReplaysEachStrokeWithItsOwnBrush) {
    Activate();
    tool->SetColor({1, 0, 0, 1});
    Stroke(At(0, 0), At(3, 0));
    tool->SetColor({0, 0, 1, 1});
    tool->SetBrushSize(2);
    // The offset puts the size 2 stamps on pixel corners. The centre runs from 1 to 3 units right
    // of the left edge, so with one unit to either side the stroke fills columns 0 to 3 of rows 3
    // and 4.
    Stroke(At(0, 3) + Vector2{0.5f, -0.5f}, At(2, 3) + Vector2{0.5f, -0.5f});
    tool->SetColor({0, 0, 0, 1});
    tool->SetBrushSize(1);
    Stroke(At(6, 5), At(7, 5));
    const std::string beforeLast =
        "rrrr....\n"
        "........\n"
        "........\n"
        "bbbb....\n"
        "bbbb....\n"
        "........\n";
    // Undo rebuilds the picture from the remaining strokes. The red stroke of size 1 and the blue
    // one of size 2 must come back as they were drawn, although the current brush is now black.
    tool->Undo();
    EXPECT_EQ(Picture(), beforeLast);
    EXPECT_EQ(tool->drawCommands().size(), 2u);
    // Drawing continues with the current brush, not the last replayed one.
    EXPECT_FLOAT_EQ(tool->material()->GetFloat("_BrashSize"), float(kH));
    EXPECT_EQ(tool->material()->color(), (Color{0, 0, 0, 1}));
    tool->Undo();
    tool->Undo();
    EXPECT_EQ(Picture(), kBlank);
    tool->Undo();  // none left: nothing
    EXPECT_EQ(Picture(), kBlank);
}

TEST_F(SandboxCanvasTest, ClearForgetsStrokesAndUsesTheBackground) {
    // Set before activation, since the background is used when the first buffer is filled. Clear
    // must return to this colour and not to white.
    tool->_backgroundColor = {0, 0, 1, 1};
    Activate();
    EXPECT_EQ(Pixel(0, 0), (Color{0, 0, 1, 1}));
    Stroke(At(1, 1), At(4, 1));
    tool->Clear();
    EXPECT_TRUE(tool->drawCommands().empty());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(Pixel(x, y), (Color{0, 0, 1, 1})) << x << "," << y;
    // Clear has dropped the stroke list as well as the pixels, so an undo afterwards cannot bring
    // the stroke back.
    tool->Undo();
    EXPECT_EQ(Pixel(1, 1), (Color{0, 0, 1, 1}));
}

TEST_F(SandboxCanvasTest, FirstTouchDrivesTheStroke) {
    Activate();
    auto script = std::make_shared<engine::ScriptedInput>();
    // The waits put the events in separate frames, as a touch reports one position per frame. The
    // script takes four frames and Step(6) leaves some to spare.
    script->TouchDown(0, At(1, 4))
        .Wait()
        .TouchMove(0, At(3, 4))
        .Wait()
        .TouchMove(0, At(3, 5))
        .Wait()
        .TouchUp(0, At(3, 5));
    engine::Input::AddSource(script);
    Step(6);
    EXPECT_FALSE(tool->isDrawing());
    ASSERT_EQ(tool->drawCommands().size(), 1u);
    // Two moves make two segments of one stroke. Lifting the finger at the last position adds no
    // third segment.
    EXPECT_EQ(tool->drawCommands()[0].Segments().size(), 2u);
    EXPECT_EQ(Picture(),
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              ".kkk....\n"
              "...k....\n");
}

TEST_F(SandboxCanvasTest, SaveWritesAnRgbPngNextToTheDataFolder) {
    Activate();
    tool->SetColor({1, 0, 0, 1});
    Stroke(At(0, 0), At(1, 0));
    // The repository is given the "data" folder but writes canvas.png in its parent, so the file
    // is looked for directly under dataDir.
    const std::string folder = engine::Files::Join(dataDir, "data");
    ASSERT_TRUE(engine::Files::EnsureDirectory(folder));
    SimpleDrawCanvas::Infrastructure::DrawRepository repo(folder);
    // An older file is already in place, so the save must replace it and not merely create a new
    // one.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir + "/canvas.png", "old"));
    ASSERT_TRUE(repo.Save(tool->GetCurrentBuffer()));
    auto bytes = engine::Files::ReadAll(dataDir + "/canvas.png");
    ASSERT_TRUE(bytes.has_value());
    engine::Texture read(1, 1, engine::TextureFormat::RGB24);
    ASSERT_TRUE(read.LoadImage(*bytes));
    EXPECT_EQ(read.format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(read.width(), kW);
    EXPECT_EQ(read.height(), kH);
    // The stroke is in the top row. An image written upside down would have white here, with green
    // at 255, so the red and green checks cover orientation as well as colour.
    EXPECT_EQ(read.GetPixel32(0, 0).r, 255);
    EXPECT_EQ(read.GetPixel32(0, 0).g, 0);
    EXPECT_EQ(read.GetPixel32(5, 5).g, 255);
}

TEST_F(SandboxCanvasTest, SaveFailureIsAnError) {
    Activate();
    // The parent of this folder does not exist either. Save is expected to return false and log an
    // error, without creating the directory for canvas.png.
    SimpleDrawCanvas::Infrastructure::DrawRepository repo(dataDir + "/missing/deeper");
    EXPECT_FALSE(repo.Save(tool->GetCurrentBuffer()));
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/missing/canvas.png"));
    const auto errors = log->Messages(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("canvas save failed"), std::string::npos);
}

}  // namespace

namespace {

using SandboxCameraCanvasTest = testing_support::HeadlessWorld;

// Under a camera canvas the screen points go through the canvas camera.
TEST_F(SandboxCameraCanvasTest, MapsThroughItsCamera) {
    Object* camObject = Object::Create("Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camObject->transform()->SetLocalPosition({0, 0, -10});
    Object* canvasObject = Object::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // The render mode and the camera have to be set first, because the root rectangle, and with it
    // the corners read below, depends on them.
    canvas->UpdateRootRect();
    Object* object = Object::CreateWith<RectTransform>("Draw", canvasObject->transform());
    object->SetActive(false);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetSizeDelta({8, 6});
    auto* tool = object->AddComponent<SimpleDrawingTool>();
    object->SetActive(true);
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Centre of the rectangle's pixel (2, 1), row 0 at the top, as a world point.
    const Vector3 right = (corners[3] - corners[0]) / 8.0f, up = (corners[1] - corners[0]) / 6.0f;
    auto screenAt = [&](float col, float row) {
        return engine::RectTransformUtility::WorldToScreenPoint(
            camera, corners[0] + right * (col + 0.5f) + up * (6 - 1 - row + 0.5f));
    };
    tool->StartDraw(screenAt(2, 1));
    // If the tool took the screen point for a world position, the start could fall outside the
    // rectangle. Stopping here tells such a mapping error apart from a wrong stamp.
    ASSERT_TRUE(tool->isDrawing());
    tool->MoveDraw(screenAt(3, 1));
    tool->EndDraw();
    const engine::RenderTexture* buffer = tool->GetCurrentBuffer();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // The default ink is black on white, so green alone separates marked from blank
            // pixels: 0 in columns 2 and 3 of row 1, 255 elsewhere.
            const bool inked = y == 1 && (x == 2 || x == 3);
            EXPECT_EQ(buffer->GetPixel32(x, y).g, inked ? 0 : 255) << x << "," << y;
        }
}

}  // namespace
