// The shipped coin display, toast scene, font resources and coin sound.
#include "content/screens_templates.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "framework/profile/user.h"
#include "screens/widgets/coin_hud.h"
#include "screens/widgets/toast.h"
#include "support/headless_world.h"

namespace {

// Both tests that build objects read the log at their end, so an error logged while a template is
// built or animated fails them even if the values come out right.
class ScreensTemplatesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Registered after the base set-up and again for each test, since the tests look the
        // templates up by name only.
        content::RegisterScreensTemplates();
    }
};

TEST_F(ScreensTemplatesTest, EveryLanguageFontResourceLoads) {
    for (const char* path : {"Fonts/Arab", "Fonts/English", "Fonts/France", "Fonts/Germany", "Fonts/Italia",
                             "Fonts/Japan", "Fonts/Korea", "Fonts/Portugal", "Fonts/Spain", "Fonts/Thai",
                             "Fonts/Turkey", "Fonts/China_Simp", "Fonts/China_Trad"})
        EXPECT_NE(engine::Resources::Load<engine::Font>(path), nullptr) << path;
    EXPECT_EQ(engine::Resources::Load<engine::Font>("Fonts/Klingon"), nullptr);
}

TEST_F(ScreensTemplatesTest, CoinHudTemplateAnimatesAGainWithItsSound) {
    // The audio module goes in before the clip and the prefab are loaded, so that the coin clip
    // can load and the hud's audio source can play.
    engine::AudioModule::Install();
    EXPECT_NE(engine::Resources::Load<engine::AudioClip>("Sound/velotrace_coin"), nullptr);
    auto prefab = engine::Resources::Load<engine::Prefab>("CoinHud");
    ASSERT_NE(prefab, nullptr);
    engine::Object* root = engine::Object::Instantiate(prefab.get());
    auto* hud = root->GetComponent<Script::CoinHud>();
    ASSERT_NE(hud, nullptr);
    Step(2);
    ASSERT_EQ(hud->m_PartialList.size(), 35u);
    // The list must hold copies: an entry sharing the origin's transform would move the origin
    // along with it.
    EXPECT_NE(hud->m_PartialList[0]->m_Transform.get(), hud->m_OriginPartial->m_Transform.get());
    Orbisk::Core::User::SetCoin(1500);
    EXPECT_TRUE(hud->m_PartialList[0]->gameObject()->activeSelf());
    bool sound = false;
    // The sound is sampled after each frame and kept in a flag, because a short clip can be over
    // long before the 180 frames end.
    for (int i = 0; i < 180; ++i) {
        Step();
        sound |= hud->audioSource->isPlaying();
    }
    EXPECT_EQ(hud->m_Tmp[0]->text(), "1,500");
    EXPECT_TRUE(sound);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST_F(ScreensTemplatesTest, ToastSceneShowsTheMessageAndHidesItself) {
    Script::Toast::Show("hello");
    Step();
    Script::Toast* toast = Script::Toast::instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->notice->text(), "hello");
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    Step(130);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // The second Show must wake the same toast object, so hiding may only deactivate it; the
    // pointer taken earlier is still used here.
    Script::Toast::Show("again");
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
