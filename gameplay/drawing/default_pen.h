#pragma once
// `DefaultPen`: the pen in hand: its brush and outline materials and the stamp scale at a stamp's
// age (what the drawing space reads), its angle offsets, stroke sound and magic particle (what the
// level play reads), and the skins it wears. The pen classes derive from it and add their own looks.
#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/particles/particles.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/drawing/pen_attachable.h"
#include "gameplay/level/pen_typed.h"

namespace Script {

class DefaultPen : public Orbisk::Util::BehaviourBase, public IPenTyped, public IPenAttachable {
  public:
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<engine::RectTransform> rectTransform;
    std::shared_ptr<engine::Material> brushMat;
    engine::Color brushMainColor = engine::Color::white();
    std::shared_ptr<engine::Material> outlineMat;  // null: the pen draws no outline
    engine::Color outlinehMainColor = engine::Color::white();
    float brushOriginScale = 1;
    float outlineOriginScale = 1;
    float brushDrawInterval = 0.07f;  // world units between stamps
    float angleOffset = 30;           // degrees
    float angleOffsetAtInverse = 0;   // degrees, added when the edge's direction angle is negative
    engine::Ref<engine::Transform> accessaryParent;
    engine::Ref<engine::Renderer> bodyRenderer;

    /* RUN TIME */
    std::shared_ptr<engine::AudioClip> penSoundClip;
    engine::Ref<engine::AudioSource> penSoundSource;
    engine::Ref<engine::Particles> magicParticle;
    engine::Ref<engine::Object> currentAccessory;
    std::map<int, engine::Ref<engine::Object>> skinAccessorySet;  // skin id -> accessory made for it

    /* VIRTUAL OPERATIONS */
    engine::Object* CurrentAttachedAcc() const override { return currentAccessory.get(); }
    void Attach(const Orbisk::Statics::Skin* skin) override;
    DrawingPenType PenType() const override = 0;
    // Own material copies in the main colours, the stroke sound and the magic particle. Once per copy.
    virtual void Initialize();
    // Stamp scale for a stamp `elapsed` seconds old.
    virtual float CalculateBrushScale(float elapsed) const;
    virtual float CalculateOutlineScale(float elapsed) const;

    /* OTHER MEMBERS */
    // The rectangle's anchored position (zero without one); set keeps z at 0.
    engine::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 position);
    // The pen's own material instances (the outline one may be null).
    const std::shared_ptr<engine::Material>& BrushMat() const { return brushMat; }
    const std::shared_ptr<engine::Material>& OutlineMat() const { return outlineMat; }
    float BrushDrawnInterval() const { return brushDrawInterval; }
    float AngleOffset() const { return angleOffset; }
    float AngleOffsetAtInverse() const { return angleOffsetAtInverse; }
    // Plays the magic particle, or stops it and its children and clears what they emitted.
    void PlayMagicParticle(bool play);

  private:
    void TryAttach_BodySkin(const Orbisk::Statics::Skin& skin);
    void TryAttach_Accessory(const Orbisk::Statics::Skin& skin);
};

}  // namespace Script
