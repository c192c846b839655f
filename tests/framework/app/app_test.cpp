// Start-up of the application object on a headless runner with scripted services.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/core/world.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_analytics.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/ump_helper.h"
#include "framework/analytics/ob_analytic_helper.h"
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
#include "sdk/app_open_ads_sdk.h"
#include "sdk/backend_remote_config.h"
#include "sdk/consent_sdk.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"

using Orbisk::Core::App;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::RemoteConfig;

namespace Orbisk::Core {
void ResetBackendFlagsForTests();
}

namespace {

// The mobile backend on a script: the dependency check answers when the test says, on a thread.
class ScriptedBackend : public sdk::LocalBackendRemoteConfig {
  public:
    explicit ScriptedBackend(sdk::BackendRemoteConfigSettings s) : LocalBackendRemoteConfig(std::move(s)) {}
    std::function<void(sdk::DependencyStatus)> pending;
    bool answerAtOnce = true;
    sdk::DependencyStatus status = sdk::DependencyStatus::Available;
    void CheckAndFixDependencies(std::function<void(sdk::DependencyStatus)> done) override {
        if (answerAtOnce) {
            std::thread([done, s = status] { done(s); }).join();
        } else {
            pending = std::move(done);
        }
    }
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
        backend_ = backend.get();
        sdk::BackendRemoteConfig::SetInstance(std::move(backend));
        UseSettings(false);
    }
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
    void RunUntilInitialized(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !App::IsInitialized(); ++i) Step(1, 1.0 / 60);
    }
    std::vector<std::string> StartLines() {
        std::vector<std::string> out;
        for (auto& m : log->Messages(engine::LogLevel::Info))
            if (m.rfind("[Orbisk.App.", 0) == 0) out.push_back(m);
        return out;
    }
    ScriptedBackend* backend_ = nullptr;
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
    EXPECT_EQ(StartLines(), expected);
    EXPECT_TRUE(DataBase::Initialized());
    EXPECT_FALSE(engine::World::QuitRequested());
}

TEST_F(AppTest, ConsentThatNeverAnswersHoldsTheChain) {
    sdk::ConsentSdk::SetInstance(std::make_unique<SilentConsent>());
    MakeApp();
    Step(300);
    EXPECT_TRUE(App::IsWaitingUMPProc());
    EXPECT_FALSE(App::IsInitialized());
    EXPECT_EQ(StartLines(),
              (std::vector<std::string>{"[Orbisk.App.Awake] Proc. UMP call.", "[Orbisk.App.Start] Begin"}));
}

TEST_F(AppTest, MissingTableParserIsReportedAndStartUpGoesOn) {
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
    }
}

TEST_F(AppTest, PauseAndResumeThresholds) {
    engine::DateTime now = engine::DateTime::FromCivil(2026, 5, 1, 10, 0, 0);
    engine::DateTime::SetNowSource([&] { return now; });
    App* app = MakeApp();
    RunUntilInitialized();
    Orbisk::Ads::AdManager::SetEnablePauseAd(true);
    auto offered = [] {
        auto& t = Orbisk::Ads::AdsAnalytics::Trace();
        return std::count(t.begin(), t.end(), "ADFN_ISC_S");
    };
    struct Case {
        double away;
        bool interstitial;
    };
    const Case cases[] = {{5, false}, {90, false}, {90.5, true}};
    for (const Case& c : cases) {
        Orbisk::Ads::AdsAnalytics::ClearTrace();
        app->OnApplicationPause(true);
        now = now.AddSeconds(c.away);
        app->OnApplicationPause(false);
        EXPECT_EQ(offered() > 0, c.interstitial) << c.away;
    }
}

TEST_F(AppTest, LanguageIsCachedAndWrittenOnlyWhenItChanges) {
    engine::Prefs::SetInt("ky_l", 99);  // not a language
    EXPECT_EQ(App::Language(), Orbisk::Core::SystemLanguage::English);
    EXPECT_EQ(engine::Prefs::GetInt("ky_l"), 99);
    App::SetLanguage(Orbisk::Core::SystemLanguage::English);
    EXPECT_FALSE(App::IsChangedLanguage());
    App::SetLanguage(Orbisk::Core::SystemLanguage::Korean);
    EXPECT_EQ(engine::Prefs::GetInt("ky_l"), 23);
    EXPECT_TRUE(App::IsChangedLanguage());
}

TEST_F(AppTest, ResolutionPresets) {
    struct Case {
        int w, h, res, ew, eh;
    };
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
    Step(400, 1.0 / 60);  // the 15-second budget runs out
    EXPECT_TRUE(App::IsInitialized());
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.SetDefaults"));
    backend_->AnswerNow(sdk::DependencyStatus::Available);  // a late answer only sets the flags
    Step(30);
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.SetDefaults"));
}

TEST_F(AppTest, UnavailableDependenciesLogAndSkipTheFetch) {
    backend_->status = sdk::DependencyStatus::UnavailableMissing;
    MakeApp();
    RunUntilInitialized();
    Step(30);
    EXPECT_TRUE(App::IsInitialized());
    EXPECT_TRUE(log->Contains("Could not resolve all Firebase dependencies UnavailableMissing"));
    EXPECT_FALSE(sdk::LocalAdNetwork::Instance().WasCalled("Backend.Fetch"));
}

TEST_F(AppTest, FetchedValuesUpdateRowsKeyByKey) {
    std::string file = dataDir + "/remote.json";
    std::ofstream(file) << R"({"IS_INTERVAL": "45", "AB_PLAY_FLOW": "B", "NO_SUCH_ROW": "x"})";
    sdk::BackendRemoteConfigSettings bs;
    bs.fetchFile = file;
    bs.fetchLatency = 0.1;
    auto backend = std::make_unique<ScriptedBackend>(bs);
    sdk::BackendRemoteConfig::SetInstance(std::move(backend));
    MakeApp();
    RunUntilInitialized();
    Step(60);
    ASSERT_NE(DataBase::Get<RemoteConfig>("IS_INTERVAL"), nullptr);
    EXPECT_EQ(DataBase::Get<RemoteConfig>("IS_INTERVAL")->value, "45");
    EXPECT_EQ(DataBase::Get<RemoteConfig>("AB_PLAY_FLOW")->value, "B");
    EXPECT_TRUE(log->Contains("Update Remote IS_INTERVAL : 45"));
    bool keyLine = false;
    for (auto& m : log->Messages(engine::LogLevel::Error)) keyLine |= m.rfind("key [NO_SUCH_ROW] ", 0) == 0;
    EXPECT_TRUE(keyLine);
    EXPECT_EQ(Orbisk::Core::AnalyticsV2::Handlers::ObAnalyticHelper::AbStatus(), "on");
}

TEST_F(AppTest, LoaderRunsToTheEndAndAnnouncesOnce) {
    int announced = 0;
    Orbisk::Core::Loader::OnLoadComplete()->Add([&] { ++announced; });
    engine::SceneManager::Register("Game", 1, [](engine::Scene&) { engine::Object::Create("board"); });
    MakeApp();
    auto* loader = engine::Object::Create("Loader")->AddComponent<Orbisk::Core::Loader>();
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
    Orbisk::Core::User::SetStage(5);
    nlohmann::json table = nlohmann::json::array({{{"key", "key"}}, {{"key", "AOA_ENABLE"}, {"value", "0"}}});
    DataBase::Parse<RemoteConfig>(table.dump());
    Orbisk::Core::Loader::ShowAppOpenAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.Loader.ShowAppOpenAdIfAvailable] return. Disabled A/B value"));
    DataBase::Get<RemoteConfig>("AOA_ENABLE")->value = "1";
    Orbisk::Core::Loader::ShowAppOpenAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.Loader.ShowAppOpenAdIfAvailable] Try show."));
}

TEST(BuildSettingTest, DebugLogFlagDoesNotLoadAndChatChannelFallsBack) {
    Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
    engine::Resources::RegisterJson(
        Orbisk::BuildTools::BuildSetting::kPath,
        {{"_dev", true}, {"_isOnDebugLogAtReleaseMode", true}, {"_isDeployAll", true}});
    EXPECT_FALSE(Orbisk::BuildTools::BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    EXPECT_TRUE(Orbisk::BuildTools::BuildSetting::IS_DEV());
    EXPECT_TRUE(Orbisk::BuildTools::BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    engine::Secrets::Set("chat_channel_deploy_all", "C-ALL");
    EXPECT_EQ(Orbisk::BuildTools::BuildSetting::CHAT_CHANNEL(), "C-ALL");
}
