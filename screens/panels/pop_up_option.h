#pragma once
// `PopUpOption`: the options popup: vibration, sound-effect and music switches, and links to the
// game's pages on three social services. Unlike the other panels it acts by itself: its buttons
// are bound to its operations when the scene is built; it stores the switches (as off flags) in
// the ETC save group and passes the two sound switches to the audio object.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class PopUpOption : public engine::Behaviour {
  public:
    enum class ESiteType : int { None = 0, youtube = 1, insta = 2, tiktok = 3 };

    /* AUTHORED */
    engine::Ref<engine::Object> _popupPanel;
    engine::Ref<engine::Button> _vibrationOnBtn, _vibrationOffBtn;  // the face shown while on / off
    engine::Ref<engine::Button> _sfxOnBtn, _sfxOffBtn;
    engine::Ref<engine::Button> _bgmOnBtn, _bgmOffBtn;
    engine::Ref<engine::Button> _youtubeBtn, _instagramBtn, _tiktokBtn;
    // The pages' addresses (settings); an empty one opens nothing.
    std::string youtubeUrl, instagramUrl, tiktokUrl;

    // The window on or off, then the faces from the stored flags (nothing without the window).
    void VisiablePopupPanel(bool visiable);
    // Each switch's on face shown exactly when its stored off flag is clear.
    void Init();
    void OnOffVibration(bool isOn);
    void OnOffSfx(bool isOn);
    void OnOffBgm(bool isOn);
    // Opens the page of a defined site type; anything else opens nothing.
    void OpenOrbiskWeb(int type);
    bool IsChangeLanguage() const { return false; }

  private:
    static void Faces(const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off,
                      bool isOn);
    static void SaveGroup();
};
