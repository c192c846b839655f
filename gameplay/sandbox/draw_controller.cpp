/*
 * Connects the canvas screen's widgets to the drawing tool once, in Start. The slider, brush and
 * colour handlers write into the tool's Config and pass it to ApplyConfig, so both the material
 * and strokes begun later use the new value. Save, undo and clear go straight to the repository or
 * the tool. A missing widget gets no listener.
 */
#include "gameplay/sandbox/draw_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/ui/raw_image.h"
#include "gameplay/sandbox/draw_repository.h"

namespace SimpleDrawCanvas::Application {

DrawController::DrawController() : _drawRepository(std::make_unique<Infrastructure::DrawRepository>()) {}

void DrawController::ApplySize(float value) {
    if (!_drawCanvas) return;
    _drawCanvas->Config.BrushSize = value;
    _drawCanvas->ApplyConfig(_drawCanvas->Config);
    if (_sliderText) {
        // 2.25 becomes 22.5, rounds to 23 and shows as 2.3; formatting 2.25 directly could show
        // 2.2.
        char text[32];
        // One decimal, halves rounded away from zero.
        std::snprintf(text, sizeof text, "%.1f", std::round(value * 10) / 10);
        _sliderText->SetText(text);
    }
}

void DrawController::Start() {
    if (_slider) {
        // Applied once by hand because the listener hears later changes only; the brush size and
        // label thus match the slider from the start.
        ApplySize(_slider->value);
        _slider->onValueChanged.AddListener([this](float v) { ApplySize(v); });
    }
    for (engine::Button* b : {_brushButton1.get(), _brushButton2.get(), _brushButton3.get()}) {
        if (!b) continue;
        b->onClick.AddListener([this, ref = engine::Ref<engine::Button>(b)] {
            if (!_drawCanvas || !ref) return;
            engine::RawImage* image = nullptr;
            // A RawImage on the button's own object is passed over, and the first one on another
            // object supplies the brush.
            for (engine::RawImage* r : ref->gameObject()->GetComponentsInChildren<engine::RawImage>())
                if (r->gameObject() != ref->gameObject()) {
                    image = r;
                    break;
                }
            _drawCanvas->Config.Brush = image ? image->texture() : nullptr;
            _drawCanvas->ApplyConfig(_drawCanvas->Config);
        });
    }
    for (engine::Button* b : {_brackButton.get(), _redButton.get(), _greenButton.get(), _blueButton.get()}) {
        if (!b) continue;
        b->onClick.AddListener([this, ref = engine::Ref<engine::Button>(b)] {
            if (!_drawCanvas || !ref) return;
            // The target graphic is preferred; without it a Graphic on the button's own object
            // gives the colour, and with neither the click changes nothing.
            engine::Graphic* g = ref->targetGraphic ? ref->targetGraphic.get()
                                                    : ref->gameObject()->GetComponent<engine::Graphic>();
            if (!g) return;
            _drawCanvas->Config.Color = g->color();
            _drawCanvas->ApplyConfig(_drawCanvas->Config);
        });
    }
    if (_saveButton)
        _saveButton->onClick.AddListener([this] {
            if (_drawCanvas && _drawRepository) _drawRepository->Save(_drawCanvas->GetCurrentBuffer());
        });
    if (_undoButton)
        _undoButton->onClick.AddListener([this] {
            if (_drawCanvas) _drawCanvas->Undo();
        });
    if (_clearButton)
        _clearButton->onClick.AddListener([this] {
            if (_drawCanvas) _drawCanvas->Clear();
        });
}

}  // namespace SimpleDrawCanvas::Application
