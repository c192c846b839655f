/*
 * Builds the popup's view from a prefab on demand and keeps it in one static state for reuse.
 * ShowPopup gets the view through TryLoadView, marks the popup visible and hands the view a
 * wrapper around the caller's callback; the wrapper or HidePopup clears that mark again.
 */
#include "framework/services/update_notify_helper.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/services/update_notify_settings.h"

namespace Orbisk::Core {

using engine::Log;

namespace {
struct State {
    IUpdateNotifyPopupView* view = nullptr;
    engine::Ref<engine::Component> viewComponent;  // the view's component, to see it destroyed
    bool isVisiblePopup = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool UpdateNotifyHelper::IsVisiblePopup() {
    return S().isVisiblePopup;
}
// The raw pointer is given out only while the component reference still holds. Once the popup
// object is destroyed this yields null, and the next TryLoadView builds a new view.
IUpdateNotifyPopupView* UpdateNotifyHelper::View() {
    return S().viewComponent ? S().view : nullptr;
}
void UpdateNotifyHelper::ResetForTests() {
    S() = State{};
}

bool UpdateNotifyHelper::TryLoadView() {
    if (View()) return true;
    auto settings = UpdateNotifySettings::Load();
    if (!settings) {
        Log::Error("[UpdateNorifyHelper.TryLoadView] 셋팅 로드에 실패했습니다.");
        return false;
    }
    const std::string& path = settings->ViewPrefabPath();
    if (path.empty()) {
        Log::Error("[UpdateNorifyHelper.TryLoadView] 셋팅에 프리팹 경로가 없습니다.");
        return false;
    }
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        Log::Error("[UpdateNorifyHelper.TryLoadView] 뷰 프리팹 로드에 실패했습니다. 경로 : " + path);
        return false;
    }
    engine::Object* o = engine::Object::Instantiate(prefab.get());
    if (!o) {
        Log::Error("[UpdateNotifyHelper.TryLoadView] 뷰 생성에 실패했습니다. 경로 : " + path);
        return false;
    }
    // The first component that implements the interface becomes the view; any later ones are
    // ignored.
    for (const auto& c : o->components()) {
        if (auto* v = dynamic_cast<IUpdateNotifyPopupView*>(c.get())) {
            S().view = v;
            S().viewComponent = c.get();
            engine::Object::DontDestroyOnLoad(o);
            return true;
        }
    }
    Log::Error("[UpdateNotifyHelper.TryLoadView] 뷰에서 IUpdateNotifyPopupView 를 찾지 못했습니다. 경로 : " +
               path);
    return false;
}

void UpdateNotifyHelper::ShowPopup(std::function<void(EResult)> callback) {
    // While a popup is showing, a second call does not queue: its callback gets NotNow at once, as
    // it does when loading fails.
    if (!S().isVisiblePopup && TryLoadView()) {
        // Up until the view reports its result.
        S().isVisiblePopup = true;
        auto shared = std::make_shared<std::function<void(EResult)>>(std::move(callback));
        // The visible mark is set before this call, so a view that reports from inside Show still
        // leaves it false.
        View()->Show([shared](EResult r) {
            // Moving the callback out and emptying the shared slot means a repeated report runs
            // nothing. The mark drops before the callback runs, so the callback may call ShowPopup
            // again.
            auto cb = std::move(*shared);
            *shared = nullptr;
            S().isVisiblePopup = false;
            if (cb) cb(r);
        });
        return;
    }
    if (callback) callback(EResult::NotNow);
}

void UpdateNotifyHelper::HidePopup() {
    if (!S().isVisiblePopup) return;
    if (IUpdateNotifyPopupView* v = View()) v->Hide();
    S().isVisiblePopup = false;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::UpdateNotifyHelper", &UpdateNotifyHelper::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
