// Older scenes replace one another but never the live game's scenes.
#include <gtest/gtest.h>

#include "legacy_fixture.h"
#include "screens/legacy/legacy_scenes.h"

namespace {

using Legacy::LegacyScenes;

// Checks that loading an older scene singly clears the older scenes before it while the live Game
// scene survives, and that the active scene follows. The test is one sequence of loads and an
// unload. Each request is followed by a Step before its outcome is read.
class LegacyScenesTest : public legacy_testing::LegacyTest {};

TEST_F(LegacyScenesTest, SingleLoadsReplaceOnlyOlderScenes) {
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Single);
    Step();
    LegacyScenes::LoadScene(LegacyScenes::TREASURE_BOX, engine::LoadSceneMode::Single);
    Step();
    LegacyScenes::LoadScene(LegacyScenes::NEW_SKIN, engine::LoadSceneMode::Additive);
    Step();
    EXPECT_TRUE(Loaded(LegacyScenes::TREASURE_BOX));
    EXPECT_TRUE(Loaded(LegacyScenes::NEW_SKIN));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Legacy/TreasureBox");

    // A Single load through LegacyScenes drops the earlier single scene and the additive one, yet
    // Game and its LiveGame object must stay.
    LegacyScenes::LoadScene(LegacyScenes::SKIN_SHOP, engine::LoadSceneMode::Single);
    Step();
    EXPECT_FALSE(Loaded(LegacyScenes::TREASURE_BOX));
    EXPECT_FALSE(Loaded(LegacyScenes::NEW_SKIN));
    EXPECT_TRUE(Loaded(LegacyScenes::SKIN_SHOP));
    EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
    EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Legacy/SkinShop");

    LegacyScenes::UnloadScene(LegacyScenes::SKIN_SHOP);
    Step();
    EXPECT_FALSE(Loaded(LegacyScenes::SKIN_SHOP));
    // With SKIN_SHOP gone, the active scene falls back to Game.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_EQ(loads, (std::vector<std::string>{LegacyScenes::TREASURE_BOX, LegacyScenes::NEW_SKIN,
                                               LegacyScenes::SKIN_SHOP}));
}

}  // namespace
