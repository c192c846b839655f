/*
 * Turns touches on a UI rectangle into brush stamps. A touch opens a command, moves add segments
 * that are stamped at once, and the release stores the command so that undo can clear the canvas
 * and replay the rest. A stamp is a blit from _current into _prev followed by a swap, because the
 * fragment needs the old picture as its source. _current thus holds the newest picture, and
 * ShowCurrent must run after drawing to put it on the raw image. Brush settings reach the shader
 * through ApplyConfig, the position through Draw.
 */
#include "gameplay/sandbox/simple_drawing_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace SimpleDrawCanvas::Presentation {

using engine::Color;
using engine::Vector2;

namespace {

// Draws the tinted brush over the source picture at "_Pos" (0..1 of the rectangle, y up).
// The brush is "_BrashSize" times smaller than the rectangle's height.
Color StampFragment(const engine::FragmentInput& in) {
    static const int posId = engine::Material::PropertyToID("_Pos");
    static const int sizeId = engine::Material::PropertyToID("_BrashSize");
    static const int texId = engine::Material::PropertyToID("_BrashTex");
    static const int aspectId = engine::Material::PropertyToID("_Aspect");
    const engine::Material& m = *in.material;
    Color src = in.mainTexture ? engine::Shader::SampleTexture(in.mainTexture, in.uv) : Color{0, 0, 0, 0};
    const engine::Vector4 pos = m.GetVector(posId);
    const float scale = m.GetFloat(sizeId);
    // Width over height keeps the brush square in pixels. On an 800x400 rectangle with size 40,
    // aspect is 2 and scale 10: 20 pixels sideways is 0.025 * 2 * 10 = 0.5, and 20 pixels
    // vertically is 0.05 * 10 = 0.5.
    const float aspect = m.GetFloat(aspectId);
    // Brush coordinates: u right, v down, 0..1 across the brush.
    const float bu = (in.uv.x - pos.x) * aspect * scale + 0.5f;
    // uv.y runs down while "_Pos" runs up, hence the flip. With pos.y 0.5, scale 10 and uv.y 0.52,
    // bv is (0.48 - 0.5) * -10 + 0.5 = 0.7, below the brush centre.
    const float bv = ((1 - in.uv.y) - pos.y) * -scale + 0.5f;
    if (bu < 0 || bu >= 1 || bv < 0 || bv >= 1) return src;
    Color tint = m.color();
    const engine::Texture* brush = m.GetTexture(texId);
    if (brush) tint = tint * engine::Shader::SampleTexture(brush, {bu, bv});
    // Blending is done here because the shader is registered with Replace. Black at alpha 0.25
    // over opaque white gives 1 + (0 - 1) * 0.25 = 0.75 per channel and alpha 0.25 + 0.75 = 1.
    const float a = tint.a;
    return Color{src.r + (tint.r - src.r) * a, src.g + (tint.g - src.g) * a, src.b + (tint.b - src.b) * a,
                 a + src.a * (1 - a)};
}

}  // namespace

const char* const SimpleDrawingTool::kStampShaderName = "Sandbox/Stamp";

const engine::Shader* SimpleDrawingTool::StampShader() {
    // The static local registers the shader on the first call; later calls return the same
    // pointer.
    static const engine::Shader* shader =
        engine::Shader::Register(kStampShaderName, engine::BlendMode::Replace, &StampFragment);
    return shader;
}

float SimpleDrawingTool::Width() const {
    return _rectTrans ? _rectTrans->rect().width : 0;
}
float SimpleDrawingTool::Height() const {
    return _rectTrans ? _rectTrans->rect().height : 0;
}

void SimpleDrawingTool::Awake() {
    _rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
        _camera = canvas->worldCamera.get();
    // The texture size is fixed here with fractions cut off, 300.7 becoming 300. A later change of
    // the rectangle does not resize the textures.
    const int w = static_cast<int>(Width());
    const int h = static_cast<int>(Height());
    _rt1 = std::make_unique<engine::RenderTexture>(w, h, 0);
    _rt2 = std::make_unique<engine::RenderTexture>(w, h, 0);
    _rt1->Create();
    _rt2->Create();
    _current = _rt1.get();
    _prev = _rt2.get();
    _posId = engine::Material::PropertyToID("_Pos");
    _brashSizeId = engine::Material::PropertyToID("_BrashSize");
    _brashTexId = engine::Material::PropertyToID("_BrashTex");
    _aspectId = engine::Material::PropertyToID("_Aspect");
    if (!_drawImage) _drawImage = gameObject()->GetComponent<engine::RawImage>();
    // The rectangle and the property ids must be set by now, since ApplyConfig uses both.
    ApplyConfig(Config);
    ClearCanvas();
    ShowCurrent();
}

void SimpleDrawingTool::OnDestroy() {
    // The image must let go of the texture before _rt1 and _rt2 are freed, or it would keep a
    // dangling pointer. An image that shows another texture by now is left alone.
    if (_drawImage && _drawImage->texture() == _current)
        _drawImage->SetTexture(static_cast<engine::Texture*>(nullptr));
    _current = _prev = nullptr;
    _rt1.reset();
    _rt2.reset();
    _material.reset();
}

void SimpleDrawingTool::Update() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            StartDraw(touch.position);
            break;
        case engine::TouchPhase::Moved:
            MoveDraw(touch.position);
            break;
        case engine::TouchPhase::Ended:
            EndDraw();
            break;
        default:
            break;
    }
}

void SimpleDrawingTool::SetBrush(engine::Texture* brush) {
    Config.Brush = brush;
    ApplyConfig(Config);
}

void SimpleDrawingTool::SetColor(Color color) {
    Config.Color = color;
    ApplyConfig(Config);
}

void SimpleDrawingTool::SetBrushSize(float size) {
    Config.BrushSize = size;
    ApplyConfig(Config);
}

void SimpleDrawingTool::ApplyConfig(const Domain::BrushConfig& config) {
    // _drawShader is read just once, when the material is created; changing it later has no
    // effect.
    if (!_material) _material = std::make_unique<engine::Material>(_drawShader ? _drawShader : StampShader());
    const float h = Height();
    _material->SetFloat(_aspectId, h != 0 ? Width() / h : 0);
    // A rectangle 600 high with brush size 30 gives 20. The zero tests here and above avoid a
    // division by zero.
    _material->SetFloat(_brashSizeId, config.BrushSize != 0 ? h / config.BrushSize : 0);
    _material->SetTexture(_brashTexId, config.Brush);
    _material->SetColor(config.Color);
}

void SimpleDrawingTool::StartDraw(Vector2 position) {
    // The rectangle is tested for the first point alone; MoveDraw does not repeat the test, so a
    // stroke may leave the rectangle and come back.
    if (!_rectTrans ||
        !engine::RectTransformUtility::RectangleContainsScreenPoint(_rectTrans, position, _camera.get()))
        return;
    _prevPos = position;
    // The command copies Config, so a replay uses the brush the stroke began with, whatever is
    // selected by then.
    _currentCommand = std::make_unique<Domain::DrawCommand>(Config);
    _isDrawing = true;
}

void SimpleDrawingTool::MoveDraw(Vector2 position) {
    if (!_isDrawing || !_currentCommand) return;
    if (engine::Mathf::Approximately((position - _prevPos).sqrMagnitude(), 0)) return;
    _currentCommand->AddSegment(_prevPos, position);
    DrawSegment(_prevPos, position);
    _prevPos = position;
    ShowCurrent();
}

void SimpleDrawingTool::EndDraw() {
    if (!_isDrawing) return;
    // A press without movement has no segments and is dropped, so undo does not spend a step on
    // it.
    if (_currentCommand && !_currentCommand->Segments().empty())
        _drawCommands.push_back(std::move(*_currentCommand));
    _currentCommand.reset();
    _isDrawing = false;
}

void SimpleDrawingTool::Undo() {
    if (_drawCommands.empty()) return;
    ClearCanvas();
    _drawCommands.pop_back();
    for (const Domain::DrawCommand& command : _drawCommands) {
        ApplyConfig(command.brushConfig);
        for (const Domain::Segment& s : command.Segments()) DrawSegment(s.Start, s.End);
    }
    // The replay leaves the last command's brush in the material; the current settings have to be
    // put back for the next stroke.
    ApplyConfig(Config);
    ShowCurrent();
}

void SimpleDrawingTool::Clear() {
    ClearCanvas();
    _drawCommands.clear();
    ShowCurrent();
}

void SimpleDrawingTool::ClearCanvas() {
    if (_rt1) _rt1->Clear(_backgroundColor, true);
    if (_rt2) _rt2->Clear(_backgroundColor, true);
}

void SimpleDrawingTool::DrawSegment(Vector2 start, Vector2 end) {
    const float d = Vector2::Distance(start, end);
    if (engine::Mathf::Approximately(d, 0)) return;
    // A non-positive step would never end; stamp once per pixel then. The stamps are counted,
    // not stepped in floats (a tiny step would stall), and bounded per segment.
    const float step = _distanceThreshold > 0 ? _distanceThreshold : 1;
    // For d = 10 and threshold 1, wanted is 11 and bound 41, so 11 stamps lie 1 apart. Threshold
    // 0.125 wants 81 but gets 41.
    const double wanted = std::floor(static_cast<double>(d) / step) + 1;
    const double bound = std::ceil(static_cast<double>(d) * kMaxStampsPerPixel) + 1;
    const long stamps =
        static_cast<long>(std::min({wanted, bound, static_cast<double>(kMaxStampsPerSegment)}));
    // When a limit cuts the count, the stamps are spread over the whole segment: 41 stamps over 10
    // pixels lie 10 / 40 = 0.25 apart.
    const float spacing = stamps > 1 && wanted > stamps ? d / static_cast<float>(stamps - 1) : step;
    for (long i = 0; i < stamps; ++i) {
        const float s = static_cast<float>(i) * spacing;
        // Stamps run from the end back to the start, so the newest point is marked even when the
        // step exceeds the segment: d = 2 with step 5 gives one stamp, at the end.
        Draw(end + (start - end) * engine::Mathf::Clamp01(s / d));
    }
}

void SimpleDrawingTool::Draw(Vector2 screenPosition) {
    if (!_current || !_prev || !_material || !_rectTrans) return;
    const bool overlay = [&] {
        auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
        return !canvas || canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay;
    }();
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        _rectTrans, screenPosition, overlay ? nullptr : _camera.get(), local);
    const float w = Width(), h = Height();
    // Adding half the size maps -w/2..w/2 to 0..1, which relies on a centred pivot. With w = 400,
    // local.x = -100 gives 0.25.
    _material->SetVector(_posId, engine::Vector4{(local.x + w / 2) / w, (local.y + h / 2) / h, 0, 0});
    engine::Graphics::Blit(_current, _prev, _material.get());
    std::swap(_current, _prev);
}

void SimpleDrawingTool::ShowCurrent() {
    if (_drawImage) _drawImage->SetTexture(static_cast<engine::Texture*>(_current));
}

}  // namespace SimpleDrawCanvas::Presentation
