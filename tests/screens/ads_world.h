#pragma once
// Fixture of the suites that show ads or send analytics: the screen world with rewarded ads held
// until the test answers them (through the ad manager's relay), the loading overlay the ad flow
// shows, and recording analytics. Each suite installs the pieces it uses, in its own order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/simple_loading_view.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/i_adapter.h"
#include "framework/statics/build_setting.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_social.h"
#include "tests/screens/screen_world.h"

namespace testing_support {

// Rewarded ads wait for the test's answer; interstitials are refused at once (counted).
class ScriptedAds : public Orbisk::Ads::Adapter::IAdapter {
  public:
    using Code = Orbisk::Ads::Code;

    std::vector<std::string> rewardedPlacements;
    std::function<void(Code)> pending;
    int interstitials = 0;  // interstitials asked for
    int cancels = 0;        // interstitials cancelled
    bool interstitialReady = false;

    void OnPause(bool) override {}
    void Init() override {}
    void LoadBanner(Orbisk::Ads::BannerPosiiton) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void(bool)> cb, const std::string&, bool, float) override {
        ++interstitials;
        if (cb) cb(false);
    }
    void HideInterstitial() override {}
    void CancelInterstitial() override { ++cancels; }
    bool IsInterstitialReady() override { return interstitialReady; }
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(Code)> cb, const std::string& placement, bool, float) override {
        rewardedPlacements.push_back(placement);
        pending = std::move(cb);
    }
    bool IsMRECReady() override { return false; }
    void ShowMREC() override {}
    void HideMREC() override {}
};

class AdsWorld : public ScreenWorld {
  protected:
    using Code = Orbisk::Ads::Code;

    // Build settings with this rewarded unit, the ad manager on a scripted adapter, and the
    // loading overlay's prefab.
    void InstallScriptedAds(const std::string& rewardedUnit) {
        Orbisk::BuildTools::BuildSetting b;
        b._rewardedVideo_ios = rewardedUnit;
        Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>(b));
        Orbisk::Ads::AdManager::Init();
        auto scripted = std::make_unique<ScriptedAds>();
        ads = scripted.get();
        Orbisk::Ads::AdManager::singleton()->SetAdapter(std::move(scripted));
        engine::Resources::RegisterPrefab("SimpleLoadingView", [] {
            engine::Object* o = engine::Object::CreateWith<engine::RectTransform>("SimpleLoadingView");
            o->AddComponent<Orbisk::Util::SimpleLoadingView>();
            return o;
        });
    }
    // Analytics recorded by stand-ins (the social one initialised).
    void InstallRecordingAnalytics() {
        backend = std::make_shared<sdk::RecordingBackendAnalytics>();
        social = std::make_shared<sdk::RecordingSocialSdk>();
        social->SetInitialized(true);
        sdk::BackendAnalytics::SetInstance(backend);
        sdk::SocialSdk::SetInstance(social);
    }

    // Answers the waiting rewarded ad and lets the relay hand the result over.
    void AnswerAd(Code code, int frames = 2) {
        ASSERT_TRUE(ads->pending) << "no rewarded ad is waiting";
        auto cb = std::move(ads->pending);
        ads->pending = nullptr;
        cb(code);
        Step(frames);
    }
    std::vector<std::string> Events() const { return backend->EventNames(); }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& e : backend->EventNames()) n += e == name;
        return n;
    }

    ScriptedAds* ads = nullptr;
    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
};

}  // namespace testing_support
