// The loader scene runs the real start-up and leaves nothing of itself behind.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/ump_helper.h"
#include "framework/app/app.h"
#include "framework/app/loader.h"
#include "framework/profile/user.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"

class AppScenesTest : public testing_support::HeadlessWorld {};

TEST_F(AppScenesTest, LoaderSceneStartsTheGameAndRemovesItself) {
    engine::UIModule::Install();
    sdk::LocalAdNetwork::Reset(sdk::AdNetworkSettings::Load());
    sdk::LocalAdNetwork::Install();
    content::RegisterAll();
    // Scene 0 is the loader scene. The step after it lets the scene come up before its objects are
    // looked for.
    engine::SceneManager::LoadScene(0);
    Step();
    auto* loader = engine::Object::FindObjectOfType<Orbisk::Core::Loader>();
    ASSERT_NE(loader, nullptr);
    // A message picture for every language list.
    EXPECT_FALSE(loader->_loadingMessageSprites.empty());
    EXPECT_FALSE(loader->_loadingMessageSprites_kr.empty());
    EXPECT_FALSE(loader->_loadingMessageSprites_jp.empty());
    // Waits for the real start-up, but for 1800 steps at most, so one that hangs fails the next
    // check instead of blocking the test run.
    for (int i = 0; i < 1800 && !Orbisk::Core::Loader::IsDone(); ++i) Step();
    EXPECT_TRUE(Orbisk::Core::Loader::IsDone());
    EXPECT_TRUE(Orbisk::Core::App::IsInitialized());
    // Two more steps for the change to the next scene. After it, index 1 is active and the Loader
    // object has gone, while the App object has outlived the scene that started it.
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(engine::Object::Find("Loader"), nullptr);
    EXPECT_NE(engine::Object::Find("App"), nullptr);
}
