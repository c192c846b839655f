#pragma once
// `App`: the one application object of the process, on the loader scene and kept across scene
// changes. On creation it starts the consent step, loads the profile and fixes logging and the
// frame rate; on its first frame it runs the start-up chain, one frame between steps, ending with
// the mobile backend. It also holds the language, resolution presets, a routine host for
// objects that are not scene components, and the pause, resume and release-version rules.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace Orbisk::Core {

// The engine's system-language numbering.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43
};
bool IsDefinedLanguage(int value);
const char* SystemLanguageName(SystemLanguage l);
// The device's language from the environment's locale (the engine's system language).
SystemLanguage DeviceSystemLanguage();

class App : public engine::Behaviour {
  public:
    enum class ResolutionType { Native = 0, _720 = 1, _900 = 2, _1080 = 3 };
    static constexpr SystemLanguage DEFAULT_LAN = SystemLanguage::English;

    /* STATE */
    static App* singleton();
    static bool IsInitialized();
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage value);
    static bool IsChangedLanguage();
    static void SetIsChangedLanguage(bool v);
    static engine::Event<>& OnChangedRemoteConfig();
    static bool IsWaitingUMPProc();
    static void SetIsWaitingUMPProc(bool v);
    std::string AppFootTail() const;

    /* ROUTINE HOST (on the singleton) */
    static engine::RoutineHandle Coroutine(engine::Routine routine);
    static void CancelCoroutine(const engine::RoutineHandle& handle);
    static void SwapCoroutine(engine::RoutineHandle& target, engine::Routine routine);
    static void ReleaseCoroutine(engine::RoutineHandle& target);

    /* RESOLUTION */
    static void SetResolution(ResolutionType type);
    static void SetResolutionNactive();
    static void SetResolution(int resShort);

    /* OTHERS */
    static void RegistDontDestroy();
    static void SetAdvertiserTrackingEnabled(bool enabled);
    // Runs the per-key update of the mobile-backend values.
    static void UpdateRemoteConfig();
    // Development play-time report base address (setting "dev_database_url"; empty: off).
    static std::string DevDatabaseUrl();
    // Forgets all static state, as at process start (tests).
    static void ResetForTests();

    /* ENGINE STEPS */
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    bool _isInitialized = false;
    engine::DateTime _pausedTime{};

    // The start-up chain and its nested steps (public for tests that drive them).
    static engine::Routine CO_Start(App* self);
    static engine::Routine CO_Statics();
    static engine::Routine CO_AdManager();
    static engine::Routine CO_Notification();
    static engine::Routine CO_InitBackend();
    static engine::Routine CO_PlayTimeReport();
    static void OnPlayRemoteConfigsUpdated();
    static void StartAttribution();

  private:
    static void OnLogLine(const std::string& condition, const std::string& stackTrace, bool isError);
};

// `Menu`: a scene component with no fields and no operations.
class Menu : public engine::Behaviour {};

}  // namespace Orbisk::Core
