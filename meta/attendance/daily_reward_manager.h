#pragma once
// `Script::DailyRewardManager`: the rules of the daily attendance row. Once per calendar day the
// player claims the next day cell for its coins; a rewarded ad claims the following cell at once;
// after the last cell the row starts again. The claimed-day counter and the last claim date live
// in the ETC save group. It drives the daily panel's cells and animator and answers the lobby.
// Main thread only.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/listener_set.h"
#include "foundation/ui/behaviour_base.h"
#include "screens/panels/daily_button.h"
#include "screens/panels/lobby_daily_reward.h"
#include "screens/panels/panel_daily.h"

namespace Script {

class DailyRewardManager : public Orbisk::Util::BehaviourBase, public ILobbyDailyReward {
  public:
    using EState = DailyButton::EState;
    static constexpr double RESET_SECONDS = 10;  // after the last claim, before the row restarts

    /* AUTHORED */
    std::vector<engine::Ref<DailyButton>> _dailyBtns;  // the cells in day order
    engine::Ref<PanelDaily> _panelDaily;
    engine::Ref<engine::Object> _contents;  // what Show and Hide turn on and off
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::AudioSource> audioSource;

    /* CALLED BY THE LOBBY */
    // True on a calendar day other than that of the last claim (then also "HideAds").
    bool CompareDailyDate() override;
    // Cells from the counter: the claimed ones, then today's claimable or locked one.
    void RefreshDailyButtonState() override;
    void RefreshDailyButtonSprite() override;
    void Show() override;
    void Hide() override;

    /* HANDLERS */
    void OnClickDayButton(int index);
    void OnClickClaim();
    void OnClickNextDay();
    void OnNextDayAdResult(bool granted);
    void OnClickNoThanks();
    void OnClickClose();
    void PlaySound(const std::string& clipName);

    int CellCount() const { return static_cast<int>(_dailyBtns.size()); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    DailyButton* Cell(int i) const;
    // The counter, kept within 0..N.
    int Counter() const;
    bool IsNewDay() const;
    int FirstCell(EState state) const;
    // Pays cell i, marks it claimed, moves the counter on and saves.
    void Claim(int i, bool setDate);
    void Trigger(const char* name, bool set);
    engine::Routine Co_CompareDailyDate();

    engine::ListenerSet listeners_;
};

}  // namespace Script
