#pragma once
// `PenPreview`: a card under an offered pen showing what it draws ("Pen/Preview/<pen name>").
#include "engine/anim/animator.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/drawing/default_pen.h"

namespace Script {

class PenPreview : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr const char* PREVIEW_PATH = "Pen/Preview/";

    ENGINE_CLONEABLE(PenPreview)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Animator> anim;  // triggers "Show" and "Hide"
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> preview;

    void SetFrameColor(engine::Color color);
    // The sprite named after the pen copy; an unknown one leaves the picture as it was.
    void SetPreview(const DefaultPen* pen);
    void ClearPreview();
    void Show();
    void Hide();
};

}  // namespace Script
