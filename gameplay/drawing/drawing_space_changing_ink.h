#pragma once
// `DrawingSpace_ChangingInk`: the renderer of pens whose ink shifts colour for `changingLength`
// seconds after it is laid. Its classes say where a stamp's colour comes from; caching and baking
// keep a stamp live until its colour has settled.
#include "engine/math/color.h"
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_ChangingInk : public DrawingSpace {
  public:
    float changingLength = 0;  // seconds

    void UpdatePenResource(DefaultPen* pen) override;
    void CacheTexture() override;
    void ApplyBaseTexture() override;
    void DrawBrush(const BrushDrawnData& data) override;

  protected:
    // Keeps `pen` when it is of the class this renderer colours (else forgets the last one) and
    // gives its changing length, or a negative number for another pen.
    virtual float TakePen(DefaultPen* pen) = 0;
    // The colour of a stamp `factor` (0..1) of the way through its change; false without a pen.
    virtual bool InkColor(const BrushDrawnData& data, float factor, engine::Color& out) const = 0;

  private:
    void DrawColored(const BrushDrawnData& data, float factor);
};

}  // namespace Script
