/*
 * Runs the switches for vibration, sound effects and music, and opens the web pages. The stored
 * flags mean "off" while the buttons and the isOn parameters mean "on", so the value is inverted
 * at each crossing. A change redraws the two faces, stores the flag, passes it to the audio
 * manager for the two sound switches, and then saves the group.
 */
#include "screens/panels/pop_up_option.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"

using Orbisk::Core::Audio::AudioManager;
using Script::Helper::ETCHelper;

void PopUpOption::Faces(const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off,
                        bool isOn) {
    if (on) on->gameObject()->SetActive(isOn);
    if (off) off->gameObject()->SetActive(!isOn);
}

void PopUpOption::SaveGroup() {
    // Without an ETC group nothing is written to file.
    if (auto* g = Script::Cache::AppCache::Instance().ETCInfo()) g->SaveToFile();
}

void PopUpOption::VisiablePopupPanel(bool visiable) {
    if (!_popupPanel) return;
    _popupPanel->SetActive(visiable);
    // The faces are read again on closing as well as on opening, so they follow the stored flags
    // either way.
    Init();
}

void PopUpOption::Init() {
    Faces(_vibrationOnBtn, _vibrationOffBtn, !ETCHelper::ReturnVibrationOption());
    Faces(_sfxOnBtn, _sfxOffBtn, !ETCHelper::ReturnSfxOption());
    Faces(_bgmOnBtn, _bgmOffBtn, !ETCHelper::ReturnBgmOption());
}

void PopUpOption::OnOffVibration(bool isOn) {
    Faces(_vibrationOnBtn, _vibrationOffBtn, isOn);
    // Switching on stores false, because the flag says that vibration is off.
    ETCHelper::OnOffVibrationOptionOn(!isOn);
    auto word = [](bool b) { return b ? "True" : "False"; };
    // The two words are the switch and the stored off flag, so opposite words are the normal case:
    // "True False" after switching on.
    engine::Log::Info(std::string("VIBRATION ISON = ") + word(isOn) + " " +
                      word(ETCHelper::ReturnVibrationOption()));
    SaveGroup();
}

void PopUpOption::OnOffSfx(bool isOn) {
    Faces(_sfxOnBtn, _sfxOffBtn, isOn);
    ETCHelper::OnOffSfxOptionOn(!isOn);
    // Mute has the same sense as the off flag: isOn false gives mute true.
    AudioManager::SetIsMuteSFX(!isOn);
    SaveGroup();
}

void PopUpOption::OnOffBgm(bool isOn) {
    Faces(_bgmOnBtn, _bgmOffBtn, isOn);
    ETCHelper::OnOffBgmOptionOn(!isOn);
    AudioManager::SetIsMuteBGM(!isOn);
    SaveGroup();
}

void PopUpOption::OpenOrbiskWeb(int type) {
    const std::string* url = nullptr;
    switch (static_cast<ESiteType>(type)) {
        case ESiteType::youtube:
            url = &youtubeUrl;
            break;
        case ESiteType::insta:
            url = &instagramUrl;
            break;
        case ESiteType::tiktok:
            url = &tiktokUrl;
            break;
        // None and numbers outside the enum, such as 0 or 7, end here, so url is not null below.
        default:
            return;
    }
    if (!url->empty()) engine::Application::OpenURL(*url);
}
