/*
 * Wraps one pooled piece's position, size, scale, sprite and alpha behind accessors. Init writes
 * the parked state through the same setters, while Use merely raises the flag, so placing the
 * piece and making it visible is left to the caller.
 */
#include "foundation/ui/currency_particle.h"

#include "engine/math/mathf.h"

namespace Orbisk::UI {

// Passes the three part references through the clone map; a further reference field would need its
// own line here.
void CurrencyParticle::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_rectTransform);
    map.Remap(_icon);
    map.Remap(_group);
}

engine::Vector2 CurrencyParticle::AnchoredPosition() const {
    return _rectTransform ? _rectTransform->anchoredPosition() : engine::Vector2::zero();
}
void CurrencyParticle::SetAnchoredPosition(engine::Vector2 v) {
    if (_rectTransform) _rectTransform->SetAnchoredPosition(v);
}
engine::Vector2 CurrencyParticle::SizeDelta() const {
    return _rectTransform ? _rectTransform->sizeDelta() : engine::Vector2::zero();
}
void CurrencyParticle::SetSizeDelta(engine::Vector2 v) {
    if (_rectTransform) _rectTransform->SetSizeDelta(v);
}
// Scale goes through the object's own transform, so it works without an assigned _rectTransform.
engine::Vector3 CurrencyParticle::LocalScale() const {
    return transform()->localScale();
}
void CurrencyParticle::SetLocalScale(engine::Vector3 v) {
    transform()->SetLocalScale(v);
}
std::shared_ptr<engine::Sprite> CurrencyParticle::IconSprite() const {
    return _icon ? _icon->sprite : nullptr;
}
void CurrencyParticle::SetIconSprite(std::shared_ptr<engine::Sprite> s) {
    if (_icon) _icon->sprite = std::move(s);
}
// Clamping happens on reading only; SetAlpha stores the value as given.
float CurrencyParticle::Alpha() const {
    return _group ? engine::Mathf::Clamp01(_group->alpha) : 0.0f;
}
void CurrencyParticle::SetAlpha(float a) {
    if (_group) _group->alpha = a;
}

// Size and sprite are not reset, so a reused piece keeps those of its last use until they are set
// again.
void CurrencyParticle::Init() {
    SetAnchoredPosition({100000, 0});
    SetLocalScale(engine::Vector3::one());
    SetAlpha(0);
    _isUsed = false;
}

}  // namespace Orbisk::UI
