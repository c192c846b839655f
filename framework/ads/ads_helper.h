#pragma once
// `AdsHelper.Interstitial`: the interstitial placements the game uses: chance-based ones (gallery
// enter, shop back, daily end) and the level-end one, skipped on review-prompt stages. Every
// placement goes through the paced request of the ad manager.
#include <functional>
#include <string>

namespace Orbisk::Kestrune {

class AdsHelper {
  public:
    enum class ELogClassName { Interstitial = 0, RewardedVideo = 1 };

    // Development builds only: an info line "[{class}.{func}] {log}".
    static void PrintLog(ELogClassName className, const std::string& funcName, const std::string& log);

    // Which stages show the store review prompt instead of the level-end interstitial. The game's
    // progress store registers its set here (the ad code cannot see it directly).
    static void SetReviewStageQuery(std::function<bool(int stage)> isReviewStage);

    class Interstitial {
      public:
        enum class EPlacement { Unknown = 0, levelend = 1, shopback = 2, dailyend = 3, galleryenter = 4 };
        static constexpr const char* KEY_IS_SKIPPED_CHEAT = "ah_is_sk";

        static void ShowWithProb(EPlacement placement, const std::string& probRemoteKey,
                                 std::function<void()> doneCallback);
        static void ShowWithLevelEnd(std::function<void()> doneCallback);
        static void _ShowInterstitial(const std::string& placement, std::function<void()> doneCallback);
        static bool IsOnSkippedCheat();
        static void SetIsOnSkippedCheat(bool v);
        static bool IsAdReady();
        static const char* PlacementName(EPlacement p);
        // The random draw of ShowWithProb (0..99); tests may fix it.
        static void SetRandomSource(std::function<int()> source);
        static void ResetForTests();
    };
};

}  // namespace Orbisk::Kestrune
