/*
 * Calls the analytics facade and compares the names, parameters and order of what reaches the
 * recording services. One facade call can fan out into a backend event, a progression, resource or
 * design event on the play service and an attribution token, so a test often checks several
 * recorders after a single call. Once-only events and the first version seen are kept in Prefs,
 * which outlive Clear(); table-driven tests therefore clear the recorders before each case but
 * still share saved state. The second half covers the day, theme and step variants and the
 * rewarded ad events.
 */
#include "framework/analytics/analytics.h"

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "framework/analytics/analytics_string.h"

namespace {

using nlohmann::ordered_json;
using Orbisk::Core::Analytics;
using Orbisk::Core::AnalyticsString;
using Orbisk::Core::NameOf;
using A = Orbisk::Core::Analytics;

class AnalyticsFacadeTest : public analytics_test::AnalyticsTest {};

// The enum member's spelling is itself the text sent, so renaming a member changes the reported
// data. Odd spellings, mixed case and the trailing underscore of shop_item_ are therefore pinned
// exactly. The last case casts 42, which matches no member, and expects an empty string instead of
// a failure.
TEST(AnalyticsVocabulary, MemberNamesGoOutLetterForLetter) {
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {NameOf(A::Ad_Action::fail_show), "fail_show"},
        {NameOf(A::FB_EVENT::ad_interstital_end), "ad_interstital_end"},
        {NameOf(A::FB_EVENT::ad_impression_end), "ad_impression_end"},
        {NameOf(A::FB_PARAM::Virtual_currency_name), "Virtual_currency_name"},
        {NameOf(A::FB_PARAM::version), "version"},
        {NameOf(A::AD_TYPE::reward_video), "reward_video"},
        {NameOf(A::Custom_SubCategory::Newunlock03), "Newunlock03"},
        {NameOf(A::FUNNEL_AD_IS::ADFN_ISC_10_CALL), "ADFN_ISC_10_CALL"},
        {NameOf(A::Noti_Placement::option), "option"},
        {AnalyticsString::NameOf(AnalyticsString::AD_Placement::shop_item_), "shop_item_"},
        {AnalyticsString::NameOf(AnalyticsString::AD_Placement::ThemeAdCo), "ThemeAdCo"},
        {AnalyticsString::NameOf(AnalyticsString::FB_Placement::app_start), "app_start"},
        {AnalyticsString::NameOf(AnalyticsString::ItemID::LevelendAd3x), "LevelendAd3x"},
        {AnalyticsString::NameOf(AnalyticsString::ItemType::holiday_item), "holiday_item"},
        {NameOf(static_cast<A::Ad_Action>(42)), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// The version is stored under C_V at the first start, and a start whose version equals the stored
// one still reports NEW. The first_open marker is saved under the token text itself, so the Prefs
// key here is tok_first_open.
TEST_F(AnalyticsFacadeTest, FirstStartSetsTheDimensionAndSendsFirstOpenOnce) {
    Analytics::Init();
    EXPECT_EQ(play->Count("SetBuild"), 1);
    EXPECT_EQ(play->Count("Initialize"), 1);
    EXPECT_EQ(play->Count("SubscribeMediationImpressions"), 1);
    EXPECT_EQ(play->Calls("SetCustomDimension01").at(0)["value"], "NEW");
    EXPECT_EQ(engine::Prefs::GetString("C_V"), engine::Application::version());
    EXPECT_EQ(attribution->Tokens(), std::vector<std::string>{"tok_first_open"});
    EXPECT_EQ(engine::Prefs::GetInt("tok_first_open"), 1);
    EXPECT_EQ(play->DesignEvents(), std::vector<std::string>{"Tutorial:Firstopen:Start"});

    // Only the recordings go; the markers in Prefs stay, so the second Init sends neither the
    // token nor the design event again. The dimension is not once-only and is set at both starts.
    Clear();
    Analytics::Init();  // the next start of the same version
    EXPECT_TRUE(attribution->Tokens().empty());
    EXPECT_TRUE(play->DesignEvents().empty());
    EXPECT_EQ(play->Calls("SetCustomDimension01").at(0)["value"], "NEW");

    // Two taps give one backend event. The design list still holds a single start entry, although
    // Clear() emptied it and the second Init added nothing: the first tap sends it again by a path
    // of its own.
    Analytics::EVENT_FirstTap();
    Analytics::EVENT_FirstTap();
    EXPECT_EQ(play->DesignEvents(), std::vector<std::string>{"Tutorial:Firstopen:Start"});
    EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"f_first_tap"});
}

// Storing 0.9.0 beforehand stands for an earlier install. It differs from the running version, so
// the dimension becomes OLD, and C_V must not be overwritten, or the next start would look like a
// new install.
TEST_F(AnalyticsFacadeTest, ALaterVersionReportsOldAndKeepsTheFirstVersion) {
    engine::Prefs::SetString("C_V", "0.9.0");
    Analytics::Init();
    EXPECT_EQ(play->Calls("SetCustomDimension01").at(0)["value"], "OLD");
    EXPECT_EQ(engine::Prefs::GetString("C_V"), "0.9.0");
}

// A token that is empty and one that is absent from the table behave alike: the event is not
// attributed, while the rest of the call carries on. Here first_open is empty and level_1_end is
// absent, so only the level 1 start gets through.
TEST_F(AnalyticsFacadeTest, EmptyOrMissingTokensSwitchAttributionOff) {
    nlohmann::json tokens = {{"first_open", ""}, {"level_1_start", "tok_l1"}};
    SetTokens(tokens);
    Analytics::Init();
    Analytics::Event_Start("level", 1, -1, 0);
    Analytics::Event_Complete("level", 1, 3, 1.0f, -1, 0, 0);
    EXPECT_EQ(attribution->Tokens(), std::vector<std::string>{"tok_l1"});
    // Once-only markers use the token as their key, so an empty token must not leave a marker
    // under the empty key.
    EXPECT_FALSE(engine::Prefs::HasKey(""));
    EXPECT_EQ(engine::Prefs::GetInt("Firstopen"), 1);  // the design marker is separate

    // No asset at all: an error line, every token empty, nothing breaks.
    engine::Resources::Reset();
    // Reset drops the registered token table, and the content root is set again so that the lookup
    // runs against the test's data directory. The token cache must be reset too, or the earlier
    // tokens would still answer.
    engine::Resources::SetContentRoot(dataDir);
    Orbisk::Core::AdjustEvents::ResetForTests();
    attribution->Clear();
    Analytics::EVENT_VisitShop();
    Analytics::Event_Start("level", 2, -1, 0);
    EXPECT_TRUE(attribution->Tokens().empty());
    bool logged = false;
    // The error only has to mention the resource path somewhere in its text; the exact wording is
    // left free.
    for (const auto& m : log->Messages(engine::LogLevel::Error))
        logged |= m.find("Orbisk/AdjustEvents") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Follows one start call into three services. The backend gets the stage padded to three digits (7
// gives 007, 1234 stays as it is), while the progression name is unpadded (level_7). Stage 6 still
// has a tutorial design event but no start token; stage 7 has neither.
TEST_F(AnalyticsFacadeTest, LevelStartByStage) {
    struct Case {
        int stage;
        const char* levelName;
        std::vector<std::string> tokens;
        std::vector<std::string> designs;
    } cases[] = {
        {1, "001", {"tok_level_1_start"}, {"Tutorial:Level01:Start"}},
        {3, "003", {"tok_level_3_start"}, {"Tutorial:Level03:Start"}},
        {6, "006", {}, {"Tutorial:Level06:Start"}},
        {7, "007", {}, {}},
        {1234, "1234", {}, {}},
    };
    for (const auto& c : cases) {
        Clear();
        Analytics::Event_Start("level", c.stage, -1, 0);
        EXPECT_EQ(play->Calls("AddProgressionEvent").at(0)["progression01"],
                  "level_" + std::to_string(c.stage));
        EXPECT_EQ(backend->LastParams("level_start"), (ordered_json{{"level_name", c.levelName}})) << c.stage;
        EXPECT_EQ(attribution->Tokens(), c.tokens) << c.stage;
        EXPECT_EQ(play->DesignEvents(), c.designs) << c.stage;
    }
    Clear();
    // In the earlier cases item -1 and type 0 were left out of the parameters. Here item 5 is sent
    // as 005, padded like the level, and type 1 as plain text.
    Analytics::Event_Start("level", 2, 5, 1);
    EXPECT_EQ(backend->LastParams("level_start"),
              (ordered_json{{"level_name", "002"}, {"item_name", "005"}, {"level_type", "1"}}));
}

// With the social SDK not ready, level, coin, parameterised and user property sends leave the
// backend untouched, yet play and attribution still receive theirs. The gate therefore has to sit
// around the backend send alone, not around the whole method.
TEST_F(AnalyticsFacadeTest, GatedSendsSkipOnlyTheBackendWhileSocialIsNotReady) {
    social->SetInitialized(false);
    Analytics::Event_Start("level", 1, -1, 0);
    Analytics::Event_Complete("level", 1, 2, 3.0f, -1, 0, 0);
    Analytics::Event_GetCoin("coin", 10, "reward", "LevelEnd");
    Analytics::LogFirebase("invalid_ver", A::FB_PARAM::version, std::string("1.4.2"));
    Analytics::SetUserProperty("tier", "a");
    EXPECT_TRUE(backend->All().empty());
    // Two progression events, one from the start and one from the completion.
    EXPECT_EQ(play->Count("AddProgressionEvent"), 2);
    EXPECT_EQ(play->Count("AddResourceEvent"), 1);
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"tok_level_1_start", "tok_level_1_end"}));

    // Ungated sends go out regardless.
    Analytics::LogFirebase("visit_shop_pen");
    Analytics::EVENT_VisitShop();
    EXPECT_EQ(backend->EventNames(), (std::vector<std::string>{"visit_shop_pen", "visit_shop"}));
}

// Three rules with different ranges meet in one completion call. Tokens follow chosen milestones
// (10, 20 and 150 have one; 11, 155 and 160 do not), tutorial_complete belongs to stage 1, and the
// tutorial design event is still sent at stage 6 but not at 10.
TEST_F(AnalyticsFacadeTest, LevelEndMilestonesAndTutorialEvents) {
    struct Case {
        int stage;
        std::vector<std::string> tokens;
        bool tutorialComplete;
        std::vector<std::string> designs;
    } cases[] = {
        {1, {"tok_level_1_end"}, true, {"Tutorial:Level01:End"}},
        {6, {"tok_level_6_end"}, false, {"Tutorial:Level06:End"}},
        {10, {"tok_level_10_end"}, false, {}},
        {11, {}, false, {}},
        {20, {"tok_level_20_end"}, false, {}},
        {150, {"tok_level_150_end"}, false, {}},
        {155, {}, false, {}},
        {160, {}, false, {}},
    };
    for (const auto& c : cases) {
        Clear();
        Analytics::Event_Complete("level", c.stage, 3, 1.5f, -1, 0, 0);
        EXPECT_EQ(attribution->Tokens(), c.tokens) << c.stage;
        EXPECT_EQ(backend->Events("tutorial_complete").size(), c.tutorialComplete ? 1u : 0u) << c.stage;
        EXPECT_EQ(play->DesignEvents(), c.designs) << c.stage;
        // The score is the third argument of Event_Complete, the same value the backend receives
        // as success.
        EXPECT_EQ(play->Calls("AddProgressionEvent").at(0)["score"], 3);
    }
}

// A play time of zero asks for the time measured since Event_Start: the clock moves 42.5 seconds,
// so timespent is 42.5. A non-zero value such as 7.25 is sent as given. In the first call fail,
// level_type and click_count are absent because their arguments are -1, 0 and 0.
TEST_F(AnalyticsFacadeTest, LevelEndParametersAndMeasuredPlayTime) {
    Analytics::Event_Start("level", 4, -1, 0);
    now += engine::TimeSpan::FromSeconds(42.5).ticks;
    Analytics::Event_Complete("level", 4, 2, 0.0f, -1, 0, 0);
    auto events = backend->Events("level_end");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Names(events[0]), (std::vector<std::string>{"level_name", "success", "timespent"}));
    EXPECT_EQ(backend->LastParams("level_end"),
              (ordered_json{{"level_name", "004"}, {"success", "2"}, {"timespent", 42.5}}));

    // Both a user property and a registered extra are in place before the second completion. The
    // property is appended at the end, but the extra is not, so level_name appears once, from the
    // event itself.
    Analytics::SetUserProperty("tier", "gold");
    Analytics::RegistParamAction("level_name", [] { return std::string("004"); });
    Analytics::Event_Complete("level", 4, 1, 7.25f, 2, 1, 5);
    EXPECT_EQ(backend->LastParams("level_end"),
              (ordered_json{{"level_name", "004"},
                            {"success", "1"},
                            {"timespent", 7.25},
                            {"fail", "2"},
                            {"level_type", "1"},
                            {"click_count", 5},
                            {"tier", "gold"}}));  // no extras on level events
}

// Registering a name again replaces its action but not its position, so level_name stays ahead of
// mode and yields 012. The counter proves that the replaced action never runs, neither at
// registration nor at send time.
TEST_F(AnalyticsFacadeTest, TheTailIsOwnParametersThenExtrasThenUserProperties) {
    int calls = 0;
    Analytics::RegistParamAction("level_name", [&] { return std::to_string(++calls); });
    Analytics::RegistParamAction("mode", [] { return std::string("trace"); });
    Analytics::RegistParamAction("level_name", [] { return std::string("012"); });  // keeps its place
    Analytics::SetUserProperty("cohort", "b");
    Analytics::LogFirebase("popup_newpen_unlock", A::FB_PARAM::item_name, 7);
    auto events = backend->Events("popup_newpen_unlock");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Names(events[0]), (std::vector<std::string>{"item_name", "level_name", "mode", "cohort"}));
    EXPECT_EQ(backend->LastParams("popup_newpen_unlock"),
              (ordered_json{{"item_name", 7}, {"level_name", "012"}, {"mode", "trace"}, {"cohort", "b"}}));
    EXPECT_EQ(calls, 0);
    // A user property travels two ways: once as a property set on the backend, and again as a
    // parameter at the tail of later events.
    EXPECT_EQ(backend->Calls("SetUserProperty").at(0), (ordered_json{{"name", "cohort"}, {"value", "b"}}));
}

// Earning and spending mirror each other. The currency fills both Virtual_currency_name and
// item_name, and the last argument becomes the backend placement and the play itemId. The third
// argument, reward, reaches only the play event, as itemType. Unlike level events, coin events do
// carry the registered extras.
TEST_F(AnalyticsFacadeTest, CoinEvents) {
    Analytics::RegistParamAction("level_name", [] { return std::string("012"); });
    Analytics::Event_GetCoin(AnalyticsString::COIN, 300, "reward", "LevelendAd3x");
    EXPECT_EQ(backend->LastParams("earn_virtual_currency"), (ordered_json{{"placement", "LevelendAd3x"},
                                                                          {"Virtual_currency_name", "coin"},
                                                                          {"item_name", "coin"},
                                                                          {"value", 300},
                                                                          {"level_name", "012"}}));
    EXPECT_EQ(play->Calls("AddResourceEvent").at(0), (ordered_json{{"flow", "Source"},
                                                                   {"currency", "coin"},
                                                                   {"amount", 300.0},
                                                                   {"itemType", "reward"},
                                                                   {"itemId", "LevelendAd3x"}}));
    Analytics::Event_UseCoin(AnalyticsString::COIN, 50, "buy", "SkinShop");
    EXPECT_EQ(backend->LastParams("spend_virtual_currency")["value"], 50);
    // Earned coins flow as Source and spent ones as Sink; the amount passed in is positive both
    // times.
    EXPECT_EQ(play->Calls("AddResourceEvent").at(1)["flow"], "Sink");
}

// Unlock numbers are padded to two digits (2 gives Newunlock02), but shade numbers are not
// (Shade_2, Shade_11). Unlocks 0 and 4 fall outside the known steps and send no design event. The
// custom call shows the common form, category, subcategory and outcome joined by colons.
TEST_F(AnalyticsFacadeTest, DesignEventsOfTutorialAndShop) {
    struct Case {
        std::function<void()> call;
        std::vector<std::string> designs;
    } cases[] = {
        {[] { Analytics::EVENT_NewUnlock(0); }, {}},
        {[] { Analytics::EVENT_NewUnlock(2); }, {"Tutorial:Newunlock02:Open"}},
        {[] { Analytics::EVENT_NewUnlock(4); }, {}},
        {[] { Analytics::EVENT_StartShade(2); }, {"Tutorial:Shade_2:Start"}},
        {[] { Analytics::EVENT_EndShade(11); }, {"Tutorial:Shade_11:End"}},
        {[] { Analytics::EVENT_BuyShop02(); }, {"Normal:VisitShop02:Buy"}},
        {[] { Analytics::EVENT_VisitShop01(); }, {"Normal:VisitShop01:Start"}},
        {[] {
             Analytics::EVENT_Custom(A::Custom_Category::Normal, A::Custom_SubCategory::Upgrade,
                                     A::Custom_OutCome::Buy);
         },
         {"Normal:Upgrade:Buy"}},
    };
    for (auto& c : cases) {
        // Only the play recorder is compared here, so it alone needs clearing between cases.
        play->Clear();
        c.call();
        EXPECT_EQ(play->DesignEvents(), c.designs);
    }
}

// Both shops report the same backend event and share one attribution marker. Whichever is visited
// first uses up the token, here shop 02, and the visit to shop 01 adds only a second visit_shop.
TEST_F(AnalyticsFacadeTest, FirstShopVisitIsAttributedOnce) {
    Analytics::EVENT_VisitShop02();
    Analytics::EVENT_VisitShop01();
    EXPECT_EQ(backend->EventNames(), (std::vector<std::string>{"visit_shop", "visit_shop"}));
    EXPECT_EQ(attribution->Tokens(), std::vector<std::string>{"tok_first_visit_shop"});
    EXPECT_EQ(engine::Prefs::GetInt("tok_first_visit_shop"), 1);
}

// A marker means sent only when it equals 1. A stored 2 reads as not sent, and SetSendedEvent
// overwrites it with 1, after which the check succeeds.
TEST_F(AnalyticsFacadeTest, OnceOnlyMarkersCountOnlyTheValueOne) {
    engine::Prefs::SetInt("f_hold_to_draw", 2);
    EXPECT_FALSE(Analytics::IsSendedEvent("f_hold_to_draw"));
    Analytics::SetSendedEvent("f_hold_to_draw");
    EXPECT_TRUE(Analytics::IsSendedEvent("f_hold_to_draw"));
    engine::Prefs::SetInt("f_first_tap", 2);
    Analytics::EVENT_FirstTap();  // 2 is not "sent"
    EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"f_first_tap"});
}

}  // namespace

namespace {

class AnalyticsV2Test : public analytics_test::AnalyticsTest {};

// The same day is written three ways: Day01 in the progression, 001 as level_name and Day1 in the
// design event. Theme and step share the second progression field, so theme 2 at step 0 gives
// Theme02-Step00. Day 4 has neither a design event nor a token, even at step 0.
TEST_F(AnalyticsV2Test, DayEventsNameTheirProgressionAndTutorialStep) {
    struct Case {
        int day, theme, step;
        const char* stepName;
        const char* progression02;
        std::vector<std::string> designs;
        std::vector<std::string> tokens;
    } cases[] = {
        {1, 2, 0, "x", "Theme02-Step00", {"Tutorial:Day1:Start"}, {"tok_level_1_start"}},
        {3, 1, 0, "", "Theme01-Step00", {"Tutorial:Day3:Start"}, {"tok_level_3_start"}},
        {2, 1, 4, "trace", "Theme01-Step04", {}, {}},  // a step after the first stops after level_start
        {4, 1, 0, "", "Theme01-Step00", {}, {}},
    };
    for (const auto& c : cases) {
        Clear();
        Analytics::Event_StartV2("level", c.day, c.theme, c.step, c.stepName, -1, 0);
        auto progression = play->Calls("AddProgressionEvent").at(0);
        // The literal prefixes only work for days of one digit, which holds for every case in the
        // table.
        EXPECT_EQ(progression["progression01"], "Day0" + std::to_string(c.day));
        EXPECT_EQ(progression["progression02"], c.progression02);
        EXPECT_EQ(play->DesignEvents(), c.designs) << c.day << "/" << c.step;
        EXPECT_EQ(attribution->Tokens(), c.tokens) << c.day << "/" << c.step;
        EXPECT_EQ(backend->LastParams("level_start")["level_name"], "00" + std::to_string(c.day));
    }
    Clear();
    // Unlike a start, a completion past the first step still sends its design event and token.
    // Step number and name are joined into Step2_hold, and day 1 also sends tutorial_complete
    // after level_end.
    Analytics::Event_CompleteV2("level", 1, 1, 2, "hold", 3, true, 4.0f, -1, 0);
    EXPECT_EQ(play->DesignEvents(), std::vector<std::string>{"Tutorial:Day1:Step2_hold:End"});
    EXPECT_EQ(attribution->Tokens(), std::vector<std::string>{"tok_level_1_end"});
    EXPECT_EQ(backend->EventNames(), (std::vector<std::string>{"level_end", "tutorial_complete"}));
    Clear();
    // Only the success flag differs from the call above. With false, neither the backend nor
    // attribution receives anything, so an unfinished step leaves no level_end.
    Analytics::Event_CompleteV2("level", 1, 1, 2, "hold", 3, false, 4.0f, -1, 0);
    EXPECT_TRUE(backend->EventNames().empty());
    EXPECT_TRUE(attribution->Tokens().empty());
}

// Each action reaches the backend under its own name, but the play service has a narrower set.
// There rewarded becomes RewardReceived, close becomes FailedShow with the error Unknown, and
// start becomes Show with a duration of 0. Prompt and dismissed have no counterpart and send no ad
// event. The boolean argument arrives as is_first 1.
TEST_F(AnalyticsV2Test, RewardActionsMapToTheSecondSdk) {
    struct Case {
        A::Ad_Action action;
        ordered_json adEvent;  // null: none
    } cases[] = {
        {A::Ad_Action::rewarded,
         {{"action", "RewardReceived"},
          {"type", "RewardedVideo"},
          {"network", "applovin"},
          {"placement", "undo"}}},
        {A::Ad_Action::close,
         {{"action", "FailedShow"},
          {"type", "RewardedVideo"},
          {"network", "applovin"},
          {"placement", "undo"},
          {"error", "Unknown"}}},
        {A::Ad_Action::start,
         {{"action", "Show"},
          {"type", "RewardedVideo"},
          {"network", "applovin"},
          {"placement", "undo"},
          {"durationMs", 0}}},
        {A::Ad_Action::prompt, nullptr},
        {A::Ad_Action::dismissed, nullptr},
    };
    for (const auto& c : cases) {
        Clear();
        Analytics::EVENT_AdReward(c.action, "undo", true);
        auto ads = play->Calls("AddAdEvent");
        // A null expectation means that the action must not produce any ad event at all, which is
        // different from an event with empty fields.
        if (c.adEvent.is_null())
            EXPECT_TRUE(ads.empty()) << NameOf(c.action);
        else
            EXPECT_EQ(ads.at(0), c.adEvent) << NameOf(c.action);
        EXPECT_EQ(backend->LastParams("ad_rewarded"),
                  (ordered_json{{"placement", "undo"}, {"action", NameOf(c.action)}, {"is_first", 1}}));
    }
}

}  // namespace
