#pragma once
// `BonusLevel`: the bonus-level widget shown with the gallery: its play button, the 24-hour
// countdown (or a title in its place), the badge of a start paid by an ad, and the objects of the
// available and unavailable looks. The director drives it; the widget decides nothing.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

class BonusLevel : public engine::Behaviour {
  public:
    /* AUTHORED */
    engine::Ref<engine::Button> btnBonusGame;
    engine::Ref<engine::Text> timer;  // the countdown
    engine::Ref<engine::Text> title;  // shown instead of the countdown
    engine::Ref<engine::Object> adBadge;
    engine::Ref<engine::Object> onGo, offGo;  // available / unavailable looks

    /* STATE */
    bool enbledTimer = false;  // the countdown is shown

    // The play button's click event (one that never fires without the button).
    engine::UIEvent<>& OnClickStartBonusGame() {
        return btnBonusGame ? btnBonusGame->onClick : missingClick_;
    }

    void Show();
    void Hide();
    void ShowTimer();
    void HideTimer();
    void EnabledBonusLevel(bool isUsed);
    // Writes the time left of a 24-hour cool-down after hour:min:sec have passed ("07:05:09").
    void RefreshTimer(int hour, int min, int sec);
    void OnOffButton(bool isUsed);
    void UnLockButton();
    void RefreshAdBadge(bool isWatch);

    // The countdown text for hour:min:sec passed (also for callers without a widget).
    static std::string CountdownText(int hour, int min, int sec);

  private:
    bool CheckRefs(const char* op) const;
    engine::UIEvent<> missingClick_;
};
