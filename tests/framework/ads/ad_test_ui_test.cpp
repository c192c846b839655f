// The development ad aids: the editor back ends and the ad test panel driving the ad manager.
#include "framework/ads/ad_test_ui.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/ads/editor_adapter.h"

using Orbisk::Ads::AdManager;
using Orbisk::Ads::AdTestUI;
using Code = Orbisk::Ads::Code;

namespace {

class AdToolsTest : public AdsTest {
  protected:
    // The panel is created from a registered template, so the template must be in place before a
    // test calls AdTestUI::Create.
    void SetUp() override {
        AdsTest::SetUp();
        // The panel's template: the component and its log text (the buttons only call handlers).
        engine::Resources::RegisterPrefab(AdTestUI::kTemplatePath, [] {
            engine::Object* root = engine::Object::Create("AdTestUI");
            auto* panel = root->AddComponent<AdTestUI>();
            // The template fills in the panel's text reference itself, as PanelLog and the panel's
            // own log lines depend on it.
            panel->_log = engine::Object::Create("Log", root->transform())->AddComponent<engine::Text>();
            return root;
        });
    }
    void TearDown() override {
        // A test may leave its panel open. It is closed first, and the step lets the destruction
        // finish before the templates and then the world are torn down.
        if (AdTestUI* p = AdTestUI::current()) p->OnClose();
        Step();
        engine::Resources::Reset();
        AdsTest::TearDown();
    }
    // Init installs the regular adapter, which is then replaced by the editor one. Its answers
    // depend on game time instead of on loads from the local network.
    void WithEditorAdapter() {
        AdManager::Init();
        AdManager::singleton()->SetAdapter(std::make_unique<Orbisk::Ads::Adapter::EditorAdapter>());
    }
    // Needs an open panel, since it reads through the current one without a check.
    std::string PanelLog() { return AdTestUI::current()->_log->text(); }
};

}  // namespace

TEST_F(AdToolsTest, EditorAdapterAnswersAfterOneSecondOfGameTime) {
    WithEditorAdapter();
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    EXPECT_TRUE(AdManager::IsRewardedAdReady());
    EXPECT_FALSE(AdManager::IsMRECReady());
    std::vector<bool> is;
    std::vector<Code> rv;
    AdManager::ShowInterstitial([&](bool r) { is.push_back(r); });
    // The answer is due after 1 s: nothing may have come at 0.9 s, and at 1.2 s both the delay and
    // the manager's relay are over.
    Run(0.9);
    EXPECT_TRUE(is.empty());
    Run(0.3);
    EXPECT_EQ(is, std::vector<bool>{true});

    // A known earlier last-ad time on the test clock, so the rewarded close must move it.
    Orbisk::Core::User::SetLastAdTime(engine::DateTime::Now().AddSeconds(-60));
    const engine::DateTime before = Orbisk::Core::User::LastAdTime();
    AdManager::ShowRewardedVideo([&](Code c) { rv.push_back(c); }, "coin");
    Run(0.9);
    EXPECT_TRUE(rv.empty());
    Run(0.3);
    EXPECT_EQ(rv, std::vector<Code>{Code::REWARED});
    EXPECT_GT(Orbisk::Core::User::LastAdTime(), before);
    // The close fell at about 1.0 s and the clock now stands at 1.2 s, so the gap is about 0.2 s
    // at most; the check accepts up to 0.25 s.
    EXPECT_NEAR((engine::DateTime::Now() - Orbisk::Core::User::LastAdTime()).TotalSeconds(), 0.1, 0.15);

    // Game time, not real time: a paused game holds the answer.
    engine::Time::SetTimeScale(0);
    AdManager::ShowInterstitial([&](bool r) { is.push_back(r); });
    // Three seconds of frames with the game clock at rest, three times the delay, bring no answer.
    // Once the scale is back at 1 the full delay still has to pass.
    Run(3);
    EXPECT_EQ(is.size(), 1u);
    engine::Time::SetTimeScale(1);
    Run(1.2);
    EXPECT_EQ(is, (std::vector<bool>{true, true}));
}

// Used directly, without the manager. Loading is just logged, so no ad is available afterwards
// either.
TEST_F(AdToolsTest, AppOpenEditorAdapterHasNoAdAndOnlyLogs) {
    Orbisk::Ads::AppOpenAdapter::EditorAdapter a;
    EXPECT_FALSE(a.IsAdAvailable());
    EXPECT_FALSE(a.IsShowingAd());
    a.LoadAd();
    a.ShowAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.Ads.AppOpenAdapter.EditorAdapter.LoadAd]"));
    EXPECT_TRUE(log->Contains("[Orbisk.Ads.AppOpenAdapter.EditorAdapter.ShowAdIfAvailable]"));
    EXPECT_FALSE(a.IsAdAvailable());
}

TEST_F(AdToolsTest, PanelOpensOnceAndCloseLetsANewOneOpen) {
    AdTestUI::Create();
    AdTestUI* first = AdTestUI::current();
    ASSERT_NE(first, nullptr);
    AdTestUI::Create();
    // Lets a deferred removal finish before the panels are counted.
    Step();
    EXPECT_EQ(AdTestUI::current(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdTestUI>().size(), 1u);
    first->AppendLog("a");
    first->AppendLog("b");
    // Each entry puts its line break in front, so the log starts with one and has none at the end.
    EXPECT_EQ(PanelLog(), "\na\nb");
    first->OnClearLog();
    EXPECT_EQ(PanelLog(), "");
    // The current panel is cleared at once, while its object goes with the next step. A new panel
    // may be opened as soon as the pointer is null.
    first->OnClose();
    EXPECT_EQ(AdTestUI::current(), nullptr);
    Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<AdTestUI>().empty());
    AdTestUI::Create();
    EXPECT_NE(AdTestUI::current(), nullptr);
}

TEST_F(AdToolsTest, PanelButtonsDriveTheAdManager) {
    WithEditorAdapter();
    AdTestUI::Create();
    AdTestUI* panel = AdTestUI::current();
    ASSERT_NE(panel, nullptr);

    // Ads off: the banner is still asked for and refused by the manager; the others ask nothing.
    AdManager::SetEnable(false);
    panel->OnShowBanner();
    panel->OnShowInterstitial();
    panel->OnShowRewardVideo();
    EXPECT_EQ(PanelLog(),
              "\nAdManager.ShowBanner\nAdManager is disabled\nAdManager.ShowInterstitial\nAdManager is "
              "disabled\nAdManager.ShowRewardedVideo\nAdManager is disabled");
    // The manager's own log line proves that the banner request got past the panel and was refused
    // further on.
    EXPECT_TRUE(log->Contains("[OB.AdManager.ShowBanner] STOP | enable: False,  IsVisibleBanner: False"));

    // Ads on: results come after the manager's relay.
    AdManager::SetEnable(true);
    panel->OnClearLog();
    panel->OnShowRewardVideo();
    // No result may appear yet: the adapter's delay and the relay both lie ahead.
    EXPECT_EQ(PanelLog(), "\nAdManager.ShowRewardedVideo");
    Run(1.2);
    EXPECT_EQ(PanelLog(), "\nAdManager.ShowRewardedVideo\nAdManager.ShowRewardedVideo.onComplete : REWARED");
    panel->OnClearLog();
    panel->OnShowInterstitial();
    Run(1.2);
    EXPECT_EQ(PanelLog(), "\nAdManager.ShowInterstitial\nAdManager.ShowInterstitial.onComplete : True");
    panel->OnClearLog();
    panel->OnShowBanner();
    panel->OnHideBanner();
    EXPECT_EQ(PanelLog(), "\nAdManager.ShowBanner\nAdManager.HideBanner");
    // The manager updates its banner state within the calls, so no frame is needed between
    // showing, hiding and this check.
    EXPECT_FALSE(AdManager::IsVisibleBanner());
}

TEST_F(AdToolsTest, InterstitialNotReadyIsLoggedAndNothingIsAsked) {
    sdk::AdNetworkSettings s;
    // No load can succeed, and the regular adapter is kept because the editor one reports its ads
    // as ready.
    s.fillRate = 0;
    ResetNetwork(s);
    AdManager::Init();
    Run(2);
    ASSERT_FALSE(AdManager::IsInterstitialReady());
    AdTestUI::Create();
    // Forgets the calls made during start-up, so the checks below see just what the buttons cause.
    Net().ClearCalls();
    AdTestUI::current()->OnShowInterstitial();
    AdTestUI::current()->OnShowRewardVideo();
    EXPECT_EQ(
        PanelLog(),
        "\nAdManager.ShowInterstitial\nInterstitial is not ready\nAdManager.ShowRewardedVideo\nRewardedVideo "
        "is not ready");
    // The panel asks about readiness first and stops there, so no request is left waiting in the
    // manager for a later load.
    EXPECT_FALSE(Net().WasCalled("AdMediation.ShowInterstitial"));
    EXPECT_FALSE(Net().WasCalled("AdMediation.ShowRewardedAd"));
}
