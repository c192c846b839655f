#pragma once
// `AnimAlphaFade`: an animation step that fades a UI group between two opacities along a curve
// and sets the group's interactable and blocks-input flags for the played and rewound states.
#include "engine/anim/curve.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_group.h"
#include "gameplay/anim/anim_base.h"

namespace Script::Anim {

class AnimAlphaFade : public AnimBase {
  public:
    ENGINE_CLONEABLE(AnimAlphaFade)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(canvasGroup); }

    /* AUTHORED */
    float startAlpha = 0;                // opacity when rewound
    float finishAlpha = 0;               // opacity when played
    bool finishUseInteractable = false;  // interactable when played; the opposite when rewound
    bool finishUseBlocklaycast = false;  // blocks input when played; the opposite when rewound
    engine::Curve curve;                 // normalised time -> blend factor (clamped to 0..1)
    engine::Ref<engine::UIGroup> canvasGroup;

    // The group's opacity, or -1 without a group. Setting it leaves the flags alone and does
    // nothing without a group.
    float Alpha() const;
    void SetAlpha(float value);

    // While either routine runs the group is not interactable but blocks input.
    engine::Routine CoroutinePlay() override;
    engine::Routine CoroutineRewind() override;
    // Without a group these do nothing.
    void FinishPlay() override;
    void FinishRewind() override;

  private:
    static engine::Routine CoroutineFade(engine::Ref<AnimAlphaFade> self, bool forward);
};

}  // namespace Script::Anim
