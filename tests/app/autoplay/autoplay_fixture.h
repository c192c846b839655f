#pragma once
// Fixture of the autoplay suites: the real game scene, launched with an autoplay player as the
// input source; the screens it acts on are recorded in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/auto_player.h"
#include "engine/input/input.h"
#include "tests/content/game_scene_fixture.h"

namespace autoplay_testing {

class AutoplayWorld : public game_scene_testing::GameSceneTest {
  protected:
    // Launches the game with a player of this seed on the screens `addFirst` puts on it, then the
    // gallery's and the core ones (taking `choices`).
    std::shared_ptr<autoplay::AutoPlayer> LaunchWithPlayer(
        uint32_t seed, const std::function<void(autoplay::AutoPlayer&)>& addFirst = {},
        const autoplay::CoreChoices& choices = {}) {
        auto player = std::make_shared<autoplay::AutoPlayer>(seed);
        if (addFirst) addFirst(*player);
        autoplay::AddGalleryScreens(*player);
        autoplay::AddCoreScreens(*player, choices);
        player->onAction = [this](const std::string& screen) { actions.push_back(screen); };
        engine::Input::AddSource(player);
        Launch();
        return player;
    }

    std::vector<std::string> actions;  // the screens the player acted on, in order
};

}  // namespace autoplay_testing
