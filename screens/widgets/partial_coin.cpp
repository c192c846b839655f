/*
 * Passes position, scale and glow on to a coin piece's rectangle and UI group, skipping whichever
 * reference is unset.
 */
#include "screens/widgets/partial_coin.h"

#include <algorithm>

namespace Script {

engine::Vector2 PartialCoin::AnchoredPosition() const {
    return m_Transform ? m_Transform->anchoredPosition() : engine::Vector2{};
}
void PartialCoin::SetAnchoredPosition(engine::Vector2 v) {
    if (m_Transform) m_Transform->SetAnchoredPosition(v);
}
engine::Vector3 PartialCoin::LocalScale() const {
    return m_Transform ? m_Transform->localScale() : engine::Vector3{};
}
void PartialCoin::SetLocalScale(engine::Vector3 v) {
    if (m_Transform) m_Transform->SetLocalScale(v);
}
void PartialCoin::SetAdditiveAlpha(float progress) {
    // A progress of 1.3 is stored as 1 and -0.2 as 0, so an overshooting animation value does no
    // harm.
    if (m_AdditiveGroup) m_AdditiveGroup->alpha = std::clamp(progress, 0.0f, 1.0f);
}
void PartialCoin::Initialize() {
    // Without a rectangle the alpha is left as it was, too.
    if (!m_Transform) return;
    m_Transform->SetLocalScale({1, 1, 0});
    m_Transform->SetLocalPosition({100000, 0, 0});
    SetAdditiveAlpha(0);
}

}  // namespace Script
