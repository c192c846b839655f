/*
 * Runs the loading screen as a chain of coroutines, from the logo to the hand-over to the game
 * scene. Start launches CO_Start, which picks the logo layout and waits for CO_Loading; that
 * routine fades the logo, waits for the application to initialize, loads the next scene and spends
 * what is left of a 5-second budget waiting for ads. Control then returns to CO_Start, which
 * raises the load-complete event, marks loading done and lets AfterProc offer the app-open ad and
 * destroy the loader. The done flag and the event are file-level state, so they outlast the loader
 * object.
 */
#include "framework/app/loader.h"

#include <random>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ad_test_ui.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_vocabulary.h"
#include "framework/app/app.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"

namespace Orbisk::Core {

using engine::Log;
using Orbisk::BuildTools::BuildSetting;

namespace {
bool gIsDone = false;
std::unique_ptr<engine::Event<>>& LoadComplete() {
    static std::unique_ptr<engine::Event<>> e = std::make_unique<engine::Event<>>();
    return e;
}
// Tells an event that was already raised from one not yet made, so OnLoadComplete returns null
// after the raise instead of creating an event that would not fire.
bool gLoadCompleteRaised = false;

void ShowGroup(engine::UIGroup* g, bool show) {
    if (!g) return;
    g->gameObject()->SetActive(show);
    g->alpha = show ? 1.0f : 0.0f;
}
}  // namespace

bool Loader::IsDone() {
    return gIsDone;
}

engine::Event<>* Loader::OnLoadComplete() {
    if (!LoadComplete() && !gLoadCompleteRaised) LoadComplete() = std::make_unique<engine::Event<>>();
    return LoadComplete().get();
}

void Loader::ResetForTests() {
    gIsDone = false;
    gLoadCompleteRaised = false;
    LoadComplete() = std::make_unique<engine::Event<>>();
}

engine::Vector2 Loader::GaugeSize(float loadingTimer) const {
    // Maps the budget left to a fill fraction: 5 seconds gives 0, 2 seconds gives 0.6, and zero or
    // less is clamped to 1. With a full width of 415 and a start width of 15, 2 seconds left gives
    // 15 + 400 * 0.6 = 255.
    float t = engine::Mathf::Clamp01(1.0f - loadingTimer / 5.0f);
    return gaugeStart_ + (gaugeEnd_ - gaugeStart_) * t;
}

void Loader::Start() {
    StartRoutine(CO_Start(this));
}

engine::Routine Loader::CO_Start(Loader* self) {
    Log::Info("[Orbisk.Loader.Start] Begin");
    // CO_Loading loads the next scene in Single mode while this object still has work to do, so
    // the loader must survive the scene change.
    engine::Object::DontDestroyOnLoad(self->gameObject());
    engine::Ref<engine::UIGroup> group;
    std::vector<engine::Ref<engine::Animator>> animators;
    std::string partner = BuildSetting::PartnerLogo();
    std::shared_ptr<engine::Sprite> partnerSprite =
        partner.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(partner);
    // No partner configured and a partner sprite that fails to load end up here alike, with the
    // maker's logo alone.
    if (!partnerSprite) {
        ShowGroup(self->_logoOrbiskOnly._canvasGroup.get(), true);
        ShowGroup(self->_logoWithParnter._canvasGroup.get(), false);
        group = self->_logoOrbiskOnly._canvasGroup;
        animators.push_back(self->_logoOrbiskOnly._orbisk._animator);
    } else {
        ShowGroup(self->_logoOrbiskOnly._canvasGroup.get(), false);
        ShowGroup(self->_logoWithParnter._canvasGroup.get(), true);
        auto& p = self->_logoWithParnter._partner;
        if (p._mainLogo) {
            p._mainLogo->sprite = partnerSprite;
            p._mainLogo->SetNativeSize();
        }
        for (auto& img : p._subLogos)
            if (img) {
                img->sprite = partnerSprite;
                img->SetNativeSize();
            }
        group = self->_logoWithParnter._canvasGroup;
        animators.push_back(self->_logoWithParnter._orbisk._animator);
        animators.push_back(self->_logoWithParnter._partner._animator);
    }
    Log::Info("[Orbisk.Loader.Start] Proc Co_Loading");
    co_yield CO_Loading(self, group, animators);
    Log::Info("[Orbisk.Loader.Start] Invoke onload complete");
    // The event is moved out and flagged as raised before Invoke, so a handler that calls
    // OnLoadComplete gets null, while the local pointer keeps the event alive until the handlers
    // return. IsDone is still false during the handlers, because the flag is set only afterwards.
    if (auto& e = LoadComplete()) {
        auto event = std::move(e);
        e.reset();
        gLoadCompleteRaised = true;
        event->Invoke();
    }
    Log::Info("[Orbisk.Loader.Start] isDone TRUE");
    gIsDone = true;
    self->AfterProc();
    Log::Info("[Orbisk.Loader.Start] End");
}

engine::Routine Loader::CO_Loading(Loader* self, engine::Ref<engine::UIGroup> logoCanvasGroup,
                                   std::vector<engine::Ref<engine::Animator>> animators) {
    Log::Info("[Orbisk.Loader.CO_Loading] Begin");
    float loadingTimer = 5;
    if (self->_loadingGauge) {
        engine::Vector2 full = self->_loadingGauge->sizeDelta();
        self->gaugeStart_ = {15, full.y};
        self->gaugeEnd_ = full;
    }
    auto redraw = [self](float timer) {
        if (self->_loadingGauge) self->_loadingGauge->SetSizeDelta(self->GaugeSize(timer));
    };
    co_yield nullptr;

    Log::Info("[Orbisk.Loader.CO_Loading] Proc. UI Directing");
    for (auto& a : animators)
        if (a) a->Play("Logo");
    co_yield std::make_unique<engine::WaitForSeconds>(1.0);

    Log::Info("[Orbisk.Loader.CO_Loading] Proc. UI Alpha Directing");
    double p = 0;
    // Starting at 5 makes the first pass log at once; later logs come every 5 unscaled seconds.
    double diag = 5;
    while (p <= 1) {
        if (diag >= 5) {
            diag -= 5;
            Log::Info("[Orbisk.Loader.Co_Loading.DirectingWhile] timescale: " +
                      std::to_string(engine::Time::timeScale()));
        }
        // The fade advances in scaled time, so it takes about one second at time scale 1 and
        // stands still at 0. The last pass takes p above 1 and the alpha slightly below 0, which
        // is why the alpha is set to exactly 0 later.
        p += engine::Time::deltaTime();
        if (logoCanvasGroup) logoCanvasGroup->alpha = static_cast<float>(1 - p);
        co_yield nullptr;
        diag += engine::Time::unscaledDeltaTime();
    }

    Log::Info("[Orbisk.Loader.CO_Loading] Proc. Bar Show");
    if (self->_bar) self->_bar->SetActive(true);
    if (self->_loadingMessage) self->_loadingMessage->gameObject()->SetActive(false);
    SystemLanguage lang = App::Language();
    const auto& list = lang == SystemLanguage::Japanese ? self->_loadingMessageSprites_jp
                       : lang == SystemLanguage::Korean ? self->_loadingMessageSprites_kr
                                                        : self->_loadingMessageSprites;
    // An empty list must be skipped, since size() - 1 would wrap around to a huge upper bound. The
    // message stays hidden unless a sprite is found.
    if (!list.empty()) {
        static std::mt19937 rng(std::random_device{}());
        auto sprite = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
        if (sprite && self->_loadingMessage) {
            self->_loadingMessage->sprite = sprite;
            self->_loadingMessage->gameObject()->SetActive(true);
        }
    }
    if (logoCanvasGroup) logoCanvasGroup->alpha = 0;

    // This wait has no time limit. The timer may run below zero here; the gauge then stays full
    // through the clamp, and the ad waits and the run-out loop below are all skipped.
    while (!App::IsInitialized()) {
        loadingTimer -= static_cast<float>(engine::Time::deltaTime());
        redraw(loadingTimer);
        co_yield nullptr;
    }

    if (auto* es = engine::EventSystem::current()) {
        es->SetEnabled(false);
        engine::Object::Destroy(es->gameObject());
    }
    engine::SceneManager::LoadScene(NextSceneIdx, engine::LoadSceneMode::Single);
    float adLoadTimer = 7;
    Log::Info("[Orbisk.Loader.CO_Loading] Proc. APP_OPEN_ADS");
    // Both ad waits draw on the same timers, so time spent on the app-open ad is lost to the
    // interstitial: with 3 seconds left, a 2-second wait here leaves 1 second for the next loop.
    while (!Ads::AppOpenAdManager::Instance().IsAdAvailable() && loadingTimer > 0 && adLoadTimer > 0) {
        float dt = static_cast<float>(engine::Time::deltaTime());
        loadingTimer -= dt;
        adLoadTimer -= dt;
        redraw(loadingTimer);
        co_yield nullptr;
    }
    Log::Info("[Orbisk.Loader.CO_Loading] Proc. AD_MONETIZATION");
    while (!Ads::AdManager::IsInterstitialReady() && loadingTimer > 0 && adLoadTimer > 0) {
        float dt = static_cast<float>(engine::Time::deltaTime());
        loadingTimer -= dt;
        adLoadTimer -= dt;
        redraw(loadingTimer);
        co_yield nullptr;
    }
    Log::Info("[Orbisk.Loader.CO_Loading] Proc. finish timer");
    // The rest of the budget runs out at five times normal speed, so 2.5 seconds left take about
    // half a second.
    while (loadingTimer > 0) {
        loadingTimer -= 5 * static_cast<float>(engine::Time::deltaTime());
        redraw(loadingTimer);
        co_yield nullptr;
    }
    // Sets the exact full size whichever loops ran, and the yield after it leaves one frame before
    // the loader is taken down.
    if (self->_loadingGauge) self->_loadingGauge->SetSizeDelta(self->gaugeEnd_);
    co_yield nullptr;
    Log::Info("[Orbisk.Loader.CO_Loading] End.");
}

void Loader::AfterProc() {
    ShowAppOpenAdIfAvailable();
    engine::Object::Destroy(gameObject());
}

void Loader::ShowAppOpenAdIfAvailable() {
    // Returns only when both conditions hold: stage 2 goes on whatever the user setting says, and
    // stage 1 goes on when the setting is on.
    if (User::Stage() <= 1 && !User::IsOnOpenAppAds()) {
        Log::Info("[Orbisk.Loader.ShowAppOpenAdIfAvailable] return. Invalid stage or Off open app ads");
        return;
    }
    using Orbisk::Statics::DataBase;
    using Orbisk::Statics::RemoteConfig;
    if (DataBase::ContainsKey<RemoteConfig>("AOA_ENABLE")) {
        RemoteConfig* row = DataBase::Get<RemoteConfig>("AOA_ENABLE");
        // Only the exact text 0 turns the ad off; a missing row or other text leaves it on. The
        // remote-configuration handlers can rewrite this row, so the value is read at the moment
        // of showing.
        if (row && row->value == "0") {
            Log::Info("[Orbisk.Loader.ShowAppOpenAdIfAvailable] return. Disabled A/B value");
            return;
        }
    }
    Log::Info("[Orbisk.Loader.ShowAppOpenAdIfAvailable] Try show.");
    Ads::AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void Loader::Update() {
    if (BuildSetting::IS_DEV() && engine::Input::touchCount() > 2) Ads::AdTestUI::Create();
}

void Loader::OnEnable() {
    Log::Info("[Orbisk.Loader.OnEnable]");
}
void Loader::OnDisable() {
    Log::Info("[Orbisk.Loader.OnDisable]");
}

void Loader::OnDestroy() {
    Log::Info("[Orbisk.Loader.OnDestroy] Begin");
    if (!BuildSetting::IS_DEV()) {
        std::string version = engine::Application::version();
        // Takes the part after the last dot, or the whole text if there is no dot. Version 1.4.0
        // gives 0 and logs nothing, while 1.4.2 logs the event. For 1.4.0b only one of two
        // characters is parsed, so it does not count as zero, and text that stoll rejects is
        // treated the same way.
        auto dot = version.rfind('.');
        std::string last = dot == std::string::npos ? version : version.substr(dot + 1);
        bool zero = false;
        try {
            size_t used = 0;
            long long v = std::stoll(last, &used);
            zero = used == last.size() && v == 0 && v >= INT32_MIN && v <= INT32_MAX;
        } catch (...) {
            zero = false;
        }
        if (!zero) Analytics::LogFirebase("last_promo_fail", FB_PARAM::version, version);
    }
    Log::Info("[Orbisk.Loader.OnDestroy] End");
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::Loader", &Loader::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
