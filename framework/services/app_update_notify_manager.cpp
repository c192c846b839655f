/*
 * Keeps at most one update-notice popup up and passes its outcome to whoever asked. ShowPopup
 * answers at once when a popup is already up; otherwise it builds the view on first use, keeps it
 * in the static state and hands it a wrapper that clears the visible flag before reporting. Later
 * requests reuse that view.
 */
#include "framework/services/app_update_notify_manager.h"

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace Orbisk::Core::AppUpdateNotify {

namespace {
struct State {
    engine::Ref<AppUpdateNotifyPopupView> view;
    bool isVisiblePopup = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool AppUpdateNotifyManager::IsVisiblePopup() {
    return S().isVisiblePopup;
}
AppUpdateNotifyPopupView* AppUpdateNotifyManager::View() {
    return S().view.get();
}
void AppUpdateNotifyManager::ResetForTests() {
    S() = State{};
}

void AppUpdateNotifyManager::Hide() {
    if (S().isVisiblePopup) S().isVisiblePopup = false;
}

void AppUpdateNotifyManager::ShowPopup(std::function<void(EResult)> callback) {
    if (S().isVisiblePopup) {
        if (callback) callback(EResult::AlreadyShowing);
        return;
    }
    if (!S().view) {
        auto prefab = engine::Resources::Load<engine::Prefab>(VIEW_PREFAB_PATH);
        engine::Object* o = prefab ? engine::Object::Instantiate(prefab.get()) : nullptr;
        AppUpdateNotifyPopupView* v = o ? o->GetComponent<AppUpdateNotifyPopupView>() : nullptr;
        if (!v) {
            // An instance without the component would stay in the scene unused, so it goes before
            // the failure is reported.
            if (o) engine::Object::Destroy(o);
            if (callback) callback(EResult::FailedToShow);
            return;
        }
        engine::Object::DontDestroyOnLoad(o);
        o->SetActive(false);
        S().view = v;
    }
    // Up until the popup reports its result, so a second request gets AlreadyShowing.
    S().isVisiblePopup = true;
    auto shared = std::make_shared<std::function<void(EResult)>>(std::move(callback));
    S().view->Show([shared](EResult r) {
        // Moved out first: the callback runs at most once, and one that calls ShowPopup again
        // finds the flag already down.
        auto cb = std::move(*shared);
        *shared = nullptr;
        S().isVisiblePopup = false;
        if (cb) cb(r);
    });
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::AppUpdateNotify::AppUpdateNotifyManager",
                                     &AppUpdateNotifyManager::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core::AppUpdateNotify
