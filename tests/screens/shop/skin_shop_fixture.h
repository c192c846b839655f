#pragma once
// Fixture of the shop tests: a headless world with a small skin table, the remote values the shop
// reads, a fresh profile and save groups, rewarded ads answered by the test, recording analytics,
// and the shop scene "SkinShop" built in code the way its content builds it: one tab button and
// one tab content with one page of six cells as templates, the preview pen on its turntable and
// the frame view. New items are "presented" by a stand-in that stays open until the test closes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/i_adapter.h"
#include "framework/profile/user.h"
#include "screens/shop/skin_shop_v2.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_social.h"
#include "support/headless_world.h"

namespace skin_shop_test {

using Code = Orbisk::Ads::Code;

// Rewarded ads answered by the test (through the ad manager's relay, one frame later).
class ScriptedRewardAds : public Orbisk::Ads::Adapter::IAdapter {
  public:
    std::vector<std::string> rewardedPlacements;
    std::function<void(Code)> pending;
    int interstitials = 0;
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
    void CancelInterstitial() override {}
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(Code)> cb, const std::string& placement, bool, float) override {
        rewardedPlacements.push_back(placement);
        pending = std::move(cb);
    }
    bool IsMRECReady() override { return false; }
    void ShowMREC() override {}
    void HideMREC() override {}
};

class SkinShopTest : public testing_support::HeadlessWorld {
  public:
    static constexpr int kCapacity = 6;       // cells of a page
    static constexpr float kPageWidth = 900;  // canvas units

  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the skin table by these rows (each a JSON object without the braces' header row).
    void SetSkins(const std::vector<std::string>& rows);
    // Loads "SkinShop" for the shop type and steps until it has started.
    SkinShop_v2* Open(Orbisk::Statics::EShopType type);
    // Raises the close button and steps until the scene is gone.
    void CloseAndUnload();
    bool StepUntil(const std::function<bool()>& done, int limit = 600);
    // Answers the pending rewarded ad and lets the relay hand the result over.
    void AnswerAd(Code code);

    // The cell showing the item, or nullptr.
    TapPageItem* Cell(int skinId) const;
    // Taps the cell / the tab button / a button as a player would (through their click events).
    void Tap(int skinId);
    void TapTab(int index);
    static void Tap(engine::Button* b) { b->onClick.Invoke(); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // The profile as saved on disk now.
    static Orbisk::Core::User::UserData SavedProfile();
    // "action placement first" of every rewarded-ad analytics event, in order.
    std::vector<std::string> AdRewardEvents() const;
    int CountEvent(const std::string& name) const;

    SkinShop_v2* shop = nullptr;
    ScriptedRewardAds* ads = nullptr;
    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
    int closeEvents = 0;
    // The presentation stand-in: the items presented, whether one is open, and the profile saved
    // on disk at the moment it opened.
    std::vector<int> presented;
    bool popupOpen = false;
    Orbisk::Core::User::UserData savedAtPresent;
};

}  // namespace skin_shop_test
