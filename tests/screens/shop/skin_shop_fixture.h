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

#include "framework/profile/user.h"
#include "screens/shop/skin_shop_v2.h"
#include "tests/screens/ads_world.h"

namespace skin_shop_test {

using Code = Orbisk::Ads::Code;
using testing_support::ScriptedAds;

class SkinShopTest : public testing_support::AdsWorld {
  public:
    static constexpr int kCapacity = 6;       // cells of a page
    static constexpr float kPageWidth = 900;  // canvas units

  protected:
    void SetUp() override;

    // Replaces the skin table by these rows (each a JSON object without the braces' header row).
    void SetSkins(const std::vector<std::string>& rows);
    // Loads "SkinShop" for the shop type and steps until it has started.
    SkinShop_v2* Open(Orbisk::Statics::EShopType type);
    // Raises the close button and steps until the scene is gone.
    void CloseAndUnload();
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        return AdsWorld::StepUntil(done, limit);
    }
    // Answers the pending rewarded ad; the shop takes one frame more to show the reward.
    void AnswerAd(Code code) { AdsWorld::AnswerAd(code, 3); }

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

    SkinShop_v2* shop = nullptr;
    int closeEvents = 0;
    // The presentation stand-in: the items presented, whether one is open, and the profile saved
    // on disk at the moment it opened.
    std::vector<int> presented;
    bool popupOpen = false;
    Orbisk::Core::User::UserData savedAtPresent;
};

}  // namespace skin_shop_test
