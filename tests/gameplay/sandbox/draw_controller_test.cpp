// Free-drawing controller: slider, brush and colour buttons, save, undo and clear wiring.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/sandbox/draw_controller.h"
#include "gameplay/sandbox/draw_repository.h"
#include "support/headless_world.h"

using engine::Button;
using engine::Color;
using engine::Object;
using engine::RectTransform;
using SimpleDrawCanvas::Application::DrawController;
using SimpleDrawCanvas::Application::SizeSlider;
using SimpleDrawCanvas::Presentation::SimpleDrawingTool;

namespace {

// Stands in for the real storage: it writes nothing, reports success and remembers the last
// texture and the number of calls. The texture pointer is not owned and is meant for comparing
// identity.
class RecordingRepository : public SimpleDrawCanvas::Domain::IDrawRepository {
  public:
    bool Save(engine::RenderTexture* texture) override {
        saved = texture;
        ++saves;
        return true;
    }
    engine::RenderTexture* saved = nullptr;
    int saves = 0;
};

class SandboxControllerTest : public testing_support::HeadlessWorld {
  protected:
    // Builds the canvas, the drawing tool and the controller, but runs no frame. Tests assign
    // their buttons or the slider value first and then call Step, because the controller hooks up
    // what it finds in its fields at that point.
    void SetUp() override {
        HeadlessWorld::SetUp();
        canvas = Object::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Object* drawObject = Object::CreateWith<RectTransform>("Draw", canvas->transform());
        // The object stays inactive while its size and image are set, so the tool starts up with
        // the 10 by 4 rectangle already in place.
        drawObject->SetActive(false);
        static_cast<RectTransform*>(drawObject->transform())->SetSizeDelta({10, 4});
        drawObject->AddComponent<engine::RawImage>();
        tool = drawObject->AddComponent<SimpleDrawingTool>();
        drawObject->SetActive(true);

        Object* c = Object::CreateWith<RectTransform>("Controller", canvas->transform());
        controller = c->AddComponent<DrawController>();
        controller->_drawCanvas = tool;
        controller->_slider = &slider;
        text =
            Object::CreateWith<RectTransform>("SizeText", canvas->transform())->AddComponent<engine::Text>();
        controller->_sliderText = text;
        auto repo = std::make_unique<RecordingRepository>();
        // The raw pointer has to be taken before the move, since the controller owns the
        // repository afterwards and the local unique_ptr is empty.
        repository = repo.get();
        controller->_drawRepository = std::move(repo);
    }

    // The colour goes on the button's own Image, which is where the controller reads it when a
    // colour button is pressed.
    Button* MakeButton(const std::string& name, Color color) {
        Object* o = Object::CreateWith<RectTransform>(name, canvas->transform());
        o->AddComponent<engine::Image>()->SetColor(color);
        return o->AddComponent<Button>();
    }

    Object* canvas = nullptr;
    SimpleDrawingTool* tool = nullptr;
    DrawController* controller = nullptr;
    engine::Text* text = nullptr;
    RecordingRepository* repository = nullptr;
    SizeSlider slider;
};

TEST_F(SandboxControllerTest, SliderSetsTheBrushSizeAndItsText) {
    // The value is written directly, without a change call, so it is the first frame that carries
    // it to the tool. SetValue further down takes effect at once, with no Step in between.
    slider.value = 2.25f;
    Step();
    EXPECT_FLOAT_EQ(tool->Config.BrushSize, 2.25f);
    // The material receives the rectangle's height divided by the brush size: 4 / 2.25 here, and 4
    // / 4 = 1 after the slider moves. A larger brush therefore gives a smaller number.
    EXPECT_FLOAT_EQ(tool->material()->GetFloat("_BrashSize"), 4 / 2.25f);
    // One decimal with halves rounded up. 2.25 is exact in binary, so rounding halves to even
    // would give "2.2" instead.
    EXPECT_EQ(text->text(), "2.3");
    slider.SetValue(4);
    EXPECT_FLOAT_EQ(tool->Config.BrushSize, 4);
    EXPECT_FLOAT_EQ(tool->material()->GetFloat("_BrashSize"), 1);
    EXPECT_EQ(text->text(), "4.0");
}

TEST_F(SandboxControllerTest, BrushAndColourButtonsChangeTheConfig) {
    Button* brush = MakeButton("Brush1", Color::white());
    auto brushTexture = std::make_shared<engine::Texture>(2, 2);
    Object* child = Object::CreateWith<RectTransform>("Icon", brush->transform());
    // A brush button supplies its texture through the RawImage on its child, not through its own
    // Image.
    child->AddComponent<engine::RawImage>()->SetTexture(brushTexture);
    Button* red = MakeButton("Red", {1, 0, 0, 1});
    controller->_brushButton1 = brush;
    controller->_redButton = red;
    Step();
    brush->Press();
    EXPECT_EQ(tool->Config.Brush, brushTexture.get());
    EXPECT_EQ(tool->material()->GetTexture("_BrashTex"), brushTexture.get());
    red->Press();
    EXPECT_EQ(tool->Config.Color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(tool->material()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(SandboxControllerTest, SaveUndoAndClearReachTheTool) {
    Button* save = MakeButton("Save", Color::white());
    Button* undo = MakeButton("Undo", Color::white());
    Button* clear = MakeButton("Clear", Color::white());
    controller->_saveButton = save;
    controller->_undoButton = undo;
    controller->_clearButton = clear;
    Step();
    save->Press();
    EXPECT_EQ(repository->saves, 1);
    // The repository must receive the very buffer the tool is drawing into, so the pointers are
    // compared and not the pixels.
    EXPECT_EQ(repository->saved, tool->GetCurrentBuffer());

    engine::Vector3 corners[4];
    static_cast<RectTransform*>(tool->transform())->GetWorldCorners(corners);
    // The start lies 1.5 units inside the lower left corner and the strokes run 2 units right,
    // which keeps them within the 10 by 4 rectangle. A start outside it would record no stroke and
    // leave undo nothing to remove.
    const engine::Vector2 a{corners[0].x + 1.5f, corners[0].y + 1.5f};
    for (int i = 0; i < 2; ++i) {
        tool->StartDraw(a);
        tool->MoveDraw(a + engine::Vector2{2, 0});
        tool->EndDraw();
    }
    undo->Press();
    EXPECT_EQ(tool->drawCommands().size(), 1u);
    clear->Press();
    EXPECT_TRUE(tool->drawCommands().empty());
}

}  // namespace
