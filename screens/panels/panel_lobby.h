#pragma once
// `Script::PanelLobby`: the screen before a level starts: the level plate, the start button, the
// gallery, shop, room-theme preview and daily-reward buttons, can-buy badges on the shop buttons
// and the bar towards the next unlock. A passive view: its owners add listeners to its click
// events and decide what happens; it shows, hides and animates itself.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_group.h"
#include "gameplay/anim/anim_base.h"
#include "gameplay/play/level_views.h"
#include "gameplay/progress/global_event.h"

namespace Script {

class GameSettings;
class ILobbyDailyReward;
class ILobbyThemes;

class PanelLobby : public IPanelLobby {
  public:
    /* AUTHORED */
    engine::Ref<engine::UIGroup> group;            // the whole panel
    engine::Ref<engine::UIGroup> panelNextUnlock;  // the next-unlock bar
    engine::Ref<engine::Button> btnThemeShop, btnFrameShop, btnPenShop, btnGallery, btnTapToStartReal;
    engine::Ref<engine::Object> purchasablePenShop, purchasableFrameShop, purchasableThemeShop;
    engine::Ref<engine::RectTransform> nextUnlockFrame;      // full width of the bar
    engine::Ref<engine::RectTransform> nextUnlockFrameMask;  // filled part; its width is set
    engine::Ref<engine::Text> nextUnlockCount;               // "{0}/{1}"
    engine::Ref<engine::Animator> panelAnimator;
    std::vector<engine::Ref<Anim::AnimBase>> animList;  // show in order, hide in reverse
    float animInterval = 0.125f;                        // seconds between steps
    engine::Ref<engine::RectTransform> _levelPanel;     // plate behind the level number
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Button> nomalLevelStartButton;
    engine::Ref<engine::Button> btnAttendance;
    // Controllers of later screens; each must implement the interface named (else ignored).
    engine::Ref<engine::Component> _dailyRewardManager;  // ILobbyDailyReward
    engine::Ref<engine::Component> _themeManager;        // ILobbyThemes

    /* CLICK EVENTS (a missing button gives an event that never fires) */
    engine::UIEvent<>& OnClickTapToStartReal() override { return ClickOf(btnTapToStartReal); }
    engine::UIEvent<>& OnClickGallery() override { return ClickOf(btnGallery); }
    engine::UIEvent<>& OnClickFrameShop() override { return ClickOf(btnFrameShop); }
    engine::UIEvent<>& OnClickPenShop() override { return ClickOf(btnPenShop); }
    engine::UIEvent<>& OnClickBtnDaily() override { return ClickOf(btnAttendance); }
    engine::UIEvent<>& OnClickThemePreview() { return ClickOf(btnThemeShop); }

    /* SHOWING */
    bool IsShowing() const override { return isShowing; }
    // The group on, then the show animation over `animList`.
    void Show();
    // Immediate: every active step rewound and the group off at once; otherwise the hide
    // animation, which turns the group off when its last rewind ends.
    void Hide(bool immediate) override;
    // The start, shop and gallery buttons and the bar on or off together (nothing when any is missing).
    void SetActiveContents(bool active, bool activeToStart);

    /* PER LEVEL */
    // Badges, the coin-changed subscription (one per panel, however often this runs) and the
    // daily button.
    void Initialize(bool isBlack) override;
    void UpdatePurchasable(int changedCoin);
    void VisiablePurchableThemeShop();
    // The bar's fill (0..1) towards the next unlock, or -1 when nothing is left (bar unchanged).
    float RefreshNextUnlock(int level);
    // The level number (chapter - 1) x totalPicture + level on a plate sized by its digits.
    void RefreshLevelTmp(int totalPicture, int chapter, int level, const GameSettings* gameSetting);
    void VisiablePanelDaily(bool isShow) override;
    void RefreshPanelDaily() override;
    void PlayDontEnoughCoin();
    void ChangeStartButton(bool isSpecialLevel);
    // Event-bus handler of CLOSE_SKIN_SHOP: the pen and frame badges.
    void OnCloseSkipShop(IGlobalEventData* data);

    /* ENGINE STEPS */
    void Start() override;
    void OnDestroy() override;

    /* STATE */
    engine::RoutineHandle coroutineAnim;
    bool isShowing = false;

  private:
    engine::UIEvent<>& ClickOf(const engine::Ref<engine::Button>& b) {
        return b ? b->onClick : missingClick_;
    }
    ILobbyDailyReward* DailyReward() const;
    ILobbyThemes* Themes() const;
    void SetGroup(bool visible);
    void StopAnim();
    void RefreshShopBadges();

    engine::UIEvent<> missingClick_;
    engine::ListenerToken coinToken_ = 0;
    GlobalEventHandler closeShopHandler_;
};

}  // namespace Script
