/*
 * Dresses and animates one toast. Show sets the text, stops a running Co_Show and starts a new
 * one, which moves the rectangle and fades the group through Place, frame by frame. Missing
 * references are skipped, so they do not stop the timing or the callback.
 */
#include "foundation/ui/simple_toast_message_item_view.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Orbisk::Util::STM {

void SimpleToastMessageItemView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_imageBg);
    map.Remap(_tmpMessage);
    map.Remap(_canvasGroup);
    map.Remap(_rtfSelf);
}

void SimpleToastMessageItemView::Init(std::shared_ptr<engine::Sprite> bgSprite, engine::Color bgColor,
                                      std::shared_ptr<engine::Font> fontAsset,
                                      std::shared_ptr<engine::Material> fontMaterial) {
    if (_imageBg) {
        // A null sprite keeps the one the image already has, while the colour is applied either
        // way.
        if (bgSprite) _imageBg->sprite = std::move(bgSprite);
        _imageBg->SetColor(bgColor);
    }
    SetFont(std::move(fontAsset), std::move(fontMaterial));
}

void SimpleToastMessageItemView::SetFont(std::shared_ptr<engine::Font> fontAsset,
                                         std::shared_ptr<engine::Material> fontMaterial) {
    if (!_tmpMessage) return;
    _tmpMessage->font = std::move(fontAsset);
    _tmpMessage->material = std::move(fontMaterial);
}

void SimpleToastMessageItemView::Show(const std::string& message, Callback doneCallback) {
    if (_tmpMessage) _tmpMessage->SetText(message);
    // The stopped routine never reaches its end, so the callback of the replaced toast is not
    // called.
    if (_coShow) StopRoutine(_coShow);
    _coShow = {};
    auto h = StartRoutine(Co_Show(std::move(doneCallback)));
    // Only a running handle is kept, so IsShowing stays false when the routine did not start.
    if (h.IsRunning()) _coShow = h;
}

void SimpleToastMessageItemView::Place(engine::Vector2 pos, float alpha) {
    if (_rtfSelf) _rtfSelf->SetAnchoredPosition(pos);
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

engine::Routine SimpleToastMessageItemView::Co_Show(Callback doneCallback) {
    constexpr float kRise = 0.25f;
    const engine::Vector2 low{0, 0}, mid{0, 50}, high{0, 120};
    float timer = 0;
    while (timer < kRise) {
        // Position follows the curve, clamped to 0..1, but alpha follows time directly: with the
        // linear curve, 0.125 s gives y 25 and alpha 0.5.
        Place(low + (mid - low) * engine::Mathf::Clamp01(_curve.Evaluate(timer / kRise)), timer / kRise);
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    // The loop ends without drawing the frame that reaches kRise, so the exact end pose is set
    // here.
    Place(mid, 1);
    co_yield std::make_unique<engine::WaitForSeconds>(2.0);
    timer = 0;
    while (timer < kRise) {
        // Halfway, at 0.125 s with the linear curve, y is 50 + 70 * 0.5 = 85 and alpha is 0.5.
        Place(mid + (high - mid) * engine::Mathf::Clamp01(_curve.Evaluate(timer / kRise)), 1 - timer / kRise);
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    Place(high, 0);
    // Cleared before the callback, so that a Show from inside it keeps its own handle.
    _coShow = {};
    if (doneCallback) doneCallback();
}

}  // namespace Orbisk::Util::STM
