/*
 * Pays out the level-end reward and closes the view a second later. Awake publishes the view
 * through Instance, which the static GetReward reads, and registers "Close" so that OnNext can
 * invoke it by name. The claim button and the back key both end in OnNext.
 */
#include "screens/legacy/result_view.h"

#include "engine/core/reset_registry.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"

namespace Legacy {

namespace {
const engine::RegisteredReset kReset{"Legacy::ResultView", &ResultView::ResetForTests};
}  // namespace

using Orbisk::Core::User;

engine::Ref<ResultView>& ResultView::Instance() {
    static engine::Ref<ResultView> view;
    return view;
}

ResultView* ResultView::_instance() {
    return Instance().get();
}

void ResultView::ResetForTests() {
    Instance().reset();
    _prvTime = {};
    _adCounter = 0;
}

void ResultView::Awake() {
    Instance() = this;
    RegisterMethod("Close", [this] { Close(); });
}

void ResultView::Update() {
    // Needs the claim button on screen, so the key does nothing before DelayShowClose reveals a
    // hidden button or after a claim hides it.
    if (LegacyScreen::BackKeyDown() && LegacyScreen::IsShown((*this)[BTN::Claim]))
        OnButtonEvent(static_cast<int>(BTN::Claim));
}

void ResultView::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    if (static_cast<BTN>(buttonId) == BTN::Claim) OnNext();
}

void ResultView::OnNext() {
    User::SetCoin(User::Coin() + _rewardCoin);
    Orbisk::Core::Analytics::Event_GetCoin("coin", _rewardCoin, "reward", "LevelEnd");
    // Hiding both buttons during the one-second wait keeps the reward from being claimed again.
    LegacyScreen::SetShown((*this)[BTN::Claim], false);
    LegacyScreen::SetShown((*this)[BTN::ExtraReward], false);
    Invoke("Close", 1.0);
}

int ResultView::GetReward(int rank) {
    ResultView* view = _instance();
    // Ranks start at 1 and the list at 0, so rank 1 reads entry 0. With three rewards, rank 4
    // gives 0, as does having no view.
    if (!view || rank < 1 || rank > static_cast<int>(view->_rewardCoins.size())) return 0;
    return view->_rewardCoins[static_cast<size_t>(rank - 1)];
}

void ResultView::DelayShowClose() {
    LegacyScreen::SetShown((*this)[BTN::Claim], true);
}

void ResultView::ShowParticle(int rank) {
    // Effects are only switched on here; ranks outside 1 to 3 change nothing.
    if (rank == 1) {
        LegacyScreen::SetShown((*this)[GO::Confetti_1st], true);
        LegacyScreen::SetShown((*this)[GO::Imoji_1st], true);
    } else if (rank == 2 || rank == 3) {
        LegacyScreen::SetShown((*this)[GO::Imoji_2st], true);
    }
}

std::string ResultView::RankText(int rank) {
    switch (rank) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(rank) + "th";
    }
}

void ResultView::SetRankText(int rank) {
    if (auto* label = (*this)[TXT::PlayerRank]) label->SetText(RankText(rank));
}

}  // namespace Legacy
