// Start-up of the application object on a headless runner with scripted services.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/net/http.h"
#include "engine/ui/rect_transform.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ad_test_ui.h"
#include "framework/ads/ads_analytics.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/editor_adapter.h"
#include "framework/ads/ump_helper.h"
#include "framework/analytics/analytics_settings.h"
#include "framework/analytics/ob_analytic_helper.h"
#include "framework/analytics/session_time_tracker.h"
#include "framework/app/app.h"
#include "framework/app/loader.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/helper.h"
#include "framework/statics/i_parser.h"
#include "framework/statics/parser.h"
#include "framework/statics/remote_config.h"
#include "sdk/ad_mediation_sdk.h"
#include "sdk/analytics_play.h"
#include "sdk/app_open_ads_sdk.h"
#include "sdk/backend_remote_config.h"
#include "sdk/consent_sdk.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"
#include "support/local_http_server.h"

using Orbisk::Core::App;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::RemoteConfig;

namespace Orbisk::Core {
// Declared by hand, so the namespace, name and parameters must match the definition or the test
// does not link.
void ResetBackendFlagsForTests();
}

namespace {

// The mobile backend on a script: the dependency check answers when the test says, on a thread.
class ScriptedBackend : public sdk::LocalBackendRemoteConfig {
  public:
    explicit ScriptedBackend(sdk::BackendRemoteConfigSettings s) : LocalBackendRemoteConfig(std::move(s)) {}
    // The held-back completion while answerAtOnce is false; AnswerNow takes it out again.
    std::function<void(sdk::DependencyStatus)> pending;
    bool answerAtOnce = true;
    sdk::DependencyStatus status = sdk::DependencyStatus::Available;
    void CheckAndFixDependencies(std::function<void(sdk::DependencyStatus)> done) override {
        if (answerAtOnce) {
            // The completion runs on another thread, but the join ends it before this call
            // returns. The caller therefore meets an answer that arrives before its own next line.
            std::thread([done, s = status] { done(s); }).join();
        } else {
            pending = std::move(done);
        }
    }
    // Needs a check that is being held back. The callback is moved out of `pending`, so each check
    // can be answered once.
    void AnswerNow(sdk::DependencyStatus s) {
        auto done = std::move(pending);
        std::thread([done, s] { done(s); }).join();
    }
};

// A consent service that never answers.
class SilentConsent : public sdk::LocalConsentSdk {
  public:
    void Update(const sdk::ConsentRequestParameters&,
                std::function<void(std::optional<sdk::FormError>)>) override {}
};

// Ad back ends whose readiness the test sets.
class ReadyInterstitial : public Orbisk::Ads::Adapter::EditorAdapter {
  public:
    // Points at a flag of the fixture, so a test can change the answer after the manager has taken
    // ownership of the adapter. The flag must outlive the adapter's use.
    bool* ready;
    explicit ReadyInterstitial(bool* r) : ready(r) {}
    bool IsInterstitialReady() override { return *ready; }
};
class ReadyAppOpen : public Orbisk::Ads::AppOpenAdapter::IAppOpenAdapter {
  public:
    // A pointer for the same reason as in ReadyInterstitial. Loading and showing do nothing here,
    // so the flag alone decides whether an ad is available.
    bool* ready;
    explicit ReadyAppOpen(bool* r) : ready(r) {}
    bool IsAdAvailable() const override { return *ready; }
    bool IsShowingAd() const override { return false; }
    void LoadAd() override {}
    void ShowAdIfAvailable() override {}
};

class AppTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        sdk::AdNetworkSettings net;
        net.consentLatency = 0.05;
        sdk::LocalAdNetwork::Reset(net);
        sdk::LocalAdNetwork::Install();
        sdk::BackendRemoteConfigSettings bs;
        bs.fetchLatency = 0.1;
        auto backend = std::make_unique<ScriptedBackend>(bs);
        // Taken before the move: SetInstance receives the ownership and backend_ only borrows. It
        // must not be used once a test has set another backend.
        backend_ = backend.get();
        sdk::BackendRemoteConfig::SetInstance(std::move(backend));
        UseSettings(false);
    }
    void TearDown() override {
        // The start-up chain's lookups may still be running their completions on workers.
        engine::Http::CancelAll();
        engine::Http::WaitAll();
        HeadlessWorld::TearDown();
    }
    // Replaces the whole build setting. Tests call it again before they create the App or the
    // Loader when they need a development build.
    void UseSettings(bool dev) {
        Orbisk::BuildTools::BuildSetting b;
        b._dev = dev;
        b._isOnDebugLogAtReleaseMode = true;  // keep info lines so the chain can be read
        b._interstitial_ios = "is-unit";
        b._rewardedVideo_ios = "rv-unit";
        b._appopen_ads_ios = "aoa-unit";
        b._attribution = "token";
        Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>(b));
    }
    App* MakeApp() { return engine::Object::Create("App")->AddComponent<App>(); }
    // Gives up without a failure after maxFrames, 10 seconds of game time by default, so callers
    // check IsInitialized themselves.
    void RunUntilInitialized(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !App::IsInitialized(); ++i) Step(1, 1.0 / 60);
    }
    std::vector<std::string> StartLines() {
        std::vector<std::string> out;
        // The dot at the end of the prefix limits the list to lines of the App; the loader's lines
        // start with [Orbisk.Loader. and drop out.
        for (auto& m : log->Messages(engine::LogLevel::Info))
            if (m.rfind("[Orbisk.App.", 0) == 0) out.push_back(m);
        return out;
    }
    ScriptedBackend* backend_ = nullptr;
};

// The loading screen on a stepped clock of 0.05 s frames: the start-up chain ends when the test
// lets the backend answer, and the test says when each ad is ready.
class LoaderTimingTest : public AppTest {
  protected:
    // Also the unit of the tolerances below: a change in the chain can only be seen at the end of
    // a frame.
    static constexpr double kFrame = 0.05;
    void SetUp() override {
        AppTest::SetUp();
        // Has to come before MakeApp, or the dependency check would be answered during start-up
        // and the test could not choose when the chain ends.
        backend_->answerAtOnce = false;
        engine::SceneManager::Register("Game", 1, [](engine::Scene&) {});
        Orbisk::Ads::AppOpenAdManager::Instance().SetAdapter(std::make_unique<ReadyAppOpen>(&appOpenReady));
        MakeApp();
        loader = engine::Object::Create("Loader")->AddComponent<Orbisk::Core::Loader>();
        gauge = static_cast<engine::RectTransform*>(
            engine::Object::CreateWith<engine::RectTransform>("Gauge", loader->transform())->transform());
        // 1015 is the full gauge. The tests expect a width of 15 + 1000 * progress, so 15 stands
        // for an empty bar.
        gauge->SetSizeDelta({1015, 40});
        loader->_loadingGauge = gauge;
    }
    // One frame; the ad manager's back end is swapped for the scripted one once it exists.
    void Frame() {
        Step(1, kFrame);
        // Kept on every frame because the gauge is destroyed with its scene, and the tests still
        // ask for the width after that.
        if (gauge) lastGaugeWidth = gauge->sizeDelta().x;
        // The manager does not exist until start-up has reached it, hence the check on each frame;
        // `swapped` keeps the adapter from being replaced again.
        if (auto* m = Orbisk::Ads::AdManager::singleton(); m && !swapped) {
            m->SetAdapter(std::make_unique<ReadyInterstitial>(&interstitialReady));
            swapped = true;
        }
    }
    // Runs frames until `line` has been logged; the game time at that frame.
    double Until(const std::string& line) {
        // Runs no frame when the line is already in the log. Two lines logged in one frame
        // therefore give the same time, which the tests use to show that a step did not wait. The
        // limit is 2000 * 0.05 = 100 seconds of game time.
        for (int i = 0; i < 2000 && !log->Contains(line); ++i) Frame();
        EXPECT_TRUE(log->Contains(line)) << line;
        return engine::Time::time();
    }
    double UntilDone() {
        for (int i = 0; i < 2000 && !Orbisk::Core::Loader::IsDone(); ++i) Frame();
        EXPECT_TRUE(Orbisk::Core::Loader::IsDone());
        return engine::Time::time();
    }
    // Lets start-up end `seconds` into the bar phase; the game time at which the loader saw it.
    double EndStartUpAfter(double barStart, double seconds) {
        while (engine::Time::time() < barStart + seconds - 1e-9) Frame();
        // With this answer the chain skips the fetch, so start-up ends soon after it and no
        // download time blurs the measurement. The small 1e-9 above absorbs the rounding of many
        // added 0.05 steps.
        backend_->AnswerNow(sdk::DependencyStatus::UnavailableMissing);
        return Until("[Orbisk.Loader.CO_Loading] Proc. APP_OPEN_ADS");
    }
    // The gauge goes with the loading scene once the game scene loads: then its last width.
    float GaugeWidth() { return gauge ? gauge->sizeDelta().x : lastGaugeWidth; }

    Orbisk::Core::Loader* loader = nullptr;
    // Turns false when the gauge is destroyed, which Frame and GaugeWidth rely on before they read
    // it.
    engine::Ref<engine::RectTransform> gauge;
    float lastGaugeWidth = 0;
    // The adapters hold pointers to the first two flags, so setting one here makes that ad ready
    // at once.
    bool appOpenReady = false, interstitialReady = false, swapped = false;
};

}  // namespace

TEST_F(AppTest, StartUpChainLinesInOrder) {
    MakeApp();
    RunUntilInitialized();
    ASSERT_TRUE(App::IsInitialized());
    Step(3);
    std::vector<std::string> expected = {
        "[Orbisk.App.Awake] Proc. UMP call.",
        "[Orbisk.App.Start] Begin",
        "[Orbisk.App.Start] Proc ADJUST. Begin",
        "[Orbisk.App.Start] Proc ADJUST. End",
        "[Orbisk.App.Start] Proc Facebook. Begin",
        "[Orbisk.App.Start] Proc Facebook. End",
        "[Orbisk.App.Start] Proc Statics. Begin",
        "[Orbisk.App.Start] Proc Statics. End",
        "[Orbisk.App.Start] Proc AudioManager. Begin",
        "[Orbisk.App.Start] Proc AudioManager. End",
        "[Orbisk.App.Start] Proc Analytics. Begin",
        "[Orbisk.App.Start] Proc Analytics. End",
        "[Orbisk.App.Start] Proc AdManager. Begin",
        "[Orbisk.App.Start] Proc AdManager. End",
        "[Orbisk.App.Start] Proc Advertiser Tracking. Facebook. enabled: True. Begin",
        "[Orbisk.App.Start] Proc Advertiser Tracking. Facebook. enabled: True. End",
        "[Orbisk.App.Start] Proc Advertiser Tracking. AudienceNetwork. enabled: True. Not USE",
        "[Orbisk.App.Start] Proc Update RemoteConfig. with GA. Begin",
        "[Orbisk.App.Start] Proc Update RemoteConfig. with GA. End",
        "[Orbisk.App.Start] Proc Update RemoteConfig. With ByteBrew. Not USE",
        "[Orbisk.App.Start] Proc MobileNotification. Begin",
        "[Orbisk.App.Start] Proc MobileNotification. End",
        "[Orbisk.App.Start] Proc AppOpenAd. Begin",
        "[Orbisk.App.Start] Proc AppOpenAd. End",
        "[Orbisk.App.Start] Proc Init Firebase. Begin",
        "[Orbisk.App.Start] Proc Init Firebase. End",
        "[Orbisk.App.Start] Proc. Foot tail",
        "[Orbisk.App.Start] End",
    };
    // The whole list is compared: an extra, dropped or moved step fails, and so does a changed log
    // text.
    EXPECT_EQ(StartLines(), expected);
    EXPECT_TRUE(DataBase::Initialized());
    EXPECT_FALSE(engine::World::QuitRequested());
}

TEST_F(AppTest, ConsentThatNeverAnswersHoldsTheChain) {
    // Replaces the consent service that SetUp installed, and must do so before the App asks for
    // consent.
    sdk::ConsentSdk::SetInstance(std::make_unique<SilentConsent>());
    MakeApp();
    Step(300);
    EXPECT_TRUE(App::IsWaitingUMPProc());
    EXPECT_FALSE(App::IsInitialized());
    // Start has logged that it began, but its first step, ADJUST, has not: everything after the
    // consent call waits.
    EXPECT_EQ(StartLines(),
              (std::vector<std::string>{"[Orbisk.App.Awake] Proc. UMP call.", "[Orbisk.App.Start] Begin"}));
}

TEST_F(AppTest, MissingTableParserIsReportedAndStartUpGoesOn) {
    // The parser is looked up by its name, so removing the registration is enough to make that
    // lookup come back null.
    Orbisk::Statics::IParser::Unregister("Orbisk.Statics.Parser");
    MakeApp();
    RunUntilInitialized();
    EXPECT_TRUE(App::IsInitialized());
    EXPECT_TRUE(log->Contains("[Orbisk.App.Start] Proc Statics. Fail. Orbisk.Statics.Parser is null"));
}

TEST_F(AppTest, ReleaseVersionRule) {
    struct Case {
        const char* version;
        bool dev;
        bool quits;
    };
    const Case cases[] = {{"2.0.0", false, false}, {"1.4.0", false, false}, {"2.0", false, true},
                          {"2.0.00", false, true}, {"1.4.2", false, true},  {"1.4.0.1", false, true},
                          {"1.4.2", true, false}};
    for (const Case& c : cases) {
        // This state is static and outlives the App object. If it were left alone, IsInitialized
        // would still be true from the case before and RunUntilInitialized would return without
        // running a frame.
        engine::World::Init();
        App::ResetForTests();
        Orbisk::Core::ResetBackendFlagsForTests();
        Orbisk::Ads::AdManager::ResetForTests();
        Orbisk::Ads::UMPHelper::ResetForTests();
        sdk::LocalAdNetwork::Install();
        UseSettings(c.dev);
        engine::Application::SetInfo("com.orbisk.drawgame", c.version, "Draw Game", "Orbisk");
        MakeApp();
        RunUntilInitialized();
        Step(3);
        EXPECT_EQ(engine::World::QuitRequested(), c.quits) << c.version << (c.dev ? " dev" : "");
        // This case's lookups end before the next case resets the world under them.
        engine::Http::CancelAll();
        engine::Http::WaitAll();
    }
}

// The country lookup ends on a worker after the world was reset under it (a new session timer
// not yet made): what a development build reports then is read on the main thread, never on the
// worker, and the session lines wait for a timer that exists.
TEST_F(AppTest, CountryLookupEndingAfterAResetReportsOnTheMainThread) {
    testing_support::LocalHttpServer server;
    std::atomic<bool> asked{false};
    server.server().Get("/country", [&](const httplib::Request&, httplib::Response& res) {
        // Set before the hold, so the test knows that the lookup is under way before it resets the
        // timer. The reply goes out only after ReleaseSlow.
        asked = true;
        server.HoldUntilReleased();
        res.set_content("KR", "text/plain");
    });
    Orbisk::Analytics::AnalyticsSettings settings;
    settings.countryLookupUrl = server.Start();
    // The lookup address has to be in place before the App starts, since start-up sends the
    // request.
    Orbisk::Analytics::AnalyticsSettings::Set(settings);
    UseSettings(true);
    MakeApp();
    RunUntilInitialized();
    ASSERT_TRUE(App::IsInitialized());
    while (!asked) std::this_thread::yield();
    // Done while the request is still held, so the lookup is certain to end without a session
    // timer.
    Orbisk::Analytics::Session::SessionTimeTracker::ResetForTests();
    server.ReleaseSlow();
    // WaitAll brings the worker to its end; the report itself is left for the main thread, which
    // gets its turn in the two frames that follow.
    engine::Http::WaitAll();
    Step(2);
    // The text means "country code : KR"; the prefix checked below means "session count" and must
    // not appear, as no timer exists to count for.
    EXPECT_TRUE(log->Contains("국가 코드 : KR"));
    for (const auto& m : log->Messages(engine::LogLevel::Info))
        EXPECT_EQ(m.rfind("세션 카운트", 0), std::string::npos);
    server.Stop();
}

TEST_F(AppTest, PauseAndResumeThresholds) {
    // The clock outlives the test body: resets that run after it may still read the time.
    auto now = std::make_shared<engine::DateTime>(engine::DateTime::FromCivil(2026, 5, 1, 10, 0, 0));
    engine::DateTime::SetNowSource([now] { return *now; });
    App* app = MakeApp();
    RunUntilInitialized();
    // Turned on explicitly, as this test is about the time limit and not about the switch.
    Orbisk::Ads::AdManager::SetEnablePauseAd(true);
    auto offered = [] {
        auto& t = Orbisk::Ads::AdsAnalytics::Trace();
        return std::count(t.begin(), t.end(), "ADFN_ISC_S");
    };
    struct Case {
        double away;
        bool interstitial;
    };
    // The limit is strict: exactly 90 seconds away offers nothing, 90.5 does.
    const Case cases[] = {{5, false}, {90, false}, {90.5, true}};
    for (const Case& c : cases) {
        // The trace adds up over the test, so without this an earlier offer would count for a
        // later case.
        Orbisk::Ads::AdsAnalytics::ClearTrace();
        app->OnApplicationPause(true);
        *now = now->AddSeconds(c.away);
        app->OnApplicationPause(false);
        EXPECT_EQ(offered() > 0, c.interstitial) << c.away;
    }
}

TEST_F(AppTest, LanguageIsCachedAndWrittenOnlyWhenItChanges) {
    engine::Prefs::SetInt("ky_l", 99);  // not a language
    EXPECT_EQ(App::Language(), Orbisk::Core::SystemLanguage::English);
    // Reading falls back to English but does not repair the store: the 99 stays until a language
    // is set.
    EXPECT_EQ(engine::Prefs::GetInt("ky_l"), 99);
    // English is already the language in use after the fallback, so setting it does not count as a
    // change.
    App::SetLanguage(Orbisk::Core::SystemLanguage::English);
    EXPECT_FALSE(App::IsChangedLanguage());
    App::SetLanguage(Orbisk::Core::SystemLanguage::Korean);
    // Languages are stored as numbers, and 23 is Korean.
    EXPECT_EQ(engine::Prefs::GetInt("ky_l"), 23);
    EXPECT_TRUE(App::IsChangedLanguage());
}

TEST_F(AppTest, ResolutionPresets) {
    struct Case {
        int w, h, res, ew, eh;
    };
    // The preset caps the shorter side and the other follows in proportion: 1080 x 2400 at 900
    // gives 2400 * 900 / 1080 = 2000. A screen whose short side is 720 lies below the cap and is
    // never enlarged. In landscape the height is the side that is capped.
    const Case cases[] = {
        {1080, 2400, 900, 900, 2000}, {720, 1600, 900, 720, 1600}, {2400, 1080, 900, 2000, 900}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        App::SetResolution(c.res);
        EXPECT_EQ(engine::Screen::width(), c.ew);
        EXPECT_EQ(engine::Screen::height(), c.eh);
    }
}

TEST_F(AppTest, BackendThatAnswersLateOrNeverStillEndsTheStep) {
    backend_->answerAtOnce = false;
    MakeApp();
    Step(600, 1.0 / 60);  // 10 s: still waiting for the dependency check
    EXPECT_FALSE(App::IsInitialized());
    // 400 frames add about 6.7 seconds, 16.7 in all, which leaves room for the steps that run
    // before the 15 seconds begin.
    Step(400, 1.0 / 60);  // the 15-second budget runs out
    EXPECT_TRUE(App::IsInitialized());
    // The budget ran out before the dependency check was answered, so the backend was never set
    // up.
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.SetDefaults"));
    backend_->AnswerNow(sdk::DependencyStatus::Available);  // a late answer only sets the flags
    Step(30);
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.SetDefaults"));
}

TEST_F(AppTest, UnavailableDependenciesLogAndSkipTheFetch) {
    // Set before MakeApp, because the scripted check reads it at the moment it is asked.
    backend_->status = sdk::DependencyStatus::UnavailableMissing;
    MakeApp();
    RunUntilInitialized();
    Step(30);
    // Unusable dependencies cost the remote values but do not hold up start-up.
    EXPECT_TRUE(App::IsInitialized());
    EXPECT_TRUE(log->Contains("Could not resolve all Firebase dependencies UnavailableMissing"));
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.Fetch"));
}

TEST_F(AppTest, FetchedValuesUpdateRowsKeyByKey) {
    std::string file = dataDir + "/remote.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the backend reads it.
    std::ofstream(file) << R"({"IS_INTERVAL": "45", "AB_PLAY_FLOW": "B", "NO_SUCH_ROW": "x"})";
    sdk::BackendRemoteConfigSettings bs;
    bs.fetchFile = file;
    bs.fetchLatency = 0.1;
    auto backend = std::make_unique<ScriptedBackend>(bs);
    // Takes the place of the backend from SetUp; backend_ is not to be used in this test from here
    // on.
    sdk::BackendRemoteConfig::SetInstance(std::move(backend));
    MakeApp();
    RunUntilInitialized();
    // Gives the 0.1 second fetch time to arrive before the rows are read.
    Step(60);
    ASSERT_NE(DataBase::Get<RemoteConfig>("IS_INTERVAL"), nullptr);
    EXPECT_EQ(DataBase::Get<RemoteConfig>("IS_INTERVAL")->value, "45");
    EXPECT_EQ(DataBase::Get<RemoteConfig>("AB_PLAY_FLOW")->value, "B");
    EXPECT_TRUE(log->Contains("Update Remote IS_INTERVAL : 45"));
    bool keyLine = false;
    // Only the start of the error line is matched, so the wording after the key may change.
    for (auto& m : log->Messages(engine::LogLevel::Error)) keyLine |= m.rfind("key [NO_SUCH_ROW] ", 0) == 0;
    EXPECT_TRUE(keyLine);
    EXPECT_EQ(Orbisk::Core::AnalyticsV2::Handlers::ObAnalyticHelper::AbStatus(), "on");
}

TEST_F(AppTest, LoaderRunsToTheEndAndAnnouncesOnce) {
    int announced = 0;
    // The listener has to be added while loading is still going on: once the loader has finished,
    // OnLoadComplete gives null, as checked below.
    Orbisk::Core::Loader::OnLoadComplete()->Add([&] { ++announced; });
    // Only this scene builder creates the board, so finding it later proves that the game scene
    // was really loaded.
    engine::SceneManager::Register("Game", 1, [](engine::Scene&) { engine::Object::Create("board"); });
    MakeApp();
    auto* loader = engine::Object::Create("Loader")->AddComponent<Orbisk::Core::Loader>();
    // A checked reference, because the loader is destroyed on its way out and the raw pointer
    // could not show that.
    engine::Ref<Orbisk::Core::Loader> ref(loader);
    for (int i = 0; i < 1200 && !Orbisk::Core::Loader::IsDone(); ++i) Step();
    EXPECT_TRUE(Orbisk::Core::Loader::IsDone());
    Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Orbisk::Core::Loader::OnLoadComplete(), nullptr);
    EXPECT_NE(engine::Object::Find("board"), nullptr);
    // First start (stage 1, open-app flag off): no app-open ad is offered.
    EXPECT_TRUE(
        log->Contains("[Orbisk.Loader.ShowAppOpenAdIfAvailable] return. Invalid stage or Off open app ads"));
}

TEST_F(AppTest, AppOpenOfferRules) {
    // Past the first stage, where the offer would be refused before the A/B value is looked at.
    Orbisk::Core::User::SetStage(5);
    nlohmann::json table = nlohmann::json::array({{{"key", "key"}}, {{"key", "AOA_ENABLE"}, {"value", "0"}}});
    DataBase::Parse<RemoteConfig>(table.dump());
    Orbisk::Core::Loader::ShowAppOpenAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.Loader.ShowAppOpenAdIfAvailable] return. Disabled A/B value"));
    // Get returns the stored row itself, so this edit is seen by the next offer without parsing
    // the table again.
    DataBase::Get<RemoteConfig>("AOA_ENABLE")->value = "1";
    Orbisk::Core::Loader::ShowAppOpenAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.Loader.ShowAppOpenAdIfAvailable] Try show."));
}

TEST_F(LoaderTimingTest, EarlyStartUpWithAdsReadyRunsTheRestOutAtFiveTimesTheSpeed) {
    // The bar has a budget of 5 seconds. Start-up is seen to end about 2 seconds in and no ad has
    // to be waited for, so the 3 seconds left run out in 3 / 5 = 0.6 seconds.
    appOpenReady = interstitialReady = true;
    const double bar = Until("[Orbisk.Loader.CO_Loading] Proc. Bar Show");
    // One frame moves the gauge by 1000 * 0.05 / 5 = 10 units; the tolerance is that plus 1.
    EXPECT_NEAR(GaugeWidth(), 15, 1000 * kFrame / 5 + 1);
    while (engine::Time::time() < bar + 1.0 - 1e-9) Frame();
    EXPECT_NEAR(GaugeWidth(), 15 + 1000 * (1.0 / 5), 1000 * kFrame / 5 + 1);  // a fifth of the budget
    const double seen = EndStartUpAfter(bar, 2.0);
    const double left = 5 - (seen - bar);  // the budget when start-up was seen to end
    EXPECT_NEAR(left, 3, 2 * kFrame);
    const double finish = Until("[Orbisk.Loader.CO_Loading] Proc. finish timer");
    EXPECT_NEAR(finish - seen, 0, kFrame + 1e-9);  // both ads ready: no wait
    const double done = UntilDone();
    // What is left passes at five times the speed, plus about a frame until the loader reports
    // that it is done.
    EXPECT_NEAR(done - finish, left / 5 + kFrame, 2 * kFrame);
    EXPECT_EQ(GaugeWidth(), 1015);
}

TEST_F(LoaderTimingTest, TheTwoAdWaitsShareWhatIsLeftOfTheBudget) {
    const double bar = Until("[Orbisk.Loader.CO_Loading] Proc. Bar Show");
    const double seen = EndStartUpAfter(bar, 1.0);
    // About 5 - 1 = 4 seconds. The app-open ad uses 1.5 of them, so the interstitial, which never
    // becomes ready, is given up after roughly 2.5 more.
    const double left = 5 - (seen - bar);
    while (engine::Time::time() < seen + 1.5 - 1e-9) Frame();
    appOpenReady = true;  // the app-open ad after 1.5 s; the interstitial never
    const double monetization = Until("[Orbisk.Loader.CO_Loading] Proc. AD_MONETIZATION");
    EXPECT_NEAR(monetization - seen, 1.5, 2 * kFrame);
    const double finish = Until("[Orbisk.Loader.CO_Loading] Proc. finish timer");
    // Measured from the end of start-up, both waits together come to `left`. If each had a budget
    // of its own, the sum would be larger.
    EXPECT_NEAR(finish - seen, left, 2 * kFrame);  // the interstitial wait got only the rest
    const double done = UntilDone();
    EXPECT_NEAR(done - finish, kFrame, kFrame + 1e-9);  // nothing left to run out
    EXPECT_EQ(GaugeWidth(), 1015);
}

TEST_F(LoaderTimingTest, StartUpPastTheBudgetSkipsTheAdWaits) {
    const double bar = Until("[Orbisk.Loader.CO_Loading] Proc. Bar Show");
    // A single frame is enough to show that the bar moves before start-up has ended.
    Frame();
    EXPECT_GT(GaugeWidth(), 15);
    // 6 seconds is past the budget of 5, so the gauge is already full when the loader sees the end
    // of start-up.
    const double seen = EndStartUpAfter(bar, 6.0);
    EXPECT_EQ(GaugeWidth(), 1015);  // the gauge stood full
    const double finish = Until("[Orbisk.Loader.CO_Loading] Proc. finish timer");
    // Equal times mean that both lines came in the same frame, although neither ad was ready.
    EXPECT_NEAR(finish, seen, 1e-9);  // neither ad was waited for
    const double done = UntilDone();
    EXPECT_NEAR(done - finish, kFrame, kFrame + 1e-9);
}

TEST_F(AppTest, ThreeFingersOnTheLoadingScreenOpenOneAdPanelInDevelopmentBuilds) {
    engine::Input::Install();
    // The panel is created from the prefab registered under this path, so the test supplies a bare
    // object with just the component.
    engine::Resources::RegisterPrefab(Orbisk::Ads::AdTestUI::kTemplatePath, [] {
        engine::Object* o = engine::Object::Create("AdTestUI");
        o->AddComponent<Orbisk::Ads::AdTestUI>();
        return o;
    });
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development" : "release");
        UseSettings(dev);
        auto* loader = engine::Object::Create("Loader")->AddComponent<Orbisk::Core::Loader>();
        auto fingers = std::make_shared<engine::ScriptedInput>();
        // The third finger lands later than the first two, so the gesture must not need all three
        // to touch in the same frame. All three then stay down for a while, and even so only one
        // panel may open.
        fingers->TouchDown(0, {100, 100}).TouchDown(1, {200, 100}).Wait(3).TouchDown(2, {300, 100}).Wait(10);
        fingers->TouchUp(0, {100, 100}).TouchUp(1, {200, 100}).TouchUp(2, {300, 100});
        engine::Input::AddSource(fingers);
        Step(20);
        EXPECT_EQ(engine::Object::FindObjectsOfType<Orbisk::Ads::AdTestUI>().size(), dev ? 1u : 0u);
        // Closes the development panel before its loader goes; in the release pass there is none.
        if (auto* panel = Orbisk::Ads::AdTestUI::current()) panel->OnClose();
        engine::Object::Destroy(loader->gameObject());
        Step();
    }
}

TEST_F(AppTest, SecondAnalyticsUpdatesSetRowsAndRaiseTheEventOnlyWhenApplied) {
    auto play = std::make_shared<sdk::RecordingPlayAnalytics>();
    // Installed before the App is made, so that start-up connects to this instance; the test keeps
    // `play` to send updates through it.
    sdk::PlayAnalytics::SetInstance(play);
    MakeApp();
    RunUntilInitialized();
    int raised = 0;
    engine::ListenerToken token = App::OnChangedRemoteConfig().Add([&] { ++raised; });
    // Follows the row pointer without a check, so it is only for keys that have a row in the
    // table.
    auto value = [](const char* key) { return DataBase::Get<RemoteConfig>(key)->value; };
    using Orbisk::Core::AnalyticsV2::Handlers::ObAnalyticHelper;

    // Members in order (the content is sorted by key); an A/B key reports its value.
    play->DeliverRemoteConfigs({{"AB_PLAY_FLOW", "B"}, {"IS_INTERVAL", 45}});
    EXPECT_EQ(value("AB_PLAY_FLOW"), "B");
    // The update carries the number 45, and the row stores it as text.
    EXPECT_EQ(value("IS_INTERVAL"), "45");
    // Built from the key, an underscore and the value.
    EXPECT_EQ(ObAnalyticHelper::AbConfig(), "AB_PLAY_FLOW_B");
    EXPECT_EQ(raised, 1);

    // The same values again still count as an update.
    play->DeliverRemoteConfigs({{"AB_PLAY_FLOW", "B"}, {"IS_INTERVAL", 45}});
    EXPECT_EQ(raised, 2);

    // A key without a row stops the handler there: earlier members stay set, later ones do not.
    log->Clear();
    // Sorted, NO_ROW comes between the other two: AB_PLAY_FLOW is already set when the handler
    // stops, and OFL_CHECK is not reached. An update that breaks off raises no event, so the count
    // stays at 2.
    play->DeliverRemoteConfigs({{"AB_PLAY_FLOW", "C"}, {"NO_ROW", "x"}, {"OFL_CHECK", "9"}});
    EXPECT_EQ(value("AB_PLAY_FLOW"), "C");
    EXPECT_NE(value("OFL_CHECK"), "9");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 1u);

    // Content that is not an object changes nothing.
    log->Clear();
    play->DeliverRemoteConfigs(nlohmann::json::array({1, 2}));
    EXPECT_EQ(value("AB_PLAY_FLOW"), "C");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 1u);
    // The listener refers to the local `raised`, so it has to be removed before the test returns.
    App::OnChangedRemoteConfig().Remove(token);
    sdk::PlayAnalytics::SetInstance(nullptr);
}

TEST(BuildSettingTest, DebugLogFlagDoesNotLoadAndChatChannelFallsBack) {
    // With no instance set, the next getter that needs the setting loads it from the resource
    // registered below.
    Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
    engine::Resources::RegisterJson(
        Orbisk::BuildTools::BuildSetting::kPath,
        {{"_dev", true}, {"_isOnDebugLogAtReleaseMode", true}, {"_isDeployAll", true}});
    // The order of these three lines matters. This getter answers false while nothing is loaded
    // and does not load anything itself; IS_DEV does load the setting, and after that the same
    // getter gives the true from the JSON.
    EXPECT_FALSE(Orbisk::BuildTools::BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    EXPECT_TRUE(Orbisk::BuildTools::BuildSetting::IS_DEV());
    EXPECT_TRUE(Orbisk::BuildTools::BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    engine::Secrets::Set("chat_channel_deploy_all", "C-ALL");
    // The JSON names no channel but sets _isDeployAll, so the value comes from the entry stored
    // under chat_channel_deploy_all.
    EXPECT_EQ(Orbisk::BuildTools::BuildSetting::CHAT_CHANNEL(), "C-ALL");
}
