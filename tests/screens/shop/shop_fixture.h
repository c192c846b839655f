#pragma once
// Fixture of the popup tests: a headless world with the skin table of the shipped content, the
// remote values the popups read, a fresh profile and save groups, rewarded ads answered by the
// test, recording analytics, and both popups built in code the way their scenes are (the scenes
// "SkinUnlockV2" and "NewSkinV2" are registered with these builders).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ads/i_adapter.h"
#include "screens/shop/new_skin_v2.h"
#include "screens/shop/skin_unlock_v2.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_social.h"
#include "support/headless_world.h"

namespace shop_test {

using Code = Orbisk::Ads::Code;

class ScriptedAds : public Orbisk::Ads::Adapter::IAdapter {
  public:
    std::vector<std::string> rewardedPlacements;
    std::function<void(Code)> pending;
    void OnPause(bool) override {}
    void Init() override {}
    void LoadBanner(Orbisk::Ads::BannerPosiiton) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void(bool)> cb, const std::string&, bool, float) override {
        if (cb) cb(false);
    }
    void HideInterstitial() override {}
    void CancelInterstitial() override {}
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(Code)> cb, const std::string& placement, bool, float) override {
        rewardedPlacements.push_back(placement);
        pending = std::move(cb);
    }
    bool IsMRECReady() override { return false; }
    void ShowMREC() override {}
    void HideMREC() override {}
};

class ShopTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The remote values (name -> value) on top of the resource paths.
    void SetRemote(const std::vector<std::pair<std::string, std::string>>& values);
    // Sets the start parameters and loads "SkinUnlockV2"; steps until the popup has started.
    SkinUnlock_v2* OpenShadowPopup(int skinId, int oldCount, int curCount, int maxCount);
    bool StepUntil(const std::function<bool()>& done, int limit = 2000);
    void AnswerAd(Code code);
    int CountEvent(const std::string& name) const;
    // The popup scenes loaded now.
    bool Loaded(const char* scene) const;
    static bool Shown(const engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); }

    int closes = 0;                     // the director's close callback
    engine::Ref<SkinUnlock_v2> shadow;  // the live popups (empty once unloaded)
    engine::Ref<NewSkin_v2> newSkin;
    ScriptedAds* ads = nullptr;
    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
};

// Builders of the two popups as their scenes hold them (used by the scene registrations).
SkinUnlock_v2* BuildShadowPopup();
NewSkin_v2* BuildNewSkinPopup();

}  // namespace shop_test
