#pragma once
// Shared by the room-theme and attendance suites: a headless world with a fresh profile, the
// save groups loaded from an empty private folder, rewarded ads answered by the test through the
// ad manager's relay, the loading overlay and a toast scene that only keeps the last message.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/ui/simple_loading_view.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/i_adapter.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "screens/widgets/toast.h"
#include "support/headless_world.h"

namespace meta_testing {

using Code = Orbisk::Ads::Code;

// Rewarded ads held until the test answers them; interstitials are never ready.
class ScriptedAds : public Orbisk::Ads::Adapter::IAdapter {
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

class MetaTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(540, 960);
        engine::UIModule::Install();
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
            R"([{"key":"key"},{"key":"IS_ON","value":"0"}])");
        Orbisk::Core::User::Init();
        Script::Cache::AppCache::LoadFromFile();
        engine::SceneManager::Register(Script::Toast::SCENE_NAME, -1, [](engine::Scene&) {});
        Orbisk::BuildTools::BuildSetting b;
        b._rewardedVideo_ios = "rv-unit";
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

    // Answers the waiting rewarded ad and lets the relay hand the result over.
    void AnswerAd(Code code) {
        ASSERT_TRUE(ads->pending) << "no rewarded ad is waiting";
        auto cb = std::move(ads->pending);
        ads->pending = nullptr;
        cb(code);
        Step(2);
    }
    static std::string LastToast() { return Script::Toast::reservedMessage(); }
    static engine::Object* Node(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::UIBuilder::Node(name, parent, {100, 100});
    }
    static engine::Button* ButtonNode(const std::string& name, engine::Transform* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::Button>();
    }
    static Script::Cache::ETCDataGroup* Etc() { return Script::Cache::AppCache::Instance().ETCInfo(); }
    // The ETC group as a fresh launch reads it from its file.
    static void Relaunch() { Script::Cache::AppCache::LoadFromFile(); }

    ScriptedAds* ads = nullptr;
};

}  // namespace meta_testing
