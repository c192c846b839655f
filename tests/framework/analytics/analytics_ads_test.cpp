/*
 * Calls the ad hooks of Analytics directly with hand-made ad records and checks what each one
 * sends on. The sends are read back from the fixture's social, backend, attribution and play
 * recorders, the running counts from User. One paid impression raises the counts, can reach a
 * milestone and reports revenue, and these parts must not hold each other up when a token, a
 * record or an SDK is missing. Clear() empties the recorders between steps while the counts in
 * User run on, so many checks depend on the order of calls.
 */
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "engine/core/prefs.h"
#include "sdk/ad_types.h"

namespace {

using nlohmann::ordered_json;
using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using A = Orbisk::Core::Analytics;

class AdAnalyticsTest : public analytics_test::AnalyticsTest {
  protected:
    // The unit id is built from the format, "unit-BANNER" for "BANNER", so a mixed-up record shows
    // in the checks. The placement "lobby" differs from the placements used by the tests, which
    // shows whether a label came from the record or from the last start.
    static sdk::AdInfo Info(const std::string& format, double revenue = 0.0125) {
        sdk::AdInfo i;
        i.adUnitIdentifier = "unit-" + format;
        i.adFormat = format;
        i.networkName = "LocalNetwork";
        i.placement = "lobby";
        i.revenue = revenue;
        return i;
    }
    std::vector<std::string> SocialEvents() { return social->AppEvents(); }
};

TEST_F(AdAnalyticsTest, ImpressionMilestonesOverTheFirstHundredAndTen) {
    sdk::AdInfo info = Info("BANNER");
    std::vector<int> attributed;
    std::vector<std::string> numbered;
    for (int n = 1; n <= 110; ++n) {
        // Emptying the recorders ties everything found below to impression n alone; the count
        // keeps rising because User is not cleared.
        Clear();
        Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::banner, info.adUnitIdentifier, &info);
        EXPECT_EQ(backend->LastParams("ad_impression_end"), (ordered_json{{"count", n}})) << n;
        // Most impressions send no token. When one is sent it must be the only one and carry the
        // number n, so a milestone sent late or twice fails here.
        if (!attribution->Tokens().empty()) {
            EXPECT_EQ(attribution->Tokens(),
                      std::vector<std::string>{"tok_ad_impression_" + std::to_string(n)});
            attributed.push_back(n);
        }
        auto events = SocialEvents();
        // Stops the test before events[0] is read from an empty list. The plain event comes first
        // each time, and a numbered one may follow it.
        ASSERT_GE(events.size(), 1u);
        EXPECT_EQ(events[0], "AdImpression");
        if (events.size() > 1) numbered.push_back(events[1]);
    }
    // Attribution has early steps at 1, 3 and 5 and then every tenth up to 100, while the numbered
    // social events start at 10. The loop runs on to 110 to show that both lists end at 100.
    EXPECT_EQ(attributed, (std::vector<int>{1, 3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(numbered, (std::vector<std::string>{"AdImpression_10", "AdImpression_20", "AdImpression_30",
                                                  "AdImpression_40", "AdImpression_50", "AdImpression_60",
                                                  "AdImpression_70", "AdImpression_80", "AdImpression_90",
                                                  "AdImpression_100"}));
    EXPECT_EQ(User::AdImpressionCount(), 110);
    // The test never saves by itself, so a clean state here means that the hook did it.
    EXPECT_FALSE(User::IsDirty());  // saved at every impression
}

TEST_F(AdAnalyticsTest, AnEmptyMilestoneTokenSkipsOnlyThatMilestone) {
    nlohmann::json tokens = {{"ad_impression_1", "t1"}, {"ad_impression_3", ""}, {"ad_impression_5", "t5"}};
    SetTokens(tokens);
    // Five calls give the counts 1 to 5. The third has no usable token and sends nothing, yet the
    // count moves on, so the fifth call still finds its own milestone.
    for (int n = 0; n < 5; ++n) Analytics::EVENT_AdImpression();
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"t1", "t5"}));
}

// A banner raises only the overall count and has no format event of its own, while interstitials
// and rewarded videos also raise their own counts and send one event each.
TEST_F(AdAnalyticsTest, EachFormatCountsItsOwnImpressions) {
    struct Case {
        A::AD_TYPE type;
        const char* format;
        int is, rv;
        const char* formatEvent;
    } cases[] = {
        {A::AD_TYPE::banner, "BANNER", 0, 0, nullptr},
        {A::AD_TYPE::interstitial, "INTER", 1, 0, "ad_interstitial"},
        {A::AD_TYPE::reward_video, "REWARDED", 0, 1, "ad_rewarded"},
    };
    for (const auto& c : cases) {
        Clear();
        // The counts carry over from row to row, so each row compares with the values just before
        // its own impression.
        int all = User::AdImpressionCount(), is = User::IsImpressionCount(), rv = User::RvImpressionCount();
        sdk::AdInfo info = Info(c.format, 0.5);
        Analytics::HandleAdRevenuePaidEvent(c.type, info.adUnitIdentifier, &info);
        EXPECT_EQ(User::AdImpressionCount() - all, 1) << c.format;
        EXPECT_EQ(User::IsImpressionCount() - is, c.is) << c.format;
        EXPECT_EQ(User::RvImpressionCount() - rv, c.rv) << c.format;
        // The null test comes first because the banner row has no event name to compare. && binds
        // tighter than ?:, so the whole condition picks between 1u and 0u.
        for (const char* e : {"ad_interstitial", "ad_rewarded"})
            EXPECT_EQ(backend->Events(e).size(), c.formatEvent && std::string(e) == c.formatEvent ? 1u : 0u)
                << c.format << " " << e;
        // ordered_json keeps the order of insertion and compares by it, so the order of these
        // parameters is tested along with their values. The amount 0.5 has an exact binary form
        // and can be compared without a tolerance.
        EXPECT_EQ(backend->LastParams("ad_impression"), (ordered_json{{"ad_platform", "applovin"},
                                                                      {"ad_source", "LocalNetwork"},
                                                                      {"ad_unit_name", info.adUnitIdentifier},
                                                                      {"ad_format", c.format},
                                                                      {"currency", "USD"},
                                                                      {"value", 0.5},
                                                                      {"revenue", 0.5}}))
            << c.format;
        // Attribution gets the record's own placement, "lobby", unlike the format events, which
        // use the placement last started. at(0) throws if no call was recorded.
        EXPECT_EQ(attribution->Calls("TrackAdRevenue").at(0), (ordered_json{{"source", "applovin_max_sdk"},
                                                                            {"revenue", 0.5},
                                                                            {"currency", "USD"},
                                                                            {"network", "LocalNetwork"},
                                                                            {"adUnit", info.adUnitIdentifier},
                                                                            {"placement", "lobby"}}));
    }
    // The last row was the rewarded one, so its sends are still there. The count is 1 although
    // three impressions have been paid, because each format numbers its own.
    EXPECT_EQ(backend->LastParams("ad_rewarded_end"), (ordered_json{{"count", 1}}));
}

TEST_F(AdAnalyticsTest, ImpressionsAreLabelledWithTheLastStartedPlacement) {
    sdk::AdInfo rv = Info("REWARDED");
    Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::reward_video, rv.adUnitIdentifier, &rv);
    // Nothing has been started yet, so the label is blank; the record's "lobby" is not used to
    // fill it.
    EXPECT_EQ(backend->LastParams("ad_rewarded")["placement"], "");
    Analytics::EVENT_AdReward(A::Ad_Action::start, "shop_coin", true);
    Analytics::EVENT_AdReward(A::Ad_Action::close, "undo", true);  // not a start: label stays
    Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::reward_video, rv.adUnitIdentifier, &rv);
    EXPECT_EQ(backend->LastParams("ad_rewarded"),
              (ordered_json{{"placement", "shop_coin"}, {"action", "impression"}, {"is_first", 0}}));

    // Interstitials follow the same rule: the started "levelend" labels the impression for the
    // backend and the ad event for play, in place of the record's placement.
    sdk::AdInfo inter = Info("INTER");
    Analytics::EVENT_AdInterstitial(A::Ad_Action::start, "levelend");
    Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::interstitial, inter.adUnitIdentifier, &inter);
    EXPECT_EQ(backend->LastParams("ad_interstitial"),
              (ordered_json{{"placement", "levelend"}, {"action", "impression"}}));
    auto ads = play->Calls("AddAdEvent");
    EXPECT_EQ(ads.back(), (ordered_json{{"action", "Show"},
                                        {"type", "Interstitial"},
                                        {"network", "applovin"},
                                        {"placement", "levelend"}}));
}

TEST_F(AdAnalyticsTest, FirstShopRewardIsAttributedOncePerInstall) {
    // A reward outside the shop sends no token and does not use up the single chance, as the next
    // call shows.
    Analytics::EVENT_AdReward(A::Ad_Action::rewarded, "levelend_ad3x", true);
    EXPECT_TRUE(attribution->Tokens().empty());
    Analytics::EVENT_AdReward(A::Ad_Action::rewarded, "shop_coin", true);
    Analytics::EVENT_AdReward(A::Ad_Action::rewarded, "skinshop", false);
    EXPECT_EQ(attribution->Tokens(), std::vector<std::string>{"tok_first_shop_ad_reward"});
    // The token doubles as the key of the stored flag, so the once-only rule outlasts a restart.
    // Renaming the token would also start the rule afresh.
    EXPECT_EQ(engine::Prefs::GetInt("tok_first_shop_ad_reward"), 1);
    // Only the attribution token is limited to once; the play recorder still gets the later
    // reward, with its own placement.
    EXPECT_EQ(play->Calls("AddAdEvent").back(), (ordered_json{{"action", "RewardReceived"},
                                                              {"type", "RewardedVideo"},
                                                              {"network", "applovin"},
                                                              {"placement", "skinshop"}}));
}

// Two kinds of send are told apart here: those that wait for the social SDK, and those that go out
// without it, such as the interstitial prompt and the revenue call to attribution.
TEST_F(AdAnalyticsTest, WithoutSocialOnlyTheGatedSendsAreSkipped) {
    social->SetInitialized(false);
    Analytics::EVENT_AdInterstitial(A::Ad_Action::prompt, "paused");
    Analytics::EVENT_AdReward(A::Ad_Action::start, "undo", true);
    sdk::AdInfo info = Info("REWARDED");
    Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::reward_video, info.adUnitIdentifier, &info);
    Analytics::HandleAdClickedEvent(info.adUnitIdentifier);
    // Of all the calls above only the prompt reaches the backend; the rewarded start and the
    // events of the paid impression are all held back.
    EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"ad_interstitial"});
    EXPECT_EQ(attribution->Count("TrackAdRevenue"), 1);
    EXPECT_TRUE(social->AppEvents().empty());
    EXPECT_EQ(User::RvImpressionCount(), 1);  // counting never waits for an SDK
    social->SetInitialized(true);
    Analytics::HandleAdClickedEvent(info.adUnitIdentifier);
    // The click hook ran twice but only one event arrives: a click made while the SDK was off is
    // dropped, not queued for later.
    EXPECT_EQ(social->AppEvents(), std::vector<std::string>{"AdClick"});
}

// A null record still counts as an impression and still sends the numbered end event, since
// neither needs data from the record. The two revenue reports do, and must be skipped without
// reading through the pointer.
TEST_F(AdAnalyticsTest, AMissingRecordSkipsOnlyTheRevenueEvents) {
    Analytics::HandleAdRevenuePaidEvent(A::AD_TYPE::interstitial, "unit", nullptr);
    EXPECT_EQ(User::IsImpressionCount(), 1);
    EXPECT_EQ(backend->Events("ad_impression").size(), 0u);
    EXPECT_EQ(backend->Events("ad_interstital_end").size(), 1u);
    EXPECT_EQ(attribution->Count("TrackAdRevenue"), 0);
}

// The time runs from the opening hook to the start event: 120 frames at 1/60 s are 2 s and the
// last 60 are 1 s, so 3000 ms are expected. If the 300 paused frames counted it would be 8000.
TEST_F(AdAnalyticsTest, TheRewardedTimerCountsGameTimeOutsidePauses) {
    Analytics::HandleRewardedAdOpening("magic_end");
    Step(120, 1.0 / 60);  // 2 s
    Analytics::OnApplicationPause(true, "magic_end");
    Step(300, 1.0 / 60);  // 5 s away
    Analytics::OnApplicationPause(false, "magic_end");
    Step(60, 1.0 / 60);
    Analytics::EVENT_AdReward(A::Ad_Action::start, "magic_end", false);
    auto shown = play->Calls("AddAdEvent").back();
    EXPECT_EQ(shown["action"], "Show");
    EXPECT_EQ(shown["type"], "RewardedVideo");
    // A tolerance of 1 ms is needed because 1/60 has no exact binary form and the sum of many
    // frames can land just beside 3000.
    EXPECT_NEAR(shown["durationMs"].get<int64_t>(), 3000, 1);
}

TEST_F(AdAnalyticsTest, FailureHooksKeepTheCodeAndReportAFailedShow) {
    // A null type marks the rows in which play must receive nothing. The other two expect exactly
    // one event there, and a failed load is reported to play as "FailedShow" just like a failed
    // show.
    struct Case {
        std::function<void()> hook;
        const char* backendEvent;
        const char* action;
        const char* type;
    } cases[] = {
        {[] { Analytics::HandleInterstitialFailedToLoad("inter", 204); }, "ad_interstitial", "fail_load",
         "Interstitial"},
        {[] { Analytics::HandleInterstitialFailedToShow("inter", -23); }, "ad_interstitial", "fail_show",
         "Interstitial"},
        {[] { Analytics::HandleRewardedAdFailedToLoad("rv", -1); }, "ad_rewarded", "fail_load", nullptr},
        {[] { Analytics::HandleRewardedAdFailedToShow("rv", 5); }, "ad_rewarded", "fail_show", nullptr},
    };
    for (auto& c : cases) {
        Clear();
        c.hook();
        EXPECT_EQ(backend->LastParams(c.backendEvent)["action"], c.action);
        auto ads = play->Calls("AddAdEvent");
        if (c.type) {
            ASSERT_EQ(ads.size(), 1u);
            EXPECT_EQ(ads[0]["action"], "FailedShow");
            // Both 204 and -23 arrive as "Unknown"; the codes themselves are kept only in the
            // latest-error values checked after the loop.
            EXPECT_EQ(ads[0]["error"], "Unknown");
        } else {
            EXPECT_TRUE(ads.empty());  // rewarded failures only reach the backend
        }
    }
    // The load and show hooks of a format share one value and the later call wins: -23 has
    // replaced 204, and 5 has replaced -1. The order of the rows therefore matters.
    EXPECT_EQ(Analytics::latestInterstitialError(), -23);
    EXPECT_EQ(Analytics::latestRewardedVideoError(), 5);
    Clear();
    Analytics::HandleBannerOpened();
    Analytics::HandleInterstitialLeftApplication("unit-INTER");
    auto ads = play->Calls("AddAdEvent");
    // The two hooks ran in this order after a Clear(), so index 0 is the banner. Its hook takes no
    // argument and leaves the placement blank, while the interstitial hook passes its unit id on
    // as the placement.
    EXPECT_EQ(ads.at(0),
              (ordered_json{
                  {"action", "Clicked"}, {"type", "Banner"}, {"network", "applovin"}, {"placement", ""}}));
    EXPECT_EQ(ads.at(1)["placement"], "unit-INTER");
}

}  // namespace
