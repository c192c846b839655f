#pragma once
// Shared by the room-theme and attendance suites: the ads world with a fresh profile, the save
// groups loaded from an empty private folder, rewarded ads answered by the test through the ad
// manager's relay and the loading overlay.
#include <gtest/gtest.h>

#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "tests/screens/ads_world.h"

namespace meta_testing {

using Code = Orbisk::Ads::Code;
using testing_support::ScriptedAds;

class MetaTest : public testing_support::AdsWorld {
  protected:
    void SetUp() override {
        AdsWorld::SetUp();
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
            R"([{"key":"key"},{"key":"IS_ON","value":"0"}])");
        LoadProfile();
        InstallScriptedAds("rv-unit");
    }

    static Script::Cache::ETCDataGroup* Etc() { return Script::Cache::AppCache::Instance().ETCInfo(); }
    // The ETC group as a fresh launch reads it from its file.
    static void Relaunch() { Script::Cache::AppCache::LoadFromFile(); }
};

}  // namespace meta_testing
