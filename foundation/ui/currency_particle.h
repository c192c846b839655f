#pragma once
// `CurrencyParticle`: one pooled piece of the currency fly-in effect. A parked piece stays active,
// far outside the view (anchored x 100000) and transparent, so taking it costs only writes.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"

namespace Orbisk::UI {

class CurrencyParticle : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(CurrencyParticle)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIGroup> _group;
    bool _isUsed = false;

    // Missing parts: writes are ignored, reads give zero, no sprite or 0.
    engine::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 v);
    engine::Vector2 SizeDelta() const;
    void SetSizeDelta(engine::Vector2 v);
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 v);
    std::shared_ptr<engine::Sprite> IconSprite() const;
    void SetIconSprite(std::shared_ptr<engine::Sprite> s);
    float Alpha() const;  // clamped to 0..1
    void SetAlpha(float a);
    bool IsUsed() const { return _isUsed; }

    // Parks the piece: anchored (100000, 0), scale 1, alpha 0, free.
    void Init();
    void Use() { _isUsed = true; }
};

}  // namespace Orbisk::UI
