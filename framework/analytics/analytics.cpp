/*
 * Turns game events into calls to three services: progression, resource and design events for play
 * analytics, named events with parameters for the backend, and tokens for attribution. Public
 * methods build the values and pass them to the helpers in `detail`. Most backend events go
 * through `SendGated`, which drops them until the social SDK is ready, and get shared parameters
 * from `AddTail`. The start time, parameter providers and user properties live in one state
 * object, while once-only events keep their flags in `Prefs`. A level start must precede its end
 * for the play time to be measured.
 */
#include "framework/analytics/analytics.h"

#include <cstdio>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "framework/analytics/adjust_events.h"
#include "framework/analytics/analytics_state.h"
#include "sdk/analytics_attribution.h"
#include "sdk/analytics_play.h"
#include "sdk/analytics_social.h"

namespace Orbisk::Core {

namespace detail {

namespace {
std::unique_ptr<AnalyticsState> gState;
}

// Created on demand, so any method may be called before `Init`. A reference must not be kept
// across `ResetState`, which destroys the object.
AnalyticsState& State() {
    if (!gState) gState = std::make_unique<AnalyticsState>();
    return *gState;
}

void ResetState() {
    gState.reset();
}

bool SocialReady() {
    return sdk::SocialSdk::Instance().IsInitialized();
}

// Appends the registered providers' values, if asked for, and then the user properties. Level
// events pass false and so carry user properties alone. A key with an empty provider is still
// sent, with empty text.
void AddTail(Params& params, bool withExtras) {
    if (withExtras) {
        // Copied first: a provider may register another while it runs.
        auto extras = State().additionalParam;
        for (const auto& [key, provider] : extras)
            params.emplace_back(key, provider ? provider() : std::string());
    }
    for (const auto& [key, value] : State().userPropertyParam) params.emplace_back(key, value);
}

// Events that arrive before the social SDK is ready are dropped, not queued.
void SendGated(const std::string& eventName, const Params& params) {
    if (!SocialReady()) return;
    sdk::BackendAnalytics::Instance().LogEvent(eventName, params);
}

// Keeps no record, so calling it again sends the token again; an empty token sends nothing.
void SendAttribution(const std::string& field) {
    std::string token = AdjustEvents::singleton().Get(field);
    if (!token.empty()) sdk::AttributionSdk::Instance().TrackEvent(token);
}

// The flag is stored under the token, not the field name: a changed token can be sent afresh, and
// two fields with the same token share one send. An empty token stores no flag, so the event can
// still go out once a token is configured.
void SendAttributionOnce(const std::string& field) {
    std::string token = AdjustEvents::singleton().Get(field);
    if (token.empty() || engine::Prefs::GetInt(token, 0) == 1) return;
    engine::Prefs::SetInt(token, 1);
    sdk::AttributionSdk::Instance().TrackEvent(token);
}

void SendDesign(const std::string& eventId) {
    sdk::PlayAnalytics::Instance().AddDesignEvent(eventId);
}

}  // namespace detail

using namespace detail;

namespace {

// The sign is written separately because `%03d` counts it in the width: -5 would become "-05",
// while this gives "-005". 7 becomes "007" and 1234 stays whole.
std::string D3(int n) {
    char buf[32];
    if (n < 0)
        std::snprintf(buf, sizeof buf, "-%03d", -n);
    else
        std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// Pads to at least two digits: 5 becomes "05" and 123 stays "123".
std::string TwoDigits(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string P(FB_PARAM p) {
    return NameOf(p);
}
std::string E(FB_EVENT e) {
    return NameOf(e);
}

// Joins three parts with colons. `sub` may contain colons of its own, as the text from `V2Design`
// does, which adds a level to the id.
std::string Design(Custom_Category c, const std::string& sub, Custom_OutCome o) {
    return NameOf(c) + ":" + sub + ":" + NameOf(o);
}

// "Tutorial:Level0N" for stages 1 to 6.
bool TutorialLevel(int stage, Custom_SubCategory& out) {
    // `out` is left unset when this returns false, so callers read it only after true.
    if (stage < 1 || stage > 6) return false;
    // Relies on the six level values being consecutive in the enum: stage 3 is `Level01` plus 2.
    out = static_cast<Custom_SubCategory>(static_cast<int>(Custom_SubCategory::Level01) + stage - 1);
    return true;
}

// The ranges mirror the `level_N_end` names in `AdjustEvents`: stage 30 sends "level_30_end",
// stage 25 sends nothing. There is no once-only flag, so finishing a stage again sends it again.
void LevelEndMilestone(int stage) {
    if ((stage >= 1 && stage <= 10) || (stage >= 20 && stage <= 150 && stage % 10 == 0))
        SendAttribution("level_" + std::to_string(stage) + "_end");
}

// Counts from the latest `Event_Start` or `Event_StartV2`; starting another level moves the
// origin.
double SecondsSinceStart() {
    return (engine::DateTime::Now() - State().playStartTime).TotalSeconds();
}

// Shared by earning and spending, which differ in flow and event name. The resource event goes out
// regardless of the social SDK; only the backend event is gated.
void Coin(sdk::ResourceFlowType flow, FB_EVENT event, const std::string& currency, int amount,
          const std::string& itemType, const std::string& placement) {
    sdk::PlayAnalytics::Instance().AddResourceEvent(flow, currency, static_cast<float>(amount), itemType,
                                                    placement);
    Params p{{P(FB_PARAM::placement), placement},
             {P(FB_PARAM::Virtual_currency_name), currency},
             {P(FB_PARAM::item_name), currency},
             {P(FB_PARAM::value), amount}};
    AddTail(p, true);
    SendGated(E(event), p);
}

// Step 0 stands for the day as a whole: day 2 gives "Day2", while step 3 named "Mix" gives
// "Day2:Step3_Mix".
std::string V2Design(int day, int step, const std::string& stepName) {
    std::string sub = "Day" + std::to_string(day);
    if (step != 0) sub += ":Step" + std::to_string(step) + "_" + stepName;
    return sub;
}

}  // namespace

/* START AND COMMON */

void Analytics::Init() {
    State();
    auto& play = sdk::PlayAnalytics::Instance();
    // The build is chosen before `Initialize()`, and the first-open event below is sent after it.
    play.UseApplicationVersionAsBuild();
    play.Initialize();
    play.SubscribeMediationImpressions();
    EVENT_FirstOpen();
    std::string version = engine::Application::version();
    // The default is the current version, so a first launch compares equal, counts as NEW and
    // stores it. An install that began on 1.0 stays NEW on 1.0; after an update to 1.1 it is OLD,
    // and since the stored value is not replaced, it stays OLD on later versions too.
    if (engine::Prefs::GetString("C_V", version) != version) {
        play.SetCustomDimension01("OLD");
        return;
    }
    play.SetCustomDimension01("NEW");
    engine::Prefs::SetString("C_V", version);
}

// The provider runs each time an event is built, so its value is current. Registering a key again
// replaces the provider and keeps its position.
void Analytics::RegistParamAction(const std::string& key, ParamAction action) {
    auto& list = State().additionalParam;
    for (auto& entry : list)
        if (entry.first == key) {
            entry.second = std::move(action);
            return;
        }
    list.emplace_back(key, std::move(action));
}

// The direct call needs the social SDK, but the list is updated either way, so later events carry
// the value even if it was set too early for the backend.
void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    if (SocialReady()) sdk::BackendAnalytics::Instance().SetUserProperty(key, value);
    auto& list = State().userPropertyParam;
    for (auto& entry : list)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    list.emplace_back(key, value);
}

// The event name itself is the `Prefs` key, so it must not clash with other keys, such as
// "f_first_tap".
bool Analytics::IsSendedEvent(const std::string& eventName) {
    return engine::Prefs::GetInt(eventName, 0) == 1;
}
void Analytics::SetSendedEvent(const std::string& eventName) {
    engine::Prefs::SetInt(eventName, 1);
}

/* GENERIC BACKEND EVENTS */

void Analytics::LogFirebase(const std::string& eventName) {
    // Unlike the overloads with a parameter, this one sends without the readiness check and
    // without the shared tail.
    sdk::BackendAnalytics::Instance().LogEvent(eventName, {});
}

void Analytics::LogFirebase(const std::string& eventName, FB_PARAM param, const std::string& value) {
    // The event's own parameter comes first, followed by the registered extras and user
    // properties.
    Params p{{P(param), value}};
    AddTail(p, true);
    SendGated(eventName, p);
}

void Analytics::LogFirebase(const std::string& eventName, FB_PARAM param, int value) {
    Params p{{P(param), value}};
    AddTail(p, true);
    SendGated(eventName, p);
}

/* LEVEL EVENTS */

void Analytics::Event_Start(const std::string& progression, int stage, int item_name, int level_type) {
    // Stamped before anything is sent, so the play time can be measured even when the backend
    // event is dropped.
    State().playStartTime = engine::DateTime::Now();
    sdk::PlayAnalytics::Instance().AddProgressionEvent(sdk::ProgressionStatus::Start,
                                                       progression + "_" + std::to_string(stage));
    Params p{{P(FB_PARAM::level_name), D3(stage)}};
    // A negative `item_name` or a `level_type` below 1 means that the value is absent, and the
    // parameter is left out.
    if (item_name >= 0) p.emplace_back(P(FB_PARAM::item_name), D3(item_name));
    if (level_type >= 1) p.emplace_back(P(FB_PARAM::level_type), std::to_string(level_type));
    AddTail(p, false);
    SendGated(E(FB_EVENT::level_start), p);
    // Only levels 1 to 3 have start names among the attribution fields.
    if (stage >= 1 && stage <= 3) SendAttribution("level_" + std::to_string(stage) + "_start");
    Custom_SubCategory sub;
    if (TutorialLevel(stage, sub)) EVENT_Custom(Custom_Category::Tutorial, sub, Custom_OutCome::Start);
}

void Analytics::Event_Complete(const std::string& progression, int stage, int success, float playTime,
                               int fail, int level_type, int click_count) {
    // Exactly 0 asks for the time since the last start; any other value is reported as given.
    double seconds = playTime == 0.0f ? SecondsSinceStart() : static_cast<double>(playTime);
    sdk::PlayAnalytics::Instance().AddProgressionEvent(
        sdk::ProgressionStatus::Complete, progression + "_" + std::to_string(stage), "", "", success);
    // `success` is sent as text but the time as a number, so changing either type changes what the
    // backend receives.
    Params p{{P(FB_PARAM::level_name), D3(stage)},
             {P(FB_PARAM::success), std::to_string(success)},
             {P(FB_PARAM::timespent), seconds}};
    if (fail >= 0) p.emplace_back(P(FB_PARAM::fail), std::to_string(fail));
    if (level_type > 0) p.emplace_back(P(FB_PARAM::level_type), std::to_string(level_type));
    if (click_count > 0) p.emplace_back(P(FB_PARAM::click_count), click_count);
    AddTail(p, false);
    SendGated(E(FB_EVENT::level_end), p);
    // Finishing stage 1 also counts as completing the tutorial; that event carries no parameters.
    if (stage == 1) SendGated(E(FB_EVENT::tutorial_complete), {});
    Custom_SubCategory sub;
    if (TutorialLevel(stage, sub)) EVENT_Custom(Custom_Category::Tutorial, sub, Custom_OutCome::End);
    LevelEndMilestone(stage);
}

void Analytics::Event_Fail(const std::string& progression, int stage, int score) {
    // A failure reaches play analytics alone and leaves the start time untouched.
    sdk::PlayAnalytics::Instance().AddProgressionEvent(
        sdk::ProgressionStatus::Fail, progression + "_" + std::to_string(stage), "", "", score);
}

void Analytics::Event_StartV2(const std::string& progression, int day, int theme, int step,
                              const std::string& stepName, int item_name, int level_type) {
    State().playStartTime = engine::DateTime::Now();
    // Day 3, theme 1, step 2 is reported as "Day03" and "Theme01-Step02".
    sdk::PlayAnalytics::Instance().AddProgressionEvent(
        sdk::ProgressionStatus::Start, "Day" + TwoDigits(day),
        "Theme" + TwoDigits(theme) + "-Step" + TwoDigits(step));
    // The day takes the place of the stage number, so both versions share the `level_name` format.
    Params p{{P(FB_PARAM::level_name), D3(day)}};
    AddTail(p, false);
    SendGated(E(FB_EVENT::level_start), p);
    // Later steps end here, so the attribution and tutorial start events are not repeated for each
    // step of a day.
    if (step > 0) return;
    if (day >= 1 && day <= 3) SendAttribution("level_" + std::to_string(day) + "_start");
    if (day <= 3)
        EVENT_Custom(Custom_Category::Tutorial, V2Design(day, step, stepName), Custom_OutCome::Start);
}

void Analytics::Event_CompleteV2(const std::string& progression, int day, int theme, int step,
                                 const std::string& stepName, int success, bool isDayComplete, float playTime,
                                 int fail, int level_type) {
    double seconds = playTime == 0.0f ? SecondsSinceStart() : static_cast<double>(playTime);
    sdk::PlayAnalytics::Instance().AddProgressionEvent(
        sdk::ProgressionStatus::Complete, "Day" + TwoDigits(day),
        "Theme" + TwoDigits(theme) + "-Step" + TwoDigits(step), "", success);
    // Progression and tutorial events go out for every step, but the milestone and `level_end`
    // wait for the whole day to be complete.
    if (isDayComplete) LevelEndMilestone(day);
    if (day <= 3) EVENT_Custom(Custom_Category::Tutorial, V2Design(day, step, stepName), Custom_OutCome::End);
    // `SendGated` checks readiness as well; testing it here avoids building parameters that would
    // be dropped.
    if (isDayComplete && SocialReady()) {
        Params p{{P(FB_PARAM::level_name), D3(day)},
                 {P(FB_PARAM::success), std::to_string(success)},
                 {P(FB_PARAM::timespent), seconds}};
        if (fail >= 0) p.emplace_back(P(FB_PARAM::fail), std::to_string(fail));
        if (level_type > 0) p.emplace_back(P(FB_PARAM::level_type), std::to_string(level_type));
        AddTail(p, false);
        SendGated(E(FB_EVENT::level_end), p);
        if (day == 1) SendGated(E(FB_EVENT::tutorial_complete), {});
    }
}

/* ECONOMY EVENTS */

void Analytics::Event_GetCoin(const std::string& currency, int amount, const std::string& itemType,
                              const std::string& placement) {
    // `Source` marks currency gained; `Event_UseCoin` is the same call with `Sink` for currency
    // spent.
    Coin(sdk::ResourceFlowType::Source, FB_EVENT::earn_virtual_currency, currency, amount, itemType,
         placement);
}

void Analytics::Event_UseCoin(const std::string& currency, int amount, const std::string& itemType,
                              const std::string& placement) {
    Coin(sdk::ResourceFlowType::Sink, FB_EVENT::spend_virtual_currency, currency, amount, itemType,
         placement);
}

/* DESIGN EVENTS */

void Analytics::EVENT_Custom(Custom_Category category, Custom_SubCategory sub_category,
                             Custom_OutCome outcome) {
    SendDesign(Design(category, NameOf(sub_category), outcome));
}

void Analytics::EVENT_Custom(Custom_Category category, const std::string& sub_category,
                             Custom_OutCome outcome) {
    SendDesign(Design(category, sub_category, outcome));
}

void Analytics::EVENT_FirstOpen() {
    // The two parts keep separate flags, one under the token and one under "Firstopen". If the
    // token is empty on the first launch, attribution can still be sent on a later one.
    SendAttributionOnce("first_open");
    if (engine::Prefs::GetInt("Firstopen", 0) != 1) {
        engine::Prefs::SetInt("Firstopen", 1);
        EVENT_Custom(Custom_Category::Tutorial, Custom_SubCategory::Firstopen, Custom_OutCome::Start);
    }
}

void Analytics::EVENT_FirstTap() {
    if (engine::Prefs::GetInt("f_first_tap", 0) == 1) return;
    // Set before sending, so a second tap finds the flag and returns.
    engine::Prefs::SetInt("f_first_tap", 1);
    EVENT_Custom(Custom_Category::Tutorial, Custom_SubCategory::Firstopen, Custom_OutCome::Start);
    LogFirebase("f_first_tap");
}

// The backend counts every visit, while attribution hears of the first one only.
void Analytics::EVENT_VisitShop() {
    LogFirebase(E(FB_EVENT::visit_shop));
    SendAttributionOnce("first_visit_shop");
}

void Analytics::EVENT_VisitShop01() {
    // Already includes the general visit, so calling `EVENT_VisitShop` as well would count it
    // twice.
    EVENT_VisitShop();
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::VisitShop01, Custom_OutCome::Start);
}

void Analytics::EVENT_VisitShop02() {
    EVENT_VisitShop();
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::VisitShop02, Custom_OutCome::Start);
}

void Analytics::EVENT_VisitUpgrade() {
    EVENT_VisitShop();
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::Upgrade, Custom_OutCome::Start);
}

void Analytics::EVENT_BuyShop01() {
    // A purchase sends the design event alone and does not count as another visit.
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::VisitShop01, Custom_OutCome::Buy);
}
void Analytics::EVENT_BuyShop02() {
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::VisitShop02, Custom_OutCome::Buy);
}
void Analytics::EVENT_BuyUpgrade() {
    EVENT_Custom(Custom_Category::Normal, Custom_SubCategory::Upgrade, Custom_OutCome::Buy);
}

void Analytics::EVENT_NewUnlock(int step) {
    // Steps outside 1 to 3 are ignored, since the cast below would otherwise reach unrelated enum
    // values; step 3 is `Newunlock01` plus 2.
    if (step < 1 || step > 3) return;
    auto sub = static_cast<Custom_SubCategory>(static_cast<int>(Custom_SubCategory::Newunlock01) + step - 1);
    EVENT_Custom(Custom_Category::Tutorial, sub, Custom_OutCome::Open);
}

void Analytics::EVENT_StartShade(int order) {
    // The order is not padded: 4 gives "Shade_4", which `EVENT_EndShade` must match for the two to
    // pair up.
    EVENT_Custom(Custom_Category::Tutorial, "Shade_" + std::to_string(order), Custom_OutCome::Start);
}

void Analytics::EVENT_EndShade(int order) {
    EVENT_Custom(Custom_Category::Tutorial, "Shade_" + std::to_string(order), Custom_OutCome::End);
}

void Analytics::Event_Tutorial_Funnel(const std::string& sub_category, Custom_OutCome outCome) {
    // The text goes into the design id unchanged, so any colon in it adds a level.
    EVENT_Custom(Custom_Category::Tutorial, sub_category, outCome);
}

void Analytics::Event_Normal_Funnel(const std::string& sub_category, Custom_OutCome outCome) {
    EVENT_Custom(Custom_Category::Normal, sub_category, outCome);
}

void Analytics::Event_Upgrade(const std::string& name, int level) {
    // The level is sent as a number, and the registered extras are included, unlike in the level
    // events.
    Params p{{P(FB_PARAM::skill_name), name}, {P(FB_PARAM::skill_level), level}};
    AddTail(p, true);
    SendGated(E(FB_EVENT::skill_upgrade), p);
}

void Analytics::EVENT_MobileNotification(Event_Action action, Noti_Placement placement) {
    Params p{{P(FB_PARAM::placement), NameOf(placement)}, {P(FB_PARAM::action), NameOf(action)}};
    AddTail(p, true);
    SendGated(E(FB_EVENT::notification), p);
}

/* STATE */

int Analytics::latestRewardedVideoError() {
    // Like the getters below, this goes through `State()`, so before anything is recorded it
    // returns the default of a new state.
    return State().latestRewardedVideoError;
}
int Analytics::latestInterstitialError() {
    return State().latestInterstitialError;
}
std::string Analytics::interstitialPlacement() {
    return State().interstitialPlacement;
}
std::string Analytics::rewardPlacement() {
    return State().rewardPlacement;
}
engine::DateTime Analytics::playStartTime() {
    return State().playStartTime;
}

// Clears the state and the loaded tokens but not `Prefs`, so once-only events stay marked as sent.
void Analytics::ResetForTests() {
    ResetState();
    AdjustEvents::ResetForTests();
}

namespace {
// The constructor runs during static initialisation, which ties the reset to this name without a
// call from elsewhere.
const engine::RegisteredReset kReset{"Orbisk::Core::Analytics", &Analytics::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
