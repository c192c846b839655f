#pragma once
// What the level controller needs of the views that the screens and the gallery own: abstract
// components that the later layers' panels derive from and assign to `GameManager`'s fields, and
// the ad-failure toast hook. With none assigned, level play runs without them.
#include <functional>

#include "engine/ui/ui_event.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

// The lobby panel as the level controller uses it: its buttons' click events, per-level set-up,
// hiding, whether it shows (pen picks are taken only then) and the daily panel.
class IPanelLobby : public Orbisk::Util::BehaviourBase {
  public:
    virtual engine::UIEvent<>& OnClickTapToStartReal() = 0;
    virtual engine::UIEvent<>& OnClickGallery() = 0;
    virtual engine::UIEvent<>& OnClickFrameShop() = 0;
    virtual engine::UIEvent<>& OnClickPenShop() = 0;
    virtual engine::UIEvent<>& OnClickBtnDaily() = 0;
    virtual void Initialize(bool isBlack) = 0;
    virtual void Hide(bool immediate) = 0;
    virtual bool IsShowing() const = 0;
    virtual void VisiablePanelDaily(bool isShow) = 0;
    virtual void RefreshPanelDaily() = 0;
};

// The tutorial hints: step 0 hold to draw, 1 release, 2 tap undo, 3 choose a pen.
class IPanelGuide : public Orbisk::Util::BehaviourBase {
  public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetStatus(int step) = 0;
    virtual void SetPenSelectFinger(int penIndex) = 0;
};

// The finish-magic choice: let the magic pen redraw the picture, or finish now. The controller
// also activates and deactivates the panel's object.
class IPanelFinishMagic : public Orbisk::Util::BehaviourBase {
  public:
    virtual engine::UIEvent<>& OnClickMagicStart() = 0;
    virtual engine::UIEvent<>& OnClickMagicTapToFinish() = 0;
    virtual void Show() = 0;
    virtual void Hide(bool isImmediate) = 0;
};

// The gallery's special-level particles (left or middle), played when the player leaves the lobby
// for the gallery.
class IGallerySpecialParticles : public Orbisk::Util::BehaviourBase {
  public:
    virtual void ChangeGallerySpecialParticle(bool isLeft, bool isPlay) = 0;
};

// The toast for a failed rewarded ad (the ad result code as an int). The screens layer sets it;
// unset, a failure shows nothing.
class LevelViewHooks {
  public:
    static inline std::function<void(int code)> ShowFailedToast_Ads;
    static void ResetForTests() { ShowFailedToast_Ads = nullptr; }
};

}  // namespace Script
