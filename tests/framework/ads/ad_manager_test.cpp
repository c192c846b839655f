// The ad manager's relay and the mediation adapter on a scripted local network.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/time.h"
#include "engine/ui/ui_module.h"
#include "framework/ads/applovin_adapter.h"
#include "sdk/ui_ad_presenter.h"

using Orbisk::Ads::AdManager;
using Code = Orbisk::Ads::Code;

namespace {

// A back end that answers what the test says, through the relay callback.
class ScriptedAdapter : public Orbisk::Ads::Adapter::IAdapter {
  public:
    std::vector<std::string> calls;
    // The manager's relay callbacks, kept so that a test can answer a request whenever it wants.
    std::function<void(Code)> rv;
    std::function<void(bool)> is;
    bool ready = true;
    void OnPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void Init() override { calls.push_back("Init"); }
    void LoadBanner(Orbisk::Ads::BannerPosiiton) override { calls.push_back("LoadBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    // Stores the callback and answers nothing, so the request stays open until the test calls it.
    void ShowInterstitial(std::function<void(bool)> cb, const std::string&, bool, float) override { is = cb; }
    void HideInterstitial() override {}
    void CancelInterstitial() override {
        // Cancelling counts as an answer of false, and does nothing when no interstitial was
        // requested.
        if (is) is(false);
    }
    bool IsInterstitialReady() override { return ready; }
    bool IsRewardedVideoReady() override { return ready; }
    void ShowRewardedVideo(std::function<void(Code)> cb, const std::string&, bool, float) override {
        rv = cb;
    }
    bool IsMRECReady() override { return false; }
    void ShowMREC() override {}
    void HideMREC() override {}
};

class RelayTest : public AdsTest {
  protected:
    // The manager must exist before its adapter can be replaced. The manager owns the scripted
    // adapter; the raw pointer serves for inspecting it and for sending answers, and is valid as
    // long as the manager keeps that adapter.
    ScriptedAdapter* Install() {
        AdManager::Init();
        auto a = std::make_unique<ScriptedAdapter>();
        ScriptedAdapter* raw = a.get();
        AdManager::singleton()->SetAdapter(std::move(a));
        return raw;
    }
};

}  // namespace

// Without a manager there is no later step to deliver an answer, so a refusal has to reach the
// callback before the call returns.
TEST_F(RelayTest, RefusalsAnswerInsideTheCallBeforeInit) {
    std::vector<Code> got;
    AdManager::ShowRewardedVideo([&](Code c) { got.push_back(c); }, "coin");
    EXPECT_EQ(got, std::vector<Code>{Code::FAIL});
    EXPECT_TRUE(log->Contains("[Orbisk.Admanager.ShowRewardedVideo] BEGIN | placement: coin"));
    EXPECT_TRUE(
        log->Contains("[Orbisk.Admanager.ShowRewardedVideo] STOP | placement: coin, error singleton"));
    // Starts as true, so that false can come just from the callback.
    bool isResult = true;
    AdManager::ShowInterstitial([&](bool r) { isResult = r; });
    EXPECT_FALSE(isResult);
    EXPECT_FALSE(AdManager::IsRewardedAdReady());
}

TEST_F(RelayTest, ResultsAreHandedOverOnceAtTheNextStepRewardedFirst) {
    ScriptedAdapter* a = Install();
    std::vector<std::string> order;
    AdManager::ShowRewardedVideo(
        [&](Code c) { order.push_back(std::string("rv:") + Orbisk::Ads::CodeName(c)); });
    AdManager::ShowInterstitial([&](bool r) { order.push_back(r ? "is:true" : "is:false"); });
    // The relay stores both results, and the next step delivers the rewarded one first whatever
    // the order of arrival.
    a->is(true);
    a->rv(Code::REWARED);  // both in one frame, interstitial stored first
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"rv:REWARED", "is:true"}));
    // More frames must not deliver a stored result a second time.
    Step(3);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(
        log->Contains("[Orbisk.Admanager.InvokeCallback_ShowRewardedVideo] PROC | code: REWARED,  proc 3"));

    // A request made from inside a delivered callback keeps its own callback.
    int second = 0;
    // The inner request is made while the outer callback is being delivered. If the manager
    // cleared its callback slot after the delivery instead of before, it would wipe the inner one.
    AdManager::ShowRewardedVideo(
        [&](Code) { AdManager::ShowRewardedVideo([&](Code c) { second = static_cast<int>(c); }); });
    a->rv(Code::SUCCESS);
    Step();
    // By now the adapter holds the relay of the inner request, so this answers that one.
    a->rv(Code::REWARED);
    Step();
    EXPECT_EQ(second, static_cast<int>(Code::REWARED));
}

// The first hide is refused because nothing is visible, and the second show because the banner
// already is. That leaves one call of each kind for the adapter.
TEST_F(RelayTest, BannerIsShownOnceAndHiddenOnlyWhenVisible) {
    ScriptedAdapter* a = Install();
    AdManager::HideBanner();
    AdManager::ShowBanner();
    AdManager::ShowBanner();
    EXPECT_TRUE(log->Contains("[OB.AdManager.ShowBanner] STOP | enable: True,  IsVisibleBanner: True"));
    AdManager::HideBanner();
    // No Init entry appears: the scripted adapter was put in after AdManager::Init, and SetAdapter
    // does not initialise it.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"ShowBanner", "HideBanner"}));
    EXPECT_TRUE(log->Contains("[OB.AdManager.HideBanner] STOP | false == IsVisibleBanner"));
}

TEST_F(RelayTest, InitTwiceOnlyLogsAndSecondManagerRemovesItself) {
    int done = 0;
    AdManager::Init([&] { ++done; });
    // A repeated Init sets nothing up again but still runs its callback, so a caller waiting for
    // it can go on.
    AdManager::Init([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log->Contains("[Orbisk.Admanager.Init] Stop. already inited"));
    engine::Object* extra = engine::Object::Create("extra");
    extra->AddComponent<AdManager>();
    Step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(sdk::LocalAdNetwork::Instance().WasCalled("SecondAd.SetAppInfo https://"), true);
}

// The request comes before the first load has finished, so it waits instead of failing. At 2.5 s
// the ad is on screen and still unanswered; by 8.5 s its five seconds and the relay are over.
TEST_F(AdsTest, InterstitialWaitsForALoadWithinFiveSeconds) {
    AdManager::Init();
    Run(0.5);  // SDK ready, first load under way (1 s latency)
    int answers = 0;
    bool result = false;
    AdManager::ShowInterstitial([&](bool r) {
        ++answers;
        result = r;
    });
    Run(2);  // loaded, shown
    EXPECT_EQ(answers, 0);
    Run(6);  // 5-second ad closes; answer after the relay
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(Net().WasCalled("AdMediation.ShowInterstitial is-unit"));
}

TEST_F(AdsTest, InterstitialRequestTimesOutAndLaterLoadIsNotShown) {
    sdk::AdNetworkSettings s;
    // Longer than the five seconds a request waits, so the load finishes after the request has
    // been given up.
    s.loadLatency = 8;
    ResetNetwork(s);
    AdManager::Init();
    Run(0.5);
    int answers = 0;
    bool result = true;
    AdManager::ShowInterstitial([&](bool r) {
        ++answers;
        result = r;
    });
    Run(5.2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    // The late load completes in this span. It must neither show an ad nobody waits for nor answer
    // the request again.
    Run(10);
    EXPECT_FALSE(Net().WasCalled("AdMediation.ShowInterstitial"));
    EXPECT_EQ(answers, 1);
}

// A waiting request holds the single slot. The second one gets false by the next step, and the
// first keeps its callback and still succeeds.
TEST_F(AdsTest, SecondInterstitialWhileOneWaitsIsRefusedAtOnce) {
    AdManager::Init();
    Run(0.5);
    std::vector<bool> first, second;
    AdManager::ShowInterstitial([&](bool r) { first.push_back(r); });
    AdManager::ShowInterstitial([&](bool r) { second.push_back(r); });
    Step();
    EXPECT_EQ(second, std::vector<bool>{false});
    Run(8);
    EXPECT_EQ(first, std::vector<bool>{true});
}

TEST_F(AdsTest, RetryLoadDuringAShownInterstitialLeavesItsRequestAlone) {
    // The first load fails, so a retry is due 2 s later, while the request's ad is on screen.
    struct Case {
        const char* name;
        bool retryFills;
    };
    for (const Case& c : {Case{"retry fills", true}, Case{"retry fails", false}}) {
        SCOPED_TRACE(c.name);
        sdk::AdNetworkSettings s;
        s.forcedLoadFailures = 1;
        ResetNetwork(s);
        // Keeps the loads of other ad units from using up the single forced failure.
        OnlyInterstitialUnit();
        // The loop runs two cases in one test, so the manager of the previous case has to go
        // before Init can set up a new one.
        AdManager::ResetForTests();
        AdManager::Init();
        Run(1.5);  // SDK ready at 0.3 s, first load failed at 1.3 s, retry due at 3.3 s
        std::vector<bool> answers;
        AdManager::ShowInterstitial([&](bool r) { answers.push_back(r); });
        Run(1.5);  // loaded and shown at 2.5 s, on screen until 7.5 s
        ASSERT_TRUE(Net().IsShowingFullScreen());
        // Set at 3.0 s, after the request's own load has succeeded and before the retry starts at
        // 3.3 s, so the failure hits the retry.
        if (!c.retryFills) Net().settings().forcedLoadFailures = 1;
        // Ends at 6.0 s: the retry has answered, but the ad stays up until 7.5 s. Neither outcome
        // of the retry may settle the request early.
        Run(3);  // the retry load answers at 4.3 s
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(Net().IsShowingFullScreen());
        Run(3);  // closed
        EXPECT_EQ(answers, std::vector<bool>{true});
        int shows = 0;
        // A match at position 0 means the call starts with this text; the comparison adds 1 for
        // each such call.
        for (auto& call : Net().calls()) shows += call.rfind("AdMediation.ShowInterstitial", 0) == 0;
        // A second show would mean that the retry's fill was taken for the load the request had
        // been waiting for.
        EXPECT_EQ(shows, 1);
    }
}

TEST_F(AdsTest, InterstitialLoadFailuresBackOff) {
    sdk::AdNetworkSettings s;
    s.loadLatency = 0.1;
    // Seven failures give seven gaps. The delay doubles from 2 s and stops at 64, so the seventh
    // is 64 rather than 128.
    s.forcedLoadFailures = 7;
    ResetNetwork(s);
    OnlyInterstitialUnit();
    AdManager::Init();
    Run(0.5);  // SDK ready and first load failed
    auto countLoads = [&] {
        int n = 0;
        for (auto& c : Net().calls()) n += c.rfind("AdMediation.LoadInterstitial", 0) == 0;
        return n;
    };
    // Time from each failed load to the next load: 2, 4, 8, 16, 32, then 64 for every later failure.
    std::vector<double> gaps;
    int loads = countLoads();
    double last = engine::Time::unscaledTime();
    // The expected delays add up to 190 s; the limit of 400 ends the loop when retries stop
    // coming.
    while (gaps.size() < 7 && engine::Time::unscaledTime() < 400) {
        Step(1, 0.1);
        if (countLoads() > loads) {
            loads = countLoads();
            gaps.push_back(engine::Time::unscaledTime() - last);
            last = engine::Time::unscaledTime();
        }
    }
    std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(gaps.size(), expected.size());
    // Gaps are measured from load to load, while the delay starts at the failure, 0.1 s of latency
    // later. The tolerance covers the 0.1 s frames and the first gap, which is timed from the end
    // of the initial run.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i] + 0.1, 0.25) << "gap " << i;
    // Longer than the greatest delay of 64 s, so a retry still pending would show up as another
    // load.
    Run(70);
    EXPECT_EQ(countLoads(), loads);  // the eighth load filled: no more retries
}

// The first half follows a loaded video to its reward, the second a request for which no ad can be
// found.
TEST_F(AdsTest, RewardedAnswersRewaredAfterTheCloseAndTimeOutWithoutAd) {
    AdManager::Init();
    Run(2);  // rewarded video loaded
    ASSERT_TRUE(AdManager::IsRewardedAdReady());
    std::vector<Code> got;
    AdManager::ShowRewardedVideo([&](Code c) { got.push_back(c); }, "coin");
    // The video takes 5 s, so it is closed at 5.2 s, but its result is held back for another half
    // second.
    Run(5.2);  // closed; the dispatch waits 0.5 s
    EXPECT_TRUE(got.empty());
    Run(0.6);
    EXPECT_EQ(got, std::vector<Code>{Code::REWARED});

    sdk::AdNetworkSettings s;
    // With a fill rate of 0 no load succeeds, so the request can end just by its time limit.
    s.fillRate = 0;
    ResetNetwork(s);
    AdManager::ResetForTests();
    AdManager::Init();
    Run(1);
    got.clear();
    Orbisk::Ads::AdsAnalytics::ClearTrace();
    AdManager::ShowRewardedVideo([&](Code c) { got.push_back(c); }, "undo");
    // Stops shortly before the five-second limit; the next half second crosses it.
    Run(4.8);
    EXPECT_TRUE(got.empty());
    Run(0.5);
    EXPECT_EQ(got, std::vector<Code>{Code::TIME_OUT});
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "HandleRewardedAdFailedToLoad undo -1"),
              Trace().end());
}

TEST_F(AdsTest, PrivacyFlagFollowsTheConsentStep) {
    // No consent step has run: the adapter does not claim consent.
    AdManager::Init();
    Run(1);
    // The missing consent is reported as an explicit false rather than left unsent.
    EXPECT_TRUE(Net().WasCalled("AdMediation.SetHasUserConsent false"));
}

TEST_F(AdsTest, HeaderBiddingAnswerGoesWithTheFirstLoads) {
    auto hb = std::make_unique<Orbisk::Ads::AmazonSetting>();
    // The three ids are for banner, interstitial and rewarded video, in that order, as the bids
    // checked below show.
    hb->_iosPlatformInfo = {"hb-app", {"hb-bn", "hb-is", "hb-rv"}};
    // Put in place before Init, so the settings are there when the first loads are prepared.
    Orbisk::Ads::AmazonSetting::SetInstance(std::move(hb));
    AdManager::Init();
    Run(3);
    EXPECT_TRUE(Net().WasCalled("HeaderBidding.Initialize hb-app"));
    EXPECT_TRUE(Net().WasCalled("HeaderBidding.LoadAd 320x480 hb-is video"));
    // The bid answer is attached to the interstitial unit as an extra parameter, which links the
    // two networks.
    EXPECT_TRUE(Net().WasCalled("AdMediation.SetInterstitialLocalExtraParameter is-unit amazon_ad_response"));
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    AdManager::LoadBanner(Orbisk::Ads::BannerPosiiton::BOTTOM);
    AdManager::ShowBanner();
    Run(2);
    EXPECT_TRUE(Net().WasCalled("HeaderBidding.LoadAd 320x50 hb-bn banner"));
    EXPECT_TRUE(Net().WasCalled("AdMediation.CreateBanner bn-unit BottomCenter"));
    EXPECT_TRUE(Net().WasCalled("AdMediation.ShowBanner bn-unit"));
}

TEST_F(AdsTest, OnScreenAdClosedEarlyGivesNoReward) {
    engine::UIModule::Install();
    // With this presenter the ad stays on screen until it is closed, so the test decides when that
    // happens.
    Net().SetPresenter(std::make_shared<sdk::UiAdPresenter>(false));
    AdManager::Init();
    Run(2);
    std::vector<Code> got;
    AdManager::ShowRewardedVideo([&](Code c) { got.push_back(c); }, "coin");
    Run(1);
    EXPECT_NE(engine::Object::Find("LocalAd"), nullptr);
    EXPECT_TRUE(sdk::UiAdPresenter::CloseCurrent());  // the player closes it after one second
    Run(1);
    // Closing after one of the five seconds counts as shown but not as earned: SUCCESS, not
    // REWARED. The second run closes after the full length and earns the reward.
    EXPECT_EQ(got, std::vector<Code>{Code::SUCCESS});

    got.clear();
    Run(2);  // reloaded
    AdManager::ShowRewardedVideo([&](Code c) { got.push_back(c); }, "coin");
    // Past the five seconds, with the ad still open; the close just below returns true because of
    // that.
    Run(5.2);
    EXPECT_TRUE(sdk::UiAdPresenter::CloseCurrent());  // closed after the end
    Run(1);
    EXPECT_EQ(got, std::vector<Code>{Code::REWARED});
}
