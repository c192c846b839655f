#pragma once
// `Analytics`: the one static facade through which the game reports play, economy and ad
// events. Each operation fans out to the backend analytics, the second analytics SDK, the
// attribution SDK and the social SDK. A gated send is a backend send that happens only while
// the social SDK reports itself initialised. Main thread only.
#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "framework/analytics/analytics_string.h"
#include "framework/analytics/analytics_vocabulary.h"

namespace sdk {
struct AdInfo;
enum class AdError;
}  // namespace sdk

namespace Orbisk::Core {

class Analytics {
  public:
    using FB_EVENT = Orbisk::Core::FB_EVENT;
    using FB_PARAM = Orbisk::Core::FB_PARAM;
    using Ad_Action = Orbisk::Core::Ad_Action;
    using AD_TYPE = Orbisk::Core::AD_TYPE;
    using Custom_Category = Orbisk::Core::Custom_Category;
    using Custom_SubCategory = Orbisk::Core::Custom_SubCategory;
    using Custom_OutCome = Orbisk::Core::Custom_OutCome;
    using Event_Action = Orbisk::Core::Event_Action;
    using Noti_Placement = Orbisk::Core::Noti_Placement;
    using FUNNEL_AD_IS = Orbisk::Core::FUNNEL_AD_IS;
    // An extra-parameter provider: called while an event is built, returns the value.
    using ParamAction = std::function<std::string()>;

    static constexpr const char* PROGRESSION_EVENT = "level";
    static constexpr const char* SDK_NAME = "applovin";

    /* START AND COMMON */
    // Starts the second analytics SDK, sends the first-open events and sets custom dimension 01
    // from the version of the first start ("C_V"): "NEW" in that version, "OLD" after.
    static void Init();
    // Adds or replaces (keeping its place) the provider of an extra parameter.
    static void RegistParamAction(const std::string& key, ParamAction action);
    static void SetUserProperty(const std::string& key, const std::string& value);
    // Once-only markers: the preference integer 1 under the event's name.
    static bool IsSendedEvent(const std::string& eventName);
    static void SetSendedEvent(const std::string& eventName);

    /* GENERIC BACKEND EVENTS */
    // Not gated, no parameters.
    static void LogFirebase(const std::string& eventName);
    // Gated, one parameter, then the extras and the user properties.
    static void LogFirebase(const std::string& eventName, FB_PARAM param, const std::string& value);
    static void LogFirebase(const std::string& eventName, FB_PARAM param, int value);

    /* LEVEL EVENTS */
    static void Event_Start(const std::string& progression, int stage, int item_name, int level_type);
    // A `playTime` of exactly 0 becomes the seconds since the last Event_Start.
    static void Event_Complete(const std::string& progression, int stage, int success, float playTime,
                               int fail, int level_type, int click_count);
    static void Event_Fail(const std::string& progression, int stage, int score);
    static void Event_StartV2(const std::string& progression, int day, int theme, int step,
                              const std::string& stepName, int item_name, int level_type);
    static void Event_CompleteV2(const std::string& progression, int day, int theme, int step,
                                 const std::string& stepName, int success, bool isDayComplete, float playTime,
                                 int fail, int level_type);

    /* ECONOMY EVENTS */
    static void Event_GetCoin(const std::string& currency, int amount, const std::string& itemType,
                              const std::string& placement);
    static void Event_UseCoin(const std::string& currency, int amount, const std::string& itemType,
                              const std::string& placement);

    /* DESIGN EVENTS (second analytics SDK, "category:sub-category:outcome") */
    static void EVENT_Custom(Custom_Category category, Custom_SubCategory sub_category,
                             Custom_OutCome outcome);
    static void EVENT_Custom(Custom_Category category, const std::string& sub_category,
                             Custom_OutCome outcome);
    static void EVENT_FirstOpen();
    static void EVENT_FirstTap();
    static void EVENT_VisitShop();
    static void EVENT_VisitShop01();
    static void EVENT_VisitShop02();
    static void EVENT_VisitUpgrade();
    static void EVENT_BuyShop01();
    static void EVENT_BuyShop02();
    static void EVENT_BuyUpgrade();
    static void EVENT_NewUnlock(int step);
    static void EVENT_StartShade(int order);
    static void EVENT_EndShade(int order);
    static void Event_Tutorial_Funnel(const std::string& sub_category, Custom_OutCome outCome);
    static void Event_Normal_Funnel(const std::string& sub_category, Custom_OutCome outCome);
    static void Event_Upgrade(const std::string& name, int level);
    static void EVENT_MobileNotification(Event_Action action, Noti_Placement placement);

    /* AD EVENTS */
    static void EVENT_AdInterstitial(Ad_Action action, const std::string& placement);
    static void EVENT_AdReward(Ad_Action action, const std::string& placement, bool isFirst);
    static void EVENT_AdOpen(Ad_Action action, const std::string& placement);

    /* MEDIATION HOOKS */
    static void HandleInterstitialFailedToLoad(const std::string& placement, int code);
    static void HandleInterstitialFailedToShow(const std::string& placement, int code);
    static void HandleRewardedAdFailedToLoad(const std::string& placement, int code);
    static void HandleRewardedAdFailedToShow(const std::string& placement, int code);
    // Starts the second SDK's timer keyed by the placement.
    static void HandleRewardedAdOpening(const std::string& placement);
    // Pauses (true) or resumes (false) that timer; the adapter calls it while a reward is pending.
    static void OnApplicationPause(bool pauseStatus, const std::string& placement);
    static void HandleInterstitialLeftApplication(const std::string& placement);
    static void HandleBannerOpened();
    static void HandleAdClickedEvent(const std::string& adUnitId);
    static void HandleInterstitialOpened(const std::string& placement);
    static void HandleUserEarnedReward(const std::string& placement);
    static void HandleRewardedAdClosed(const std::string& placement);
    static void HandleBannerFailedToLoad(int code);
    static sdk::AdError getLatestAdError(int errorCode);
    // The revenue callback of every paid impression; `adInfo` may be null (no revenue events then).
    static void HandleAdRevenuePaidEvent(AD_TYPE adType, const std::string& adUnitId,
                                         const sdk::AdInfo* adInfo);

    /* IMPRESSION ACCOUNTING */
    static void EVENT_AdImpression();
    static void EVENT_IsImpression();
    static void EVENT_RvImpression();
    static void _HandleAdRevenuePaidEvent(AD_TYPE adType, const std::string& adUnitId,
                                          const sdk::AdInfo* adInfo);
    static void _SendInvalidUnitId(AD_TYPE adType, const sdk::AdInfo* adInfo);

    /* STATE */
    static int latestRewardedVideoError();
    static int latestInterstitialError();
    static std::string interstitialPlacement();
    static std::string rewardPlacement();
    static engine::DateTime playStartTime();
    // Tests: forget all state, as at process start.
    static void ResetForTests();
};

}  // namespace Orbisk::Core
