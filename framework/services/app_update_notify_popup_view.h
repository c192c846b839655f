#pragma once
// `AppUpdateNotifyPopupView`: the popup telling the player that a feature needs an update of
// the application, with Update and Not now, its texts in fifteen languages.
#include <functional>
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_base.h"

namespace Orbisk::Core::AppUpdateNotify {

enum class EResult { Update = 0, NotNow = 1, FailedToShow = 2, AlreadyShowing = 3 };

// The parts the template binds.
class AppUpdateNotifyPopupView_Base : public Orbisk::UIv2::UIBase {
  public:
    engine::Ref<engine::Button> BTN_Update;
    engine::Ref<engine::Button> BTN_NotNow;
    engine::Ref<engine::Text> TXT_Title;
    engine::Ref<engine::Text> TXT_Message;
    engine::Ref<engine::Text> TXT_UpdateCaption;
    engine::Ref<engine::Text> TXT_NotNowCaption;
};

class AppUpdateNotifyPopupView : public AppUpdateNotifyPopupView_Base {
  public:
    struct LocalizeText {
        std::string Title, Message, Update, NotNow;
    };

    // Fills the texts of the current language (English when it has none) and shows the popup;
    // with no text at all the callback gets FailedToShow and the popup stays hidden.
    void Show(std::function<void(EResult)> onHideCallback);
    // Closes with NotNow.
    void Hide();
    // Update and Not now close with their result, once; other buttons are ignored.
    void OnButtonEvent(engine::Button* button) override;

    // System-language number to texts.
    static std::map<int, LocalizeText>& _textSet();

  private:
    void Close(EResult result);
    std::function<void(EResult)> _onHideCallback;
    bool _lockedButtons = false;
};

}  // namespace Orbisk::Core::AppUpdateNotify
