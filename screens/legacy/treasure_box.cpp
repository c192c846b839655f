/*
 * Lets the player spend keys on chests, each paying coins or one COOL skin picked at the start.
 * OnSelectedBox decides the reward, charges the key and then schedules Refresh, which chooses the
 * buttons to show. The last chest also schedules Close. Close saves, switches the main camera back
 * on and replaces this scene with the result scene.
 */
#include "screens/legacy/treasure_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/util/collection_extensions.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/new_skin.h"

namespace Legacy {

using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

void TreasureBox::Awake() {
    // Invoke and CancelInvoke work by these strings, so they must match the names used below.
    RegisterMethod("Refresh", [this] { Refresh(); });
    RegisterMethod("Close", [this] { Close(); });
}

void TreasureBox::Start() {
    // Kept in `_main` so that Close can switch the same camera back on.
    _main = engine::Camera::main();
    if (_main) _main->SetEnabled(false);
    Refresh();
    SetBestReward();
    PlaceItems();
}

void TreasureBox::Update() {
    // The back key works only while the close button is shown, so it cannot skip the chest choice.
    if (LegacyScreen::BackKeyDown() && LegacyScreen::IsShown((*this)[BTN::Close]))
        OnButtonEvent(static_cast<int>(BTN::Close));
}

void TreasureBox::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    switch (static_cast<BTN>(buttonId)) {
        case BTN::Close:
            Close();
            break;
        case BTN::Ads:
            TryGetCoinWithAds();
            break;
        default:
            break;
    }
}

// Without keys it offers Close and the ad; with keys but nothing left to win, Close alone;
// otherwise the prompt to choose. Once the last chest is open the prompt branch applies even with
// keys left, as Close is already scheduled.
void TreasureBox::Refresh() {
    const int keys = User::Key();
    if (keys <= 0) {
        LegacyScreen::SetShown((*this)[BTN::Close], true);
        LegacyScreen::SetShown((*this)[BTN::Ads], true);
        LegacyScreen::SetShown((*this)[TXT::ChooseAChest], false);
        Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, "treasurebox", !User::IsRewardShown());
    } else if (!HasCoinLeft() && _rewardSkinID <= 0 && _boxOpenCount < BOX_COUNT) {
        // Keys are left but no chest could pay anything: offer the way out.
        LegacyScreen::SetShown((*this)[BTN::Close], true);
        LegacyScreen::SetShown((*this)[BTN::Ads], false);
        LegacyScreen::SetShown((*this)[TXT::ChooseAChest], false);
    } else {
        LegacyScreen::SetShown((*this)[BTN::Close], false);
        LegacyScreen::SetShown((*this)[BTN::Ads], false);
        LegacyScreen::SetShown((*this)[TXT::ChooseAChest], true);
    }
    // Two keys give two white pictures and a third at half alpha.
    const IMG keyImages[] = {IMG::key_1, IMG::key_2, IMG::key_3};
    for (int k = 0; k < 3; ++k)
        if (engine::Image* img = (*this)[keyImages[k]])
            img->SetColor(keys >= k + 1 ? engine::Color::white() : engine::Color{1, 1, 1, 0.5f});
}

// An id of 0 stands for no skin to win. With up to three candidates the lowest id is taken, as the
// list is sorted: 12, 15, 20 gives 12. From four on the list is shuffled first.
void TreasureBox::SetBestReward() {
    _rewardSkinID = 0;
    std::vector<int> candidates = GetNotFoundSkinList("COOL");
    if (!candidates.empty()) {
        if (candidates.size() > 3) Orbisk::Util::CollectionExtensions::ShuffleIntArray(candidates);
        _rewardSkinID = candidates.front();
    }
    engine::Log::Info(std::to_string(_rewardSkinID));
}

// Does not filter by shop, so the result can hold skins and swords alike; UnlockSkin tells them
// apart.
std::vector<int> TreasureBox::GetNotFoundSkinList(const std::string& tap) const {
    std::vector<int> out;
    for (const Skin* row : DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID))
        if (row && row->tap == tap && !User::IsSkinUnlocked(row->id) && User::GetSkinCnt(row->id) < 100)
            out.push_back(row->id);
    std::sort(out.begin(), out.end());
    return out;
}

void TreasureBox::PlaceItems() {
    engine::RectTransform* container = (*this)[RT::ItemContainer];
    if (!container || !_item) return;
    // Children already in the container count towards BOX_COUNT, so only the difference is added.
    // A failed copy must leave the method, since the count would stop growing and the loop would
    // not end.
    while (container->transform()->childCount() <= BOX_COUNT - 1) {
        engine::Object* copy = engine::Object::Instantiate(_item->gameObject(), container->transform());
        if (!copy) return;
        copy->transform()->SetLocalScale({1, 1, 1});
        engine::Vector3 p = copy->transform()->localPosition();
        copy->transform()->SetLocalPosition({p.x, p.y, 0});
    }
}

// Takes amounts from the back and throws away those below 1. With 50, 0, 20, 0 the first call
// returns 20, the second 50 and the third 0.
int TreasureBox::PopCoin() {
    while (!_coinRewardStack.empty()) {
        const int amount = _coinRewardStack.back();
        _coinRewardStack.pop_back();
        if (amount >= 1) return amount;
    }
    return 0;
}

// Uses the same limit of 1 as PopCoin, so true means the next PopCoin will pay.
bool TreasureBox::HasCoinLeft() const {
    for (int amount : _coinRewardStack)
        if (amount >= 1) return true;
    return false;
}

void TreasureBox::OnSelectedBox(BoxItem* item) {
    if (!item || item->IsOpened() || _closing || _boxOpenCount >= BOX_COUNT) return;
    if (User::Key() <= 0) return;
    const int n = _boxOpenCount;
    bool skinBox = false;
    // `n` counts the chests opened before this one. The first three pay coins, the fourth and
    // fifth hold the skin with a chance of about 0.3. From the sixth on the chance is about 0.5,
    // or certain once the coins have run out, provided a skin is still to be won.
    if (n <= 2) {
        skinBox = false;
    } else if (n <= 4) {
        skinBox = engine::Random::value() <= 0.3f && _rewardSkinID > 0;
    } else if (!HasCoinLeft()) {
        skinBox = _rewardSkinID > 0;
    } else {
        skinBox = engine::Random::value() <= 0.5f && _rewardSkinID > 0;
    }
    const Skin* skin = skinBox ? DataBase::Get<Skin>(_rewardSkinID) : nullptr;
    // If the skin's row cannot be found, the chest falls back to coins.
    const int coin = skin ? 0 : PopCoin();
    if (!skin && coin < 1) {
        engine::Log::Warning("[TreasureBox.OnSelectedBox] no reward is left for this chest");
        return;
    }
    // The key is taken after a reward is certain, so an attempt that finds none costs nothing.
    User::SetKey(User::Key() - 1);
    _boxOpenCount += 1;
    if (skin) {
        UnlockSkin(item, *skin);
    } else {
        item->SetRewardCoin(coin);
        User::SetCoin(User::Coin() + coin);
        _totalReward += coin;
    }
    item->PalyAnimation();
    Invoke("Refresh", 1.0);
    if (_boxOpenCount >= BOX_COUNT) Invoke("Close", 1.0);
}

// Sets `NewSkin::from` before the delayed load so that the value is in place when that scene
// opens. Clearing `_rewardSkinID` keeps the skin from being paid twice.
void TreasureBox::UnlockSkin(BoxItem* item, const Skin& skin) {
    item->SetRewardSkin(skin);
    User::SetSkinUnlocked(skin.id);
    if (skin.shop == "SKIN") {
        User::SetSkin(skin.id);
        NewSkin::from = NewSkin::From::TreasureBox_Skin;
    } else if (skin.shop == "SWORD") {
        User::SetItem(skin.id);
        NewSkin::from = NewSkin::From::TreasureBox_Sword;
    }
    _rewardSkinID = 0;
    User::Save();
    StartRoutine(Co_DelayLoad());
}

engine::Routine TreasureBox::Co_DelayLoad() {
    co_yield std::make_unique<engine::WaitForSeconds>(1.0);
    LegacyScenes::LoadScene(LegacyScenes::NEW_SKIN, engine::LoadSceneMode::Additive);
}

void TreasureBox::Close() {
    // Both the button and the scheduled call can lead here; the flag lets the first one through,
    // and the pending call is then cancelled. OnSelectedBox also refuses chests once it is set.
    if (_closing) return;
    _closing = true;
    CancelInvoke("Close");
    User::Save();
    if (_main) _main->SetEnabled(true);
    // The unload sits in the load's callback, so this scene is not removed ahead of the result
    // scene.
    LegacyScenes::LoadScene(LegacyScenes::RESULT, engine::LoadSceneMode::Additive,
                            [](engine::Scene*) { LegacyScenes::UnloadScene(LegacyScenes::TREASURE_BOX); });
    // Reports the coins of this visit as one sum, which leaves out a skin.
    Analytics::Event_GetCoin("coin", _totalReward, "reward", "TreasureShop");
}

void TreasureBox::TryGetCoinWithAds() {
    LegacyScreen::AnnounceRewardedAd("treasurebox");
}

}  // namespace Legacy
