#pragma once
// `SimpleDrawingTool`: a free-drawing canvas on a UI rectangle. One-finger strokes are stamped
// with a brush into two render textures used in turn; undo replays the remaining strokes.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "gameplay/sandbox/draw_command.h"

namespace engine {
class Camera;
class RawImage;
class RectTransform;
class Shader;
}  // namespace engine

namespace SimpleDrawCanvas::Presentation {

class SimpleDrawingTool : public engine::Behaviour {
  public:
    // The stamping shader's name (registered on first use).
    static const char* const kStampShaderName;
    // Registers the stamping shader and returns it.
    static const engine::Shader* StampShader();

    /* SCENE SETTINGS (before the object becomes active) */
    Domain::BrushConfig Config = Domain::BrushConfig::DefaultConfig();
    const engine::Shader* _drawShader = nullptr;  // null: the stamping shader
    engine::Ref<engine::RawImage> _drawImage;     // null: the RawImage on this object, if any
    engine::Color _backgroundColor{1, 1, 1, 1};
    float _distanceThreshold = 1;
    // A smaller threshold stamps no more densely than this, and no segment takes more stamps.
    static constexpr double kMaxStampsPerPixel = 4;
    static constexpr long kMaxStampsPerSegment = 8192;

    float Width() const;
    float Height() const;

    void SetBrush(engine::Texture* brush);
    void SetColor(engine::Color color);
    void SetBrushSize(float size);
    void ApplyConfig(const Domain::BrushConfig& config);

    void Undo();
    void Clear();
    engine::RenderTexture* GetCurrentBuffer() const { return _current; }

    void StartDraw(engine::Vector2 position);
    void MoveDraw(engine::Vector2 position);
    void EndDraw();

    /* STATE */
    bool isDrawing() const { return _isDrawing; }
    const std::vector<Domain::DrawCommand>& drawCommands() const { return _drawCommands; }
    const engine::Material* material() const { return _material.get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ClearCanvas();
    void DrawSegment(engine::Vector2 start, engine::Vector2 end);
    void Draw(engine::Vector2 screenPosition);
    void ShowCurrent();

    std::vector<Domain::DrawCommand> _drawCommands;
    bool _isDrawing = false;
    std::unique_ptr<engine::Material> _material;
    std::unique_ptr<engine::RenderTexture> _rt1, _rt2;
    engine::RenderTexture* _current = nullptr;
    engine::RenderTexture* _prev = nullptr;
    engine::Ref<engine::Camera> _camera;
    engine::RectTransform* _rectTrans = nullptr;
    engine::Vector2 _prevPos;
    std::unique_ptr<Domain::DrawCommand> _currentCommand;
    int _posId = 0, _brashSizeId = 0, _brashTexId = 0, _aspectId = 0;
};

}  // namespace SimpleDrawCanvas::Presentation
