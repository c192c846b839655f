#pragma once
// `Script::ThemeManager`: the rules of the room behind the drawing. The room is furnished from
// one of six theme groups, step by step, one room item per bought step; the player buys the
// selected group's next step with coins, switches to another open group, or opens a closed one
// (the library for coins, the others by a rewarded ad). It drives the theme preview, the theme
// panel and the room items, and answers the lobby's theme badge. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/listener_set.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/analytics/analytics_string.h"
#include "framework/statics/theme.h"
#include "screens/panels/lobby_themes.h"
#include "screens/panels/panel_theme.h"
#include "screens/panels/panel_theme_preview.h"
#include "screens/panels/theme_item.h"

namespace Script {

class ThemeManager : public Orbisk::Util::BehaviourBase, public ILobbyThemes {
  public:
    using Rows = std::vector<const Orbisk::Statics::Theme*>;
    using Items = std::vector<engine::Ref<ThemeItem>>;
    using EThemeType = PanelTheme::EThemeType;
    static constexpr int MAX_THEME_COUNT = 6;
    static constexpr double PURCHASE_LOCK_SECONDS = 2;

    /* AUTHORED (a group with n rows has n + 1 items: item 0 until sold out, item k after step k) */
    engine::Ref<PanelThemePreview> _panelThemePreview;
    engine::Ref<PanelTheme> _panelTheme;
    Items _defaultThemeItems, _playRoomThemeItems, _libraryThemeItems, _gardenThemeItems,
        _themeParkThemeItems, _moviesThemeItems;
    engine::Ref<engine::AudioSource> audioSource;

    /* STATE */
    Rows _defaultThemes, _playRoomThemes, _libraryThemes, _gardenThemes, _themeParkThemes, _moviesThemes;
    int _userThemeGroupIndex = 0;
    int _userThemeGroupCountIndex = 0;  // the selected group's step; -1 sold out
    Rows* _userThemeGroups = nullptr;   // the rows of the selected group
    int preGroupIndex = 0;

    /* CALLED BY THE DIRECTOR AND THE LOBBY */
    // Sorts the table rows into the groups, reads the stored progress and draws the room.
    void InitThemeInfos();
    // The preview's price, lock image and purchase button for the selected group's next step.
    void ChangeCostByPreview();
    bool IsThemeSoldOut() const { return _userThemeGroupCountIndex == -1; }
    void ShowThemePanel();
    // Stops the result particle of the default group's item 1.
    void StopParticle();
    // The next step (or, with the selected group sold out, the locked library) is affordable.
    bool CheckPurchaseTheme() override;

    /* HANDLERS (the views' click events reach them) */
    void PurchaseThemeItem();
    // Selects an open group, or opens a closed one (for coins when `isCoinGroup`, else by an ad).
    void ChangeThemeInfo(EThemeType group, bool isCoinGroup);
    void OnThemeAdCoinResult(bool granted);
    void OnClickPurchase();
    void OnClickThemePanel();
    void OnClickPopUpClose();
    void OnClickAdsCoin();
    void OnClickReturn();

    // The rewarded-ad pattern: loading overlay, analytics, the video; onDone(true) only when rewarded.
    void ShowRewardAds(std::function<void(bool)> onDone,
                       Orbisk::Core::AnalyticsString::AD_Placement placement);
    void PlaySound(const std::string& clipName);

    // The rows and items of a group (empty for an unknown group).
    Rows& RowsOf(int group);
    Items& ItemsOf(int group);
    // Redraws the room for the selected group; `reveal` >= 0 plays that item's reveal.
    void RefreshRoom(int reveal);

    void Awake() override;
    void OnDestroy() override;

  private:
    // The price of the selected group's current step, or -1 without one.
    int CurrentStepCost() const;
    void LoadRows();
    void SelectGroup(int group);
    void SetPreviewButtonsInteractable(bool on);
    void HideThemePanel();
    void MarkTarget(int group);
    engine::Routine CoUnlockPurchaseButtons();

    Rows emptyRows_;
    Items emptyItems_;
    engine::ListenerSet listeners_;
};

}  // namespace Script
