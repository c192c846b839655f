#pragma once
// `Legacy::ResultView`: the older template's rank-based result screen: the player's rank with its
// ending ("1st", "2nd", "11th", ...), confetti and faces for the top ranks, and a claim
// button that pays the reward. It lives in the older scene "Result".
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class ResultView : public Orbisk::UI::UIMono {
  public:
    enum class IMG { Max = 0 };
    enum class BTN { ExtraReward = 0, Claim = 1, Max = 2 };
    enum class TXT {
        RewardMulti = 0,
        Claim = 1,
        ExtraReward = 2,
        RewardLabel = 3,
        Reward = 4,
        PlayerRank = 5,
        Max = 6
    };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Confetti_1st = 0, Imoji_1st = 1, Imoji_2st = 2, Max = 3 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // The last result view created.
    static ResultView* _instance();
    static inline engine::DateTime _prvTime{};  // never used
    static inline int _adCounter = 0;           // never used

    /* AUTHORED */
    std::vector<int> _rewardCoins;  // coins by rank, rank 1 first
    int _rewardCoin = 0;
    int _extraRewardCoin = 0;
    int _userRank = 0;

    void Awake() override;
    void Update() override;
    void OnButtonEvent(int buttonId) override;

    // Pays the reward, hides the buttons and closes a second later.
    void OnNext();
    // The coins of `rank` (1 to the list's length) in the last view's list; 0 outside it.
    static int GetReward(int rank);
    bool CheckInterstitial() { return false; }
    void DelayShowClose();
    // Confetti and a face for rank 1, a face for ranks 2 and 3.
    void ShowParticle(int rank);
    void SetRankText(int rank);
    // "1st", "2nd" and "3rd" for the top three; every other rank, 21 or 0 or -1 too, takes "th".
    static std::string RankText(int rank);

    void TryGetCoinWithAds() {}
    void GetUserRank() {}
    void SetReward() {}
    void RefreshText() {}
    void Close() {}
    void ShowInappReveiw() {}

    // Forgets the last view (tests).
    static void ResetForTests();

  private:
    static engine::Ref<ResultView>& Instance();
};

}  // namespace Legacy
