#pragma once
// `Legacy::LegacyScenes`: how the older screens move between their scenes. The screens ask for
// scenes by their older names ("SkinShop", "GameScene", "NewSkin", ...), some of which the live
// game uses too; here every older name is registered as "Legacy/<name>", and a single-mode load
// replaces only the older scenes that are loaded, so the live game's scenes are never replaced.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace Legacy {

class LegacyScenes {
  public:
    static constexpr const char* PREFIX = "Legacy/";

    // The older names, in the order the development menu lists them.
    static constexpr const char* GAME_SCENE = "GameScene";  // the title view and its name input
    static constexpr const char* SKIN_SHOP = "SkinShop";
    static constexpr const char* NEW_SKIN = "NewSkin";
    static constexpr const char* SKIN_UNLOCK = "SkinUnlock";
    static constexpr const char* TREASURE_BOX = "TreasureBox";
    static constexpr const char* RESULT = "Result";
    static const std::vector<std::string>& OlderNames();

    // The registered name of an older scene: "Legacy/" + its older name.
    static std::string SceneName(const std::string& olderName);
    // True for a scene registered through SceneName.
    static bool IsLegacyScene(const engine::Scene* scene);

    // Loads the older scene at the end of the frame. Single unloads every older scene that is
    // loaded, then adds this one and makes it the active scene; Additive only adds it.
    static void LoadScene(const std::string& olderName, engine::LoadSceneMode mode,
                          std::function<void(engine::Scene*)> onComplete = {});
    static void UnloadScene(const std::string& olderName, std::function<void()> onComplete = {});
    // Unloads every older scene that is loaded.
    static void UnloadAll();
    static bool IsLoaded(const std::string& olderName);
};

}  // namespace Legacy
