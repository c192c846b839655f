// Interstitial pacing: switch, start stage, first-install marker, interval and windows.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/prefs.h"

using Orbisk::Ads::AdManager;
using Orbisk::Core::User;
using Orbisk::Kestrune::AdsHelper;

namespace {
class PacingTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Init needs the network, unit ids and remote table that AdsTest::SetUp has just put in
        // place, so it cannot move above that call.
        AdManager::Init();
        engine::Prefs::SetInt("ob_am_is_ifi", 1);  // not the first interstitial of the installation
    }
    // The sign is turned so that a positive s lies in the past: 30 puts the last ad half a minute
    // before the current test time.
    void LastAdSecondsAgo(double s) { User::SetLastAdTime(engine::DateTime::Now().AddSeconds(-s)); }
};
}  // namespace

// Even a refused request must call back exactly once and before returning, because the game waits
// for that call to go on. The trace stops at the step where the switch is read.
TEST_F(PacingTest, SwitchOffSendsOnlyTheFirstThreeFunnelSteps) {
    SetRemote({{"IS_ON", "0"}});
    int calls = 0;
    AdManager::ShowInterstitialByCondition([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"ADFN_ISC_S", "ADFN_ISC_1_CHECK", "ADFN_ISC_2_ON"}));
    EXPECT_TRUE(log->Contains("[Orbisk.AdManager.CheckInterstitial] Is turned off."));
}

TEST_F(PacingTest, CheckTable) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        int stage;
        double lastAdAgo;
        bool first;
        bool expected;
    };
    // The limits are inclusive: stage 3 passes a start of 3, and 30.0 s passes an interval of 30
    // while 29.9 s does not. An interval of 2 is raised to 5, so an ad 4.0 s ago still blocks.
    // With no rows at all the switch itself reads 0 and the request is refused.
    const Case cases[] = {
        {"start stage reached",
         {{"IS_ON", "1"}, {"IS_START_LV", "3"}, {"IS_INTERVAL", "0"}, {"IS_N_SECSHOW", "60;2"}},
         3,
         100,
         false,
         true},
        {"one below start",
         {{"IS_ON", "1"}, {"IS_START_LV", "3"}, {"IS_INTERVAL", "0"}, {"IS_N_SECSHOW", "60;2"}},
         2,
         100,
         false,
         false},
        {"cooldown 29.9 of 30",
         {{"IS_ON", "1"}, {"IS_INTERVAL", "30"}, {"IS_N_SECSHOW", "60;2"}},
         5,
         29.9,
         false,
         false},
        {"cooldown 30 of 30",
         {{"IS_ON", "1"}, {"IS_INTERVAL", "30"}, {"IS_N_SECSHOW", "60;2"}},
         5,
         30.0,
         false,
         true},
        {"interval 2 acts as 5",
         {{"IS_ON", "1"}, {"IS_INTERVAL", "2"}, {"IS_N_SECSHOW", "60;2"}},
         5,
         4.0,
         false,
         false},
        {"first install skips interval",
         {{"IS_ON", "1"}, {"IS_INTERVAL", "30"}, {"IS_N_SECSHOW", "60;2"}},
         5,
         1.0,
         true,
         true},
        {"missing rows fall back to 0", {}, 5, 100, false, false},
        {"window without separator",
         {{"IS_ON", "1"}, {"IS_INTERVAL", "0"}, {"IS_N_SECSHOW", "60"}},
         5,
         100,
         false,
         true},
    };
    for (const Case& c : cases) {
        // The manager is reset for each row, so that requests allowed in one row do not use up the
        // window of the next.
        AdManager::ResetForTests();
        SetRemote(c.remote);
        // A missing key is what marks the first interstitial of the installation, so the row
        // deletes it; a stored 1 means that the first one is over.
        if (c.first)
            engine::Prefs::DeleteKey("ob_am_is_ifi");
        else
            engine::Prefs::SetInt("ob_am_is_ifi", 1);
        // No frame runs between here and the check, so the elapsed time stays at the value in the
        // row. The 30.0 row depends on that.
        LastAdSecondsAgo(c.lastAdAgo);
        EXPECT_EQ(AdManager::CheckInterstitial(c.stage), c.expected) << c.name;
        // The check itself uses up the first-install exemption, so a second request would have to
        // respect the interval.
        if (c.first) {
            EXPECT_FALSE(AdManager::IsFirstInterstitial()) << c.name;
        }
    }
}

// In "60;2" the first number is the window in seconds and the second the requests allowed after
// the one that opens it. So three calls pass, 1 + 2, and the fourth is refused with a log line.
TEST_F(PacingTest, WindowAllowsOnePlusNRequests) {
    SetRemote({{"IS_ON", "1"}, {"IS_INTERVAL", "0"}, {"IS_N_SECSHOW", "60;2"}});
    LastAdSecondsAgo(100);
    EXPECT_TRUE(AdManager::CheckInterstitial(1));
    EXPECT_TRUE(AdManager::CheckInterstitial(1));
    EXPECT_TRUE(AdManager::CheckInterstitial(1));
    EXPECT_FALSE(AdManager::CheckInterstitial(1));
    EXPECT_TRUE(log->Contains(
        "[Orbisk.AdManager.CheckInterstitial] More than 2 impressions were called per 60 seconds."));
    // 61 s is just past the 60 s window. The next request opens a new one and is itself counted as
    // 0, which leaves two more.
    AdvanceRealtime(61);
    EXPECT_TRUE(AdManager::CheckInterstitial(1));
    EXPECT_EQ(AdManager::CurrentAdCounter(), 0);
}

// The refusal calls back at once. The 3 s afterwards give the scripted 1 s load time to finish,
// and its end must not call back a second time.
TEST_F(PacingTest, RefusedRequestLoadsAndAnswersOnce) {
    SetRemote({{"IS_ON", "1"}, {"IS_START_LV", "99"}});
    int calls = 0;
    AdManager::ShowInterstitialByCondition([&] { ++calls; }, "");
    EXPECT_EQ(calls, 1);
    Run(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(PacingTest, FullRequestOrderOfEvents) {
    SetRemote({{"IS_ON", "1"}, {"IS_INTERVAL", "4"}, {"IS_N_SECSHOW", "60;2"}, {"IS_GALL_PR", "100"}});
    // The ad must be ready before the request, or the steps after the readiness check would not
    // follow. The trace is cleared afterwards, so that it starts with the request itself.
    Run(2);  // interstitial loaded
    Orbisk::Ads::AdsAnalytics::ClearTrace();
    int done = 0;
    // A request goes ahead when the remote number is at least the random one; 100 against 99
    // passes.
    AdsHelper::Interstitial::SetRandomSource([] { return 99; });
    AdsHelper::Interstitial::ShowWithProb(AdsHelper::Interstitial::EPlacement::galleryenter, "IS_GALL_PR",
                                          [&] { ++done; });
    // Covers the 5 s show with a second to spare, so the close and its callback fall inside the
    // run.
    Run(6);
    EXPECT_EQ(done, 1);
    std::vector<std::string> expected = {"EVENT_AdInterstitial prompt galleryenter",
                                         "ADFN_ISC_S",
                                         "ADFN_ISC_1_CHECK",
                                         "ADFN_ISC_2_ON",
                                         "ADFN_ISC_3_LV",
                                         "ADFN_ISC_4_INTER",
                                         "ADFN_ISC_5_N_N",
                                         "EVENT_AdInterstitial start galleryenter",
                                         "ADFN_ISC_6_TRY",
                                         "ADFN_ISC_7_CALLBACK",
                                         "ADFN_ISC_8_ID",
                                         "ADFN_ISC_9_READY",
                                         "ADFN_ISC_10_CALL"};
    // Lines starting with "Handle" are left out, since this test fixes the order of the funnel and
    // placement events only.
    std::vector<std::string> got;
    for (auto& t : Trace())
        if (t.rfind("Handle", 0) != 0) got.push_back(t);
    // Guards the indexing below: 13 opening steps and 2 closing ones make at least 15. Anything
    // between those two groups is not checked.
    ASSERT_GE(got.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
    EXPECT_EQ(got[got.size() - 2], "ADFN_ISC_E");
    EXPECT_EQ(got.back(), "EVENT_AdInterstitial shown galleryenter");
}

// With the switch off no ad is shown, yet each of the three requests must call back. The trace
// tells them apart by how far each one got.
TEST_F(PacingTest, ProbabilityAndReviewStages) {
    SetRemote({{"IS_ON", "0"}});
    int done = 0;
    AdsHelper::Interstitial::SetRandomSource([] { return 1; });
    AdsHelper::Interstitial::ShowWithProb(AdsHelper::Interstitial::EPlacement::shopback, "IS_SHOP_PR",
                                          [&] { ++done; });
    EXPECT_EQ(done, 1);  // key absent reads 0 < 1: out of the odds
    AdsHelper::Interstitial::SetRandomSource([] { return 0; });
    Orbisk::Ads::AdsAnalytics::ClearTrace();
    AdsHelper::Interstitial::ShowWithProb(AdsHelper::Interstitial::EPlacement::shopback, "IS_SHOP_PR",
                                          [&] { ++done; });
    EXPECT_EQ(done, 2);
    // Comparing these iterators is valid because Trace() returns a reference to one vector; a copy
    // per call would mix iterators of different vectors.
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "ADFN_ISC_S"), Trace().end());  // 0 >= 0 tries

    // On a review stage the prompt is still reported, but the request ends before the funnel
    // starts, so no ADFN step appears. The switch plays no part here, as it is never read.
    AdsHelper::SetReviewStageQuery([](int stage) { return stage == 7; });
    User::SetStage(7);
    Orbisk::Ads::AdsAnalytics::ClearTrace();
    AdsHelper::Interstitial::ShowWithLevelEnd([&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_EQ(Trace(), std::vector<std::string>{"EVENT_AdInterstitial prompt levelend"});
}

// The first request through the helper moves the last ad time back by the interval plus 1 s. With
// an interval of 4 an ad shown just now counts as 5 s old, and 5 passes 4.
TEST_F(PacingTest, FirstHelperRequestBackDatesTheLastAd) {
    SetRemote({{"IS_ON", "1"}, {"IS_INTERVAL", "4"}, {"IS_N_SECSHOW", "60;2"}});
    LastAdSecondsAgo(0);
    AdsHelper::Interstitial::_ShowInterstitial("levelend", {});
    EXPECT_TRUE(
        log->Contains("[Orbisk.AdManager.IsIntervalOver] interval is over. timesec: 5,  interval: 4"));

    // Makes the next request the first one again, since only that one is back-dated. An interval
    // of 3 gives an age of 4 s, but short intervals are held to 5 s, so 4 is still cooldown. The
    // log prints the configured 3, not the 5 in force.
    AdsHelper::Interstitial::ResetForTests();
    SetRemote({{"IS_ON", "1"}, {"IS_INTERVAL", "3"}, {"IS_N_SECSHOW", "60;2"}});
    LastAdSecondsAgo(0);
    AdsHelper::Interstitial::_ShowInterstitial("levelend", {});
    EXPECT_TRUE(log->Contains("[Orbisk.AdManager.IsIntervalOver] During cooldown. timeSec: 4,  interval: 3"));
}

// Remote numbers no interval can be (non-finite, past any int) take the fallback of 0 seconds.
TEST_F(PacingTest, UnusableRemoteIntervalsTakeTheFallback) {
    // 1e12 is past a 32-bit int and 1e39 past the largest float, about 3.4e38, so the two sizes
    // test different conversions. Each fallback to 0 back-dates the last ad by 0 + 1 s, which
    // gives the timeSec of 1 in the message.
    for (const char* interval : {"Infinity", "-Infinity", "NaN", "1e12", "-1e12", "1e39"}) {
        AdsHelper::Interstitial::ResetForTests();
        // All six values expect the same message, so without clearing the log the first pass would
        // satisfy the other five.
        log->Clear();
        SetRemote({{"IS_ON", "1"}, {"IS_INTERVAL", interval}, {"IS_N_SECSHOW", "60;2"}});
        LastAdSecondsAgo(0);
        AdsHelper::Interstitial::_ShowInterstitial("levelend", {});
        EXPECT_TRUE(
            log->Contains("[Orbisk.AdManager.IsIntervalOver] During cooldown. timeSec: 1,  interval: 0"))
            << interval;
    }
}
