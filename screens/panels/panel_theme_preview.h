#pragma once
// `Script::PanelThemePreview`: the screen over the room with the price of the next decoration
// step, the purchase button, the theme-panel and return buttons, and the popup that offers coins
// for a rewarded ad. A passive view: the room-theme controller and the director listen to it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_group.h"
#include "gameplay/anim/anim_base.h"

namespace Script {

class PanelThemePreview : public engine::Behaviour {
  public:
    /* AUTHORED */
    engine::Ref<engine::Button> _themePanelBtn, _purchaseBtn, _returnBtn;
    engine::Ref<engine::Image> _purchaseArrow, _lockImage;
    engine::Ref<engine::Text> _costTmp;
    engine::Ref<engine::UIGroup> _group;
    std::vector<engine::Ref<Anim::AnimBase>> _animList;  // show in order, hide in reverse
    engine::Ref<engine::Image> _popUpAds;
    engine::Ref<engine::Button> _popUpClose, _adsCoinBtn;
    engine::Ref<engine::Text> _adsCoinCost;
    engine::Ref<engine::Object> _coinLight;  // turns all the time

    /* CLICK EVENTS (a missing button gives an event that never fires) */
    engine::UIEvent<>& OnClickThemePenel() { return ClickOf(_themePanelBtn); }
    engine::UIEvent<>& OnClickPurchase() { return ClickOf(_purchaseBtn); }
    engine::UIEvent<>& OnClickReturn() { return ClickOf(_returnBtn); }
    engine::UIEvent<>& OnClickPopUpClose() { return ClickOf(_popUpClose); }
    engine::UIEvent<>& OnClickAdsCoin() { return ClickOf(_adsCoinBtn); }

    // The screen on, then its steps one frame apart; sold out leaves out the last step and then
    // turns the purchase button off.
    void Show(bool soldOut);
    // Immediate: every active step rewound and the screen off at once; otherwise the hide steps,
    // which turn the screen off when the last rewind ends.
    void Hide(bool immediate);
    void RefreshThemeCost(int cost);
    void VisiableThemePurchaseLockImage(bool isVisiable);
    // The popup on or off; its coin text is rewritten from the remote ad coins either way.
    void VisialbeAdsPopUp(bool isVisiable);
    void ShowPurchaseButton();
    void HidePurchaseButton();
    void RefreshPuchaseButton(int cost, bool isCost, bool isVisiable);
    bool IsShowing() const { return _group && _group->alpha > 0; }

    // Turns the coin light 10 degrees per second of game time.
    void Update() override;

    engine::RoutineHandle _coroutineAnim;

  private:
    engine::UIEvent<>& ClickOf(const engine::Ref<engine::Button>& b) {
        return b ? b->onClick : missingClick_;
    }
    void SetGroup(bool visible);
    void StopAnim();
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
