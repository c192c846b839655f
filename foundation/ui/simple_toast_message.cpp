/*
 * Static front of the toast: Show and SetFont first run Init, which loads the settings,
 * instantiates the view and hands it the look, then forward to the view if there is one. The
 * settings and the view are shared static state, dropped together by Reset, which is also
 * registered with the engine's reset registry.
 */
#include "foundation/ui/simple_toast_message.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "foundation/util/object_util.h"

namespace Orbisk::Util::STM {

void SimpleToastMessage::Init() {
    // The settings gate the work, so a failed settings load is tried again on the next call.
    if (_settings) return;
    _settings = SimpleToastMessageSettings::Load();
    if (!_settings) {
        engine::Log::Error("[SimpleToastMessage.Init] 셋팅 파일을 로드하지 못했습니다.");
        return;
    }
    _view = ObjectUtil::LoadAndInstantiate<SimpleToastMessageView>(ViewPath, nullptr);
    if (!_view) {
        engine::Log::Error("[SimpleToastMessage.Init] 토스트 팝업 프리팹을 로드하지 못했습니다.");
        return;
    }
    engine::Object::DontDestroyOnLoad(_view->gameObject());
    _view->Init(_settings->PositionOffset(), _settings->BgSprite(), _settings->BgColor(),
                _settings->FontAsset(), _settings->FontMaterial());
    _view->SetSortingOrder(_settings->SortingOrder());
}

void SimpleToastMessage::Show(const std::string& message, std::function<void()> doneCallback) {
    if (message.empty()) return;
    Init();
    // Without a view the message is dropped and `doneCallback` is not run.
    if (_view) _view->Show(message, std::move(doneCallback));
}

void SimpleToastMessage::SetFont(std::shared_ptr<engine::Font> fontAsset,
                                 std::shared_ptr<engine::Material> fontMaterial) {
    Init();
    if (_view) _view->SetFont(std::move(fontAsset), std::move(fontMaterial));
}

void SimpleToastMessage::Reset() {
    _settings.reset();
    _view.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Util::STM::SimpleToastMessage", &SimpleToastMessage::Reset};
}  // namespace

}  // namespace Orbisk::Util::STM
