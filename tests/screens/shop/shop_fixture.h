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
#include "screens/shop/new_skin_v2.h"
#include "screens/shop/skin_unlock_v2.h"
#include "tests/screens/ads_world.h"

namespace shop_test {

using Code = Orbisk::Ads::Code;
using testing_support::ScriptedAds;

class ShopTest : public testing_support::AdsWorld {
  protected:
    void SetUp() override;

    // The remote values (name -> value) on top of the resource paths.
    void SetRemote(const std::vector<std::pair<std::string, std::string>>& values);
    // Sets the start parameters and loads "SkinUnlockV2"; steps until the popup has started.
    SkinUnlock_v2* OpenShadowPopup(int skinId, int oldCount, int curCount, int maxCount);
    // The popup scenes loaded now.
    bool Loaded(const char* scene) const;
    static bool Shown(const engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); }

    int closes = 0;                     // the director's close callback
    engine::Ref<SkinUnlock_v2> shadow;  // the live popups (empty once unloaded)
    engine::Ref<NewSkin_v2> newSkin;
};

// Builders of the two popups as their scenes hold them (used by the scene registrations).
SkinUnlock_v2* BuildShadowPopup();
NewSkin_v2* BuildNewSkinPopup();

}  // namespace shop_test
