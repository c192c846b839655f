#pragma once
// Fixture of the game scene tests: a headless world (270 x 480) running the real start-up, the
// loading screen and the game scene on a small chapter of three short levels (keys 101 to 103:
// the guided first level, a level that picks its pen, a level with a pen to pick), with local
// ads that close by themselves after a second. Shared with the autoplay tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/level_content.h"
#include "engine/audio/audio_module.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_helper.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/ump_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/app/app.h"
#include "framework/app/loader.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"
#include "meta/flow/app_manager.h"
#include "screens/widgets/toast.h"
#include "sdk/local_ad_network.h"
#include "sdk/ui_ad_presenter.h"
#include "support/headless_world.h"

namespace Orbisk::Core {
void ResetBackendFlagsForTests();
}

namespace game_scene_testing {

class GameSceneTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(270, 480);
        ResetStatics();
        engine::RenderModule::Install();
        engine::UIModule::Install();
        engine::AudioModule::Install(nullptr);
        sdk::AdNetworkSettings net = sdk::AdNetworkSettings::Load();
        net.loadLatency = 0.2;
        net.showSeconds = 1;
        sdk::LocalAdNetwork::Reset(net);
        sdk::LocalAdNetwork::Install();
        sdk::LocalAdNetwork::Instance().SetPresenter(std::make_shared<sdk::UiAdPresenter>(true));
        content::RegisterAll();
        ChooseChapters();
    }
    // The chapters the game plays: the fixture chapter unless a test picks others.
    virtual void ChooseChapters() { UseFixtureChapter(); }
    void TearDown() override {
        HeadlessWorld::TearDown();
        ResetStatics();
        engine::SceneManager::Reset();
    }

    static void ResetStatics() {
        Orbisk::Core::App::ResetForTests();
        Orbisk::Core::ResetBackendFlagsForTests();
        Orbisk::Core::Loader::ResetForTests();
        Orbisk::Ads::AdManager::ResetForTests();
        Orbisk::Ads::AppOpenAdManager::ResetForTests();
        Orbisk::Ads::UMPHelper::ResetForTests();
        Orbisk::Kestrune::AdsHelper::Interstitial::ResetForTests();
        Orbisk::Core::Analytics::ResetForTests();
        Orbisk::Core::User::Reset();
        Orbisk::Statics::DataBase::Reset();
        Orbisk::Util::SimpleLoading::Reset();
        Script::PurchaseManager::Reset();
        Script::Cache::AppCache::Reset();
        Script::Helper::ETCHelper::ResetLaunchValues();
        Script::Helper::LevelHelper::SetCatalogue(nullptr);
        Script::GlobalEvent::Release();
        Script::GameManager::ResetForTests();
        Script::LevelViewHooks::ResetForTests();
        Script::SkinResourceManager::Reset();
        Script::Toast::reservedMessage().clear();
    }

    // The shipped game settings with one chapter of three short levels in every flow's list (the
    // guided first level, a level that picks its pen, a level where the player picks it).
    void UseFixtureChapter() {
        settings = engine::Resources::Load<Script::GameSettings>("Settings/GameSettings");
        ASSERT_NE(settings, nullptr);
        auto chapter = std::make_shared<Script::ChapterSettings>();
        chapter->levelList.emplace();
        const char* maps[] = {
            // A pre-drawn side and two sides to draw.
            R"({"preDrawingCount":1,"curves":[{"type":"Linear","points":[[-1.5,1],[1.5,1],[1.5,-1],[-1.5,-1]]}],
                "edges":[{"curve":0,"from":1,"to":2},{"curve":0,"from":2,"to":3},{"curve":0,"from":3,"to":4}]})",
            R"({"preDrawingCount":1,"curves":[{"type":"Linear","points":[[-1.2,-1],[0,1.2],[1.2,-1],[-1.2,-1]]}],
                "edges":[{"curve":0,"from":1,"to":2},{"curve":0,"from":2,"to":3},{"curve":0,"from":3,"to":4}]})",
            R"({"preDrawingCount":1,"curves":[{"type":"Linear","points":[[-1.5,0],[1.5,0],[0,1.5],[0,-1.5]]}],
                "edges":[{"curve":0,"from":1,"to":2},{"curve":0,"from":3,"to":4}]})"};
        for (int l = 1; l <= 3; ++l) {
            const std::string path = "TestMaps/Level" + std::to_string(l);
            auto j = nlohmann::json::parse(maps[l - 1]);
            engine::Resources::RegisterPrefab(path, [path, j] { return content::BuildMapFromJson(path, j); });
            auto level = std::make_shared<Script::LevelSettings>();
            level->globalSettings = settings;
            level->originMap = Script::ObjectTemplate(path);
            level->originEnv = Script::ObjectTemplate("Envs/EnvNote");
            level->isAutoPenSelect = l == 2;
            level->key = 100 + l;
            Script::UsedPenSettingGroup group;
            group.isRecommended = true;
            group.list.push_back({0, Script::ObjectTemplate("Pens/NeonPen")});
            level->usedPenSettingGroupList = std::vector<Script::UsedPenSettingGroup>{group};
            chapter->levelList->push_back(level);
        }
        settings->chapterList = settings->chapterList_B = settings->chapterList_C = {chapter};
    }

    void Launch() { engine::SceneManager::LoadScene(0); }

    Script::AppManager* Director() const { return engine::Object::FindObjectOfType<Script::AppManager>(); }
    Script::GameManager* Level() const { return engine::Object::FindObjectOfType<Script::GameManager>(); }

    // The screen point (bottom-left pixels) of a UI rectangle's centre.
    static engine::Vector2 ScreenPointOf(engine::Component* c) {
        auto* rt = dynamic_cast<engine::RectTransform*>(c->transform());
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        auto* canvas = c->gameObject()->GetComponentInParent<engine::Canvas>();
        const engine::Vector2 px = canvas->WorldToTargetPixel((corners[0] + corners[2]) * 0.5f);
        return {px.x, static_cast<float>(engine::Screen::height()) - px.y};
    }

    std::shared_ptr<Script::GameSettings> settings;
};

}  // namespace game_scene_testing
