/*
 * Switches the offline popup between two states: waiting for a press, with the button shown, and
 * probing, with the loading image shown instead.
 */
#include "framework/services/offline_checker_view.h"

#include "engine/core/object.h"

namespace Orbisk::Kestrune::Util::UI {

namespace {
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (T* t = c.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void OfflineCheckerView::Init(std::function<void()> onTryAgain) {
    _onTryAgain = std::move(onTryAgain);
    gameObject()->SetActive(false);
}

void OfflineCheckerView::Show() {
    gameObject()->SetActive(true);
    // Undoes the probing state left by the last press, so a failed retry can be tried again.
    SetShown(IMG_Loading, false);
    SetShown(BTN_TryAgain, true);
}

void OfflineCheckerView::Hide() {
    gameObject()->SetActive(false);
}

void OfflineCheckerView::OnButtonEvent(engine::Button* button) {
    if (!button || button != BTN_TryAgain.get()) return;
    SetShown(IMG_Loading, true);
    SetShown(BTN_TryAgain, false);
    if (_onTryAgain) _onTryAgain();
}

}  // namespace Orbisk::Kestrune::Util::UI
