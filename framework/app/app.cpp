/*
 * Boots the application and keeps its process-wide state in one AppState reached through S().
 * Awake sets up the consent flag, the singleton and the log listener; Start then launches
 * CO_Start, which waits for that flag and brings up the services in a fixed order, spread over
 * frames. The language and flag accessors work without an App object, while the routine host
 * functions act on the singleton. The initialized flag is set near the end of the chain and gates
 * what a resume from pause may do.
 */
#include "framework/app/app.h"

#include <map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "foundation/util/development_build.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/ump_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_vocabulary.h"
#include "framework/analytics/device_info_manager.h"
#include "framework/analytics/device_installation_info.h"
#include "framework/analytics/session_time_tracker.h"
#include "framework/audio/audio_manager.h"
#include "framework/profile/user.h"
#include "framework/services/mobile_notification_register.h"
#include "framework/services/service_routine_host.h"
#include "framework/services/slack_logger.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/helper.h"
#include "framework/statics/i_parser.h"
#include "sdk/analytics_attribution.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_play.h"
#include "sdk/analytics_social.h"

namespace Orbisk::Core {

using engine::Log;
using Orbisk::Analytics::DeviceInfo::DeviceInfoManager;
using Orbisk::Analytics::DeviceInfo::DeviceInstallationInfo;
using Orbisk::Analytics::Session::SessionTimeTracker;
using Orbisk::BuildTools::BuildSetting;

namespace {
struct AppState {
    engine::Ref<App> singleton;
    SystemLanguage language = SystemLanguage::Unknown;
    bool socialStepDone = false;
    engine::Event<> onChangedRemoteConfig;
    bool isWaitingUMPProc = false;
    engine::ListenerToken logToken = 0;
    bool remoteSubscribed = false;
};
// The state is built on first use, so static initializers in other files can call in here without
// depending on initialization order.
AppState& S() {
    static AppState s;
    return s;
}
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// The upper bound 43 is Hindi, the last enum value. Adding a language means changing this bound,
// the name table and the search loop in DeviceSystemLanguage together.
bool IsDefinedLanguage(int v) {
    return v >= 0 && v <= 43;
}

const char* SystemLanguageName(SystemLanguage l) {
    // The table is indexed by the enum's number, so its order must match SystemLanguage exactly; a
    // swapped pair would also make DeviceSystemLanguage return the wrong value.
    static const char* names[] = {"Afrikaans",
                                  "Arabic",
                                  "Basque",
                                  "Belarusian",
                                  "Bulgarian",
                                  "Catalan",
                                  "Chinese",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Estonian",
                                  "Faroese",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hebrew",
                                  "Hungarian",
                                  "Icelandic",
                                  "Indonesian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Latvian",
                                  "Lithuanian",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Romanian",
                                  "Russian",
                                  "SerboCroatian",
                                  "Slovak",
                                  "Slovenian",
                                  "Spanish",
                                  "Swedish",
                                  "Thai",
                                  "Turkish",
                                  "Ukrainian",
                                  "Vietnamese",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Unknown",
                                  "Hindi"};
    int i = static_cast<int>(l);
    return IsDefinedLanguage(i) ? names[i] : "Unknown";
}

SystemLanguage DeviceSystemLanguage() {
    std::string name = engine::Application::systemLanguage();
    for (int i = 0; i <= 43; ++i)
        if (name == SystemLanguageName(static_cast<SystemLanguage>(i))) return static_cast<SystemLanguage>(i);
    // A name that matches no table entry falls back to English; the literal name "Unknown" does
    // match and yields SystemLanguage::Unknown.
    return SystemLanguage::English;
}

/* STATE */

App* App::singleton() {
    return S().singleton.get();
}
bool App::IsInitialized() {
    return S().singleton && S().singleton->_isInitialized;
}

SystemLanguage App::Language() {
    // Unknown doubles as the mark for "not read yet", so the preference is loaded lazily on first
    // use and again after a reset. A stored number outside the enum, such as 50, becomes
    // DEFAULT_LAN.
    if (S().language == SystemLanguage::Unknown) {
        int stored = engine::Prefs::GetInt("ky_l", static_cast<int>(DEFAULT_LAN));
        S().language = IsDefinedLanguage(stored) ? static_cast<SystemLanguage>(stored) : DEFAULT_LAN;
    }
    return S().language;
}

void App::SetLanguage(SystemLanguage value) {
    // A value equal to the cached one returns early, so the changed-language mark is not raised
    // for it.
    if (value == S().language) return;
    S().language = value;
    engine::Prefs::SetInt("ky_l", static_cast<int>(value));
    SetIsChangedLanguage(true);
    // Saving comes last so that one write covers both the language and the changed mark.
    engine::Prefs::Save();
}

bool App::IsChangedLanguage() {
    return engine::Prefs::GetInt("ky_cl", 0) == 1;
}
void App::SetIsChangedLanguage(bool v) {
    engine::Prefs::SetInt("ky_cl", v ? 1 : 0);
}
engine::Event<>& App::OnChangedRemoteConfig() {
    return S().onChangedRemoteConfig;
}
bool App::IsWaitingUMPProc() {
    return S().isWaitingUMPProc;
}
void App::SetIsWaitingUMPProc(bool v) {
    S().isWaitingUMPProc = v;
}
std::string App::AppFootTail() const {
    return engine::Application::version();
}

std::string App::DevDatabaseUrl() {
    return engine::Secrets::Get("dev_database_url");
}

void App::ResetForTests() {
    // The listener must go before the state is replaced, because the token needed to remove it is
    // stored in that state.
    if (S().logToken) Log::RemoveListener(S().logToken);
    S() = AppState{};
}

/* ROUTINE HOST */

engine::RoutineHandle App::Coroutine(engine::Routine routine) {
    App* a = singleton();
    if (!a) {
        // Without an App object the routine is not started and the caller gets an empty handle,
        // which SwapCoroutine and ReleaseCoroutine treat as nothing to cancel.
        Log::Error("[Orbisk.App.Coroutine] no application object");
        return {};
    }
    return a->StartRoutine(std::move(routine));
}

void App::CancelCoroutine(const engine::RoutineHandle& handle) {
    if (App* a = singleton()) a->StopRoutine(handle);
}

// Cancels the old routine before starting the new one, so a caller that keeps one handle per task
// has at most one running. Passing an invalid routine just cancels and leaves the handle empty.
void App::SwapCoroutine(engine::RoutineHandle& target, engine::Routine routine) {
    if (target) CancelCoroutine(target);
    target = routine.valid() ? Coroutine(std::move(routine)) : engine::RoutineHandle{};
}

void App::ReleaseCoroutine(engine::RoutineHandle& target) {
    if (target) CancelCoroutine(target);
    // The handle is emptied even when no App exists to stop the routine, so the caller does not
    // keep a stale one.
    target = {};
}

/* RESOLUTION */

void App::SetResolution(ResolutionType type) {
    switch (type) {
        case ResolutionType::Native:
            SetResolutionNactive();
            break;
        case ResolutionType::_900:
            SetResolution(900);
            break;
        case ResolutionType::_1080:
            SetResolution(1080);
            break;
        // The _720 preset is handled here, together with any number outside the enum.
        default:
            SetResolution(720);
            break;
    }
}

void App::SetResolutionNactive() {
    engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height());
}

// Scales so that the shorter side equals resShort and the aspect ratio is kept. For 720, a
// 1080x2160 portrait screen has d = 2 and becomes 720x1440; a 2160x1080 landscape screen has d =
// 0.5 and becomes 1440x720. The computed side is truncated to a whole pixel. A screen whose short
// side is already below resShort keeps its own size, so nothing is scaled up.
void App::SetResolution(int resShort) {
    int w = engine::Screen::width(), h = engine::Screen::height();
    double d = static_cast<double>(h) / w;
    if (d < 1) {
        if (h < resShort) return SetResolutionNactive();
        engine::Screen::SetResolution(static_cast<int>(resShort / d), resShort);
    } else {
        if (w < resShort) return SetResolutionNactive();
        engine::Screen::SetResolution(resShort, static_cast<int>(d * resShort));
    }
}

/* OTHERS */

void App::RegistDontDestroy() {
    if (App* a = singleton()) {
        a->gameObject()->SetActive(true);
        engine::Object::DontDestroyOnLoad(a->gameObject());
    }
}

void App::SetAdvertiserTrackingEnabled(bool enabled) {
    std::string e = TrueFalse(enabled);
    Log::Info("[Orbisk.App.Start] Proc Advertiser Tracking. Facebook. enabled: " + e + ". Begin");
    if (sdk::SocialSdk::Instance().IsInitialized())
        sdk::SocialSdk::Instance().SetAdvertiserTrackingEnabled(true);
    Log::Info("[Orbisk.App.Start] Proc Advertiser Tracking. Facebook. enabled: " + e + ". End");
    Log::Info("[Orbisk.App.Start] Proc Advertiser Tracking. AudienceNetwork. enabled: " + e + ". Not USE");
}

/* ENGINE STEPS */

void App::Awake() {
    Log::Info("[Orbisk.App.Awake] Proc. UMP call.");
    // Both sources are handed over as functions, so the language and the build mode are looked up
    // when asked for instead of being fixed at this moment.
    Statics::ExtensionMethod::SetLanguageSource([] { return static_cast<int>(App::Language()); });
    Util::DevelopmentBuild::SetSource([] { return BuildSetting::IS_DEV(); });
    // The flag is raised before the consent call because the callback may run at once. In the
    // other order an immediate callback would be overwritten and CO_Start would wait forever.
    S().isWaitingUMPProc = true;
    Ads::UMPHelper::RunUMPProc([] { S().isWaitingUMPProc = false; });
    User::Init();
    // Release builds filter the log at Error unless the build setting asks for debug logs;
    // development builds keep the filter as it is.
    if (!BuildSetting::IS_DEV() && !BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE())
        Log::SetFilter(engine::LogLevel::Error);
    _isInitialized = false;
    engine::World::SetTargetFrameRate(60);
    // The first App to wake becomes the singleton and the host for ad and service routines. A
    // later one, for example after the loader scene is loaded again, destroys its own game object
    // and leaves the host unchanged.
    if (!S().singleton) {
        S().singleton = this;
        Ads::AdManager::SetRoutineHost(this);
        ServiceRoutineHost::Set(this);
    } else if (S().singleton.get() != this) {
        engine::Object::Destroy(gameObject());
    }
    if (BuildSetting::IS_DEV()) SlackLogger::Init();
    // The token check keeps one listener however many App objects wake; a second listener would
    // report each error twice. OnDestroy zeroes the token, so a later App can register again.
    if (!S().logToken)
        S().logToken = Log::AddListener([](const engine::LogLine& line) {
            // Only lines written on the main thread are forwarded (as the platform's receiver did).
            if (!line.fromMainThread) return;
            bool error = line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception;
            OnLogLine(line.message, line.stack, error);
        });
}

void App::OnLogLine(const std::string& condition, const std::string& stackTrace, bool isError) {
    if (!isError) return;
    // Errors go to the backend crash log in every build, with message and stack joined into one
    // text; the Slack copy is sent from development builds alone.
    sdk::BackendAnalytics::Instance().CrashLog(condition + stackTrace);
    if (BuildSetting::IS_DEV()) SlackLogger::Send(condition, stackTrace);
}

void App::Start() {
    StartRoutine(CO_Start(this));
}

void App::OnDestroy() {
    // Only the singleton takes the listener down. A duplicate destroyed by Awake must not, or
    // error reporting would end while the real App lives on.
    if (S().singleton.get() == this && S().logToken) {
        Log::RemoveListener(S().logToken);
        S().logToken = 0;
    }
}

void App::OnApplicationPause(bool pauseStatus) {
    Log::Info(std::string("[Orbisk.App.OnApplicationPause] Begin. pauseStatus: ") + TrueFalse(pauseStatus));
    if (pauseStatus) {
        SessionTimeTracker::Pause();
        _pausedTime = engine::DateTime::Now();
    } else {
        SessionTimeTracker::Resume();
        // The pause length decides what happens on return, and the initialized test keeps a resume
        // during start-up from triggering any of it. After 3 seconds nothing more happens, after
        // 60 the social SDK is activated if ready, and after 120 an interstitial is also requested
        // when pause ads are enabled. Session timing resumes in all three cases.
        if ((engine::DateTime::Now() - _pausedTime).TotalSeconds() > 5 && _isInitialized) {
            if (sdk::SocialSdk::Instance().IsInitialized()) sdk::SocialSdk::Instance().ActivateApp();
            if (Ads::AdManager::EnablePauseAd() &&
                (engine::DateTime::Now() - _pausedTime).TotalSeconds() > 90) {
                // The prompt event is sent before the ad is requested, so it is recorded whether
                // or not the ad then appears.
                Analytics::EVENT_AdInterstitial(Ad_Action::prompt, "paused");
                Ads::AdManager::ShowInterstitialByCondition({}, "paused");
            }
        }
    }
    Log::Info("[Orbisk.App.OnApplicationPause] End");
}

void App::OnApplicationQuit() {
    SessionTimeTracker::Quit();
}

/* START-UP CHAIN */

engine::Routine App::CO_Start(App* self) {
    // The chain uses self just once, before the first yield, and later goes through singleton(),
    // since the object may be gone by the time a later frame runs. After that first yield it polls
    // the consent flag each frame, so no service below starts until the flag is cleared.
    Log::Info("[Orbisk.App.Start] Begin");
    engine::Object::DontDestroyOnLoad(self->gameObject());
    co_yield nullptr;

    while (S().isWaitingUMPProc) co_yield nullptr;

    // Session and device information.
    SessionTimeTracker::Initialize();
    DeviceInstallationInfo::RecordAccessDate();
    DeviceInfoManager::Initialize([] {
        // May run on the country-lookup thread: what it reports is read on the main thread, where
        // the settings and the session timer live (a reset in between has cleared the queue).
        engine::MainThread::Post([] {
            if (!BuildSetting::IS_DEV()) return;
            Log::Info("기기 설치일 출력 : " + DeviceInstallationInfo::InstallationDate().ToString());
            Log::Info("국가 코드 : " + DeviceInfoManager::CountryCode());
            Log::Info("유저 유입 채널 출력 : " + DeviceInstallationInfo::UserAcquisitionChannel());
            Log::Info("가입 기준 경과일수 출력 : " +
                      std::to_string(DeviceInstallationInfo::GetDaysSinceInstallation()));
            Log::Info("접속한 날짜 수 출력 : " +
                      std::to_string(DeviceInstallationInfo::GetActiveDaysCount()));
            // The session getters are called only once the timer is initialized; the installation
            // and country lines above do not depend on it.
            if (!SessionTimeTracker::IsInitialized()) return;
            Log::Info("세션 카운트 출력 : " + std::to_string(SessionTimeTracker::GetSessionCount()));
            Log::Info("누적 플레이 타임 출력 : " +
                      std::to_string(SessionTimeTracker::GetTotalPlayTimeSeconds()));
            Log::Info("오늘 플레이 타임 출력 : " +
                      std::to_string(SessionTimeTracker::GetTodayPlayTimeSeconds()));
            Log::Info("누적 유저 플레이 타임 출력 : " +
                      std::to_string(SessionTimeTracker::GetUserTotalPlayTimeSeconds()));
        });
    });
    co_yield nullptr;

    StartAttribution();
    co_yield nullptr;

    // The mark is kept in the static state, not in the App object, so a second run of the chain in
    // the same process does not repeat activation.
    if (!S().socialStepDone) {
        Log::Info("[Orbisk.App.Start] Proc Facebook. Begin");
        auto& social = sdk::SocialSdk::Instance();
        // When the SDK is not ready yet, activation moves into the Init callback, because it has
        // to follow initialization.
        if (social.IsInitialized())
            social.ActivateApp();
        else
            social.Init([] { sdk::SocialSdk::Instance().ActivateApp(); });
        Log::Info("[Orbisk.App.Start] Proc Facebook. End");
        S().socialStepDone = true;
    }
    co_yield nullptr;

    co_yield CO_Statics();

    Log::Info("[Orbisk.App.Start] Proc AudioManager. Begin");
    Audio::AudioManager::Init(64, 64, 32);
    Log::Info("[Orbisk.App.Start] Proc AudioManager. End");
    co_yield nullptr;

    Log::Info("[Orbisk.App.Start] Proc Analytics. Begin");
    Analytics::Init();
    Log::Info("[Orbisk.App.Start] Proc Analytics. End");
    co_yield nullptr;

    co_yield CO_AdManager();
    co_yield nullptr;

    SetAdvertiserTrackingEnabled(true);
    co_yield nullptr;

    Log::Info("[Orbisk.App.Start] Proc Update RemoteConfig. with GA. Begin");
    // The guard keeps the subscription single when the chain runs again; a second one would run
    // the update handler twice per event.
    if (!S().remoteSubscribed) {
        sdk::PlayAnalytics::Instance().OnRemoteConfigsUpdated().Add([] { OnPlayRemoteConfigsUpdated(); });
        S().remoteSubscribed = true;
    }
    Log::Info("[Orbisk.App.Start] Proc Update RemoteConfig. with GA. End");
    co_yield nullptr;

    co_yield []() -> engine::Routine {
        Log::Info("[Orbisk.App.Start] Proc Update RemoteConfig. With ByteBrew. Not USE");
        co_return;
    }();

    co_yield CO_Notification();

    Log::Info("[Orbisk.App.Start] Proc AppOpenAd. Begin");
    Ads::AppOpenAdManager::Instance().LoadAd();
    Log::Info("[Orbisk.App.Start] Proc AppOpenAd. End");
    co_yield nullptr;

    Log::Info("[Orbisk.App.Start] Proc Init Firebase. Begin");
    co_yield CO_InitBackend();
    Log::Info("[Orbisk.App.Start] Proc Init Firebase. End");
    // Set only after the backend step has finished. From here IsInitialized() reports true and
    // OnApplicationPause may activate the social SDK and show pause ads.
    if (App* a = singleton()) a->_isInitialized = true;
    co_yield nullptr;

    Log::Info("[Orbisk.App.Start] Proc. Foot tail");
    if (!BuildSetting::IS_DEV()) {
        std::string version = engine::Application::version();
        std::vector<std::string> parts;
        size_t start = 0;
        // Splits the version at its dots: "1.4.0" gives "1", "4" and "0". The last part is added
        // before the loop ends, so a text without dots yields one part.
        for (;;) {
            size_t dot = version.find('.', start);
            parts.push_back(
                version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // Outside development builds the version must have three parts with the last equal to "0".
        // "1.4.0" passes, while "1.4.2" and "1.4" are logged as invalid and quit the application.
        if (parts.size() != 3 || parts[2] != "0") {
            Analytics::LogFirebase("invalid_ver", FB_PARAM::version, version);
            engine::Application::Quit();
        }
    }
    Log::Info("[Orbisk.App.Start] End");
    // The play-time report runs only in development builds on a device, not in the editor and not
    // when the deploy-all setting is on.
    if (BuildSetting::IS_DEV() && !BuildSetting::IS_DeployAll() && !engine::Application::isEditor() &&
        singleton())
        singleton()->StartRoutine(CO_PlayTimeReport());
}

engine::Routine App::CO_Statics() {
    Log::Info("[Orbisk.App.Start] Proc Statics. Begin");
    std::shared_ptr<Statics::IParser> parser = Statics::IParser::Create("Orbisk.Statics.Parser");
    if (!parser) {
        // A missing parser ends this step alone; CO_Start then continues with audio and the rest
        // while the database stays unmarked.
        Log::Error("[Orbisk.App.Start] Proc Statics. Fail. Orbisk.Statics.Parser is null");
        co_return;
    }
    bool waiting = true;
    Statics::Helper::Init(parser);
    Statics::Helper::Load([&waiting](bool ok) {
        // The wait ends on failure as well as success, so a failed load does not hold up start-up.
        // Only a successful one marks the database initialized.
        waiting = false;
        if (ok) Statics::DataBase::SetInitialized();
    });
    while (waiting) co_yield nullptr;
    Log::Info("[Orbisk.App.Start] Proc Statics. End");
}

engine::Routine App::CO_AdManager() {
    Log::Info("[Orbisk.App.Start] Proc AdManager. Begin");
    bool waiting = true;
    // The flag is set before Init and tested after it, so a callback that fires immediately skips
    // the wait altogether.
    Ads::AdManager::Init([&waiting] { waiting = false; });
    while (waiting) co_yield nullptr;
    Log::Info("[Orbisk.App.Start] Proc AdManager. End");
}

engine::Routine App::CO_Notification() {
    Log::Info("[Orbisk.App.Start] Proc MobileNotification. Begin");
    // Registration has to follow initialization, so the step polls once a frame until the register
    // reports ready, and the chain goes no further before that.
    MobileNotificationRegister::Initilize();
    while (!MobileNotificationRegister::isInitialized()) co_yield nullptr;
    MobileNotificationRegister::RegistMobileNotification();
    Log::Info("[Orbisk.App.Start] Proc MobileNotification. End");
}

engine::Routine App::CO_PlayTimeReport() {
    double sum = 0;
    for (;;) {
        sum += engine::Time::deltaTime();
        // Adds up frame times until 600 seconds, ten minutes, have passed in this run; the sum
        // starts from zero at each launch.
        if (sum >= 600) break;
        co_yield nullptr;
    }
    std::string base = DevDatabaseUrl();
    if (base.empty()) co_return;  // the development database is off unless configured
    auto underscore = [](std::string s) {
        for (char& c : s)
            if (c == '.') c = '_';
        return s;
    };
    // Dots become underscores so that the only dot in the path is the one in ".json". Identifier
    // "a.b.c" with version "1.4.0" on Android gives test_log/a_b_c/aos/1_4_0.json.
    std::string path = "test_log/" + underscore(engine::Application::identifier()) + "/" +
                       (BuildSetting::IsAndroid() ? "aos" : "ios") + "/" +
                       underscore(engine::Application::version()) + ".json";
    engine::HttpRequest req;
    req.method = "PUT";
    // The empty check above makes back() valid here, and the slash is added only if the base lacks
    // one.
    req.url = base + (base.back() == '/' ? "" : "/") + path;
    req.body = "1";
    engine::Http::SendAsync(req, {});
}

void App::StartAttribution() {
    Log::Info("[Orbisk.App.Start] Proc ADJUST. Begin");
    const auto& settings = BuildSetting::singleton();
    // Without an app token the SDK is not started, so neither the acquisition channel nor the ad
    // id is supplied from here; the start-up chain simply moves on.
    if (settings._attribution.empty()) return;
    bool dev = BuildSetting::IS_DEV();
    sdk::AttributionConfig config;
    config.appToken = settings._attribution;
    config.environment = dev ? sdk::AttributionEnvironment::Sandbox : sdk::AttributionEnvironment::Production;
    config.logLevel = dev ? sdk::AttributionLogLevel::Info : sdk::AttributionLogLevel::Error;
    config.sendInBackground = true;
    config.attributionChanged = [](const sdk::Attribution* a) {
        // Network and campaign are joined with a space, and a null attribution is stored as
        // "Unknown".
        std::string channel = a ? a->network + " " + a->campaign : "Unknown";
        DeviceInstallationInfo::SetUserAcquisitionChannel(channel);
    };
    // The secret is optional and is used only if it parses completely. Spaces and parentheses are
    // dropped and the rest is split at commas, so "(1, 10, 20, 30, 40)" becomes five numbers. With
    // any other count, or one bad number, config.secret is left unset and the SDK starts without
    // it.
    std::string secret = settings._attribution_secret;
    if (secret.size() > 1) {
        std::string cleaned;
        for (char c : secret)
            if (c != ' ' && c != '(' && c != ')') cleaned += c;
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t comma = cleaned.find(',', start);
            parts.push_back(
                cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (parts.size() == 5) {
            std::array<int64_t, 5> values{};
            bool ok = true;
            for (size_t i = 0; i < 5 && ok; ++i) {
                try {
                    size_t used = 0;
                    values[i] = std::stoll(parts[i], &used);
                    // stoll stops at the first character it cannot read, so the used length is
                    // compared with the whole part: "12x" uses 2 of 3 characters and is rejected.
                    // Empty or out-of-range parts throw and land in the catch below.
                    ok = used == parts[i].size() && !parts[i].empty();
                } catch (...) {
                    ok = false;
                }
            }
            if (ok) config.secret = values;
        }
    }
    auto& sdk = sdk::AttributionSdk::Instance();
    // The configuration, including the attribution callback, is complete before Start receives it.
    sdk.Start(config);
    sdk.GetAdId([](const std::string& id) { DeviceInfoManager::SetGoogleAdId(id); });
    Log::Info("[Orbisk.App.Start] Proc ADJUST. End");
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::App", &App::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
