#pragma once
// `DrawController`: wires the free-drawing canvas's buttons and size slider to the tool, and
// saves the picture through its repository.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "gameplay/sandbox/i_draw_repository.h"
#include "gameplay/sandbox/simple_drawing_tool.h"

namespace SimpleDrawCanvas::Application {

// The brush-size value and its change event (the UI toolkit has no slider widget).
struct SizeSlider {
    float value = 1;
    engine::UIEvent<float> onValueChanged;
    void SetValue(float v) {
        value = v;
        onValueChanged.Invoke(v);
    }
};

class DrawController : public engine::Behaviour {
  public:
    DrawController();

    engine::Ref<Presentation::SimpleDrawingTool> _drawCanvas;
    SizeSlider* _slider = nullptr;
    engine::Ref<engine::Text> _sliderText;
    // Each brush button shows its brush in a child raw image.
    engine::Ref<engine::Button> _brushButton1, _brushButton2, _brushButton3;
    // Colour buttons: their image colour is the colour.
    engine::Ref<engine::Button> _brackButton, _redButton, _greenButton, _blueButton;
    engine::Ref<engine::Button> _saveButton, _undoButton, _clearButton;
    std::unique_ptr<Domain::IDrawRepository> _drawRepository;

  protected:
    void Start() override;

  private:
    void ApplySize(float value);
};

}  // namespace SimpleDrawCanvas::Application
