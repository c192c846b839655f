#pragma once
// What the pen renderers read of the pen classes beyond `DefaultPen`: one small interface per
// pen class. A renderer uses its extras only when the pen in hand implements its interface.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace Script {

// Masking pens (brush, scratch, glitter): the picture a masking renderer reveals.
class IMaskingPen {
  public:
    virtual ~IMaskingPen() = default;
    virtual std::shared_ptr<engine::Sprite> MaksedTexture() const = 0;
};

// Glitter pens: stamps grow for SpreadLength seconds.
class IGlitterPen {
  public:
    virtual ~IGlitterPen() = default;
    virtual float SpreadLength() const = 0;
};

// Colour-changing pens: colour by share of the picture and by age over ChangingLength seconds.
class IColorChangingPen {
  public:
    virtual ~IColorChangingPen() = default;
    virtual float ChangingLength() const = 0;
    virtual engine::Color Evaluate(float start, float factor) const = 0;
};

// Gradation pens: colour by place in the drawing space and by age over ChangingLength seconds.
class IGradationPen {
  public:
    virtual ~IGradationPen() = default;
    virtual float ChangingLength() const = 0;
    virtual engine::Color Evaluate(float start, float factor) const = 0;
};

// Multi-tone pens: extra tones (the pen's coloured material copies) laid side by side.
class IMultiTonePen {
  public:
    virtual ~IMultiTonePen() = default;
    virtual const std::vector<std::shared_ptr<engine::Material>>& AdditionalBrushMat() const = 0;
    virtual float DistancePixel() const = 0;
    virtual engine::Vector2 Direction() const = 0;
};

// Two-tone pens: the brush and outline layers offset in opposite directions.
class ITwoTonePen {
  public:
    virtual ~ITwoTonePen() = default;
    virtual float DistancePixel() const = 0;
    virtual engine::Vector2 Direction() const = 0;
};

// Rake pens: several tines per stamp, placed by the drawing type.
enum class RakeDrawingType { Left = 0, Center = 1, Right = 2 };

class IRakePen {
  public:
    virtual ~IRakePen() = default;
    virtual float DistancePixel() const = 0;
    virtual int RakeCount() const = 0;
    virtual RakeDrawingType Type() const = 0;
};

}  // namespace Script
