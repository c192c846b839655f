/*
 * Maps older scene names to prefixed ones and sends loads and unloads to SceneManager under those
 * names. The prefix is also how UnloadAll tells older scenes from the rest, so a scene has to go
 * through SceneName to be found again.
 */
#include "screens/legacy/legacy_scenes.h"

namespace Legacy {

const std::vector<std::string>& LegacyScenes::OlderNames() {
    static const std::vector<std::string> names = {GAME_SCENE,  SKIN_SHOP,    NEW_SKIN,
                                                   SKIN_UNLOCK, TREASURE_BOX, RESULT};
    return names;
}

std::string LegacyScenes::SceneName(const std::string& olderName) {
    return PREFIX + olderName;
}

bool LegacyScenes::IsLegacyScene(const engine::Scene* scene) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Legacy/Result" passes, "Result" does not.
    return scene && scene->name().rfind(PREFIX, 0) == 0;
}

void LegacyScenes::LoadScene(const std::string& olderName, engine::LoadSceneMode mode,
                             std::function<void(engine::Scene*)> onComplete) {
    if (mode == engine::LoadSceneMode::Single) {
        UnloadAll();
        // Additive even for a Single request, since a real single load would also replace the live
        // game's scenes. The new scene becomes active before the caller's callback runs, so the
        // callback can rely on that.
        engine::SceneManager::LoadScene(SceneName(olderName), engine::LoadSceneMode::Additive,
                                        [onComplete](engine::Scene* scene) {
                                            engine::SceneManager::SetActiveScene(scene);
                                            if (onComplete) onComplete(scene);
                                        });
        return;
    }
    engine::SceneManager::LoadScene(SceneName(olderName), engine::LoadSceneMode::Additive,
                                    std::move(onComplete));
}

void LegacyScenes::UnloadScene(const std::string& olderName, std::function<void()> onComplete) {
    engine::SceneManager::UnloadScene(SceneName(olderName), std::move(onComplete));
}

void LegacyScenes::UnloadAll() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (IsLegacyScene(scene)) engine::SceneManager::UnloadScene(scene->name());
    }
}

bool LegacyScenes::IsLoaded(const std::string& olderName) {
    return engine::SceneManager::GetSceneByName(SceneName(olderName)) != nullptr;
}

}  // namespace Legacy
