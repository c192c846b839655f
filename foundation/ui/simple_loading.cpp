/*
 * Creates the overlay's settings and view on demand and passes calls on to the view. Both are held
 * in static slots, and each Init step returns at once when its slot is filled. The visibility
 * queries go through Init as well, so merely asking can create the view.
 */
#include "foundation/ui/simple_loading.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "foundation/util/object_util.h"

namespace Orbisk::Util {

// Settings come first because InitView hands them to the new view.
void SimpleLoading::Init() {
    InitSettings();
    InitView();
}

void SimpleLoading::InitSettings() {
    if (_settings) return;
    if (auto asset = engine::Resources::Load<engine::JsonAsset>(SettingsPath))
        _settings = SimpleLoadingSettings::FromJson(asset->value);
    else
        _settings = std::make_shared<SimpleLoadingSettings>();  // both records absent: the view's fallbacks
    if (!_settings) engine::Log::Error("[SimpleLoading.InitSettings] 셋팅 파일을 로드하지 못했습니다.");
}

void SimpleLoading::InitView() {
    if (_view) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(ViewPath);
    // After a failure _view stays empty, so the next call tries again and logs again.
    if (!prefab) {
        engine::Log::Error("[SimpleLoading.InitView] 뷰 프리팹을 로드하지 못했습니다.");
        return;
    }
    _view = ObjectUtil::Instantiate<SimpleLoadingView>(prefab.get(), nullptr);
    if (!_view) {
        engine::Log::Error("[SimpleLoading.InitView] 뷰 생성에 실패했습니다.");
        return;
    }
    engine::Object::DontDestroyOnLoad(_view->gameObject());
    _view->Init(_settings);
}

void SimpleLoading::ShowFullOfScreen(std::function<void()> doneCallback) {
    Init();
    // Running the callback here keeps a caller that waits for the fade from being stuck when there
    // is no view.
    if (!_view) {
        if (doneCallback) doneCallback();
        return;
    }
    _view->ShowFullOfScreen(std::move(doneCallback));
}

void SimpleLoading::HideFullOfScreen(std::function<void()> doneCallback) {
    Init();
    if (!_view) {
        if (doneCallback) doneCallback();
        return;
    }
    _view->HideFullOfScreen(std::move(doneCallback));
}

void SimpleLoading::ShowPartsOfScreen() {
    Init();
    if (_view) _view->ShowPartsOfScreen();
}

void SimpleLoading::HidePartsOfScreen() {
    Init();
    if (_view) _view->HidePartsOfScreen();
}

bool SimpleLoading::IsVisibleFullOfScreen() {
    Init();
    return _view && _view->IsVisibleFullOfScreen;
}

bool SimpleLoading::IsVisiblePartsOfScreen() {
    Init();
    return _view && _view->IsVisiblePartsOfScreen;
}

// Drops the references without destroying the view's object; the next call loads the settings and
// makes a view anew.
void SimpleLoading::Reset() {
    _settings.reset();
    _view.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Util::SimpleLoading", &SimpleLoading::Reset};
}  // namespace

}  // namespace Orbisk::Util
