#pragma once
// `DefaultPen`: the pen in hand as the drawing space sees it: its brush and outline materials
// and the stamp scale at a stamp's age. The pen classes derive from it and add their own looks.
#include <memory>

#include "engine/render/material.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/level/pen_typed.h"

namespace Script {

class DefaultPen : public Orbisk::Util::BehaviourBase, public IPenTyped {
  public:
    /* AUTHORED */
    std::shared_ptr<engine::Material> brushMat;
    std::shared_ptr<engine::Material> outlineMat;  // null: the pen draws no outline
    float brushOriginScale = 1;
    float outlineOriginScale = 1;

    DrawingPenType PenType() const override = 0;
    // The pen's own material instances (the outline one may be null).
    const std::shared_ptr<engine::Material>& BrushMat() const { return brushMat; }
    const std::shared_ptr<engine::Material>& OutlineMat() const { return outlineMat; }

    // Stamp scale for a stamp `elapsed` seconds old.
    virtual float CalculateBrushScale(float elapsed) const;
    virtual float CalculateOutlineScale(float elapsed) const;
};

}  // namespace Script
