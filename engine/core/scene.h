#pragma once
// `Scene`: a set of objects loaded together. `SceneManager` registers scenes as builder functions
// by name and build index and loads or unloads them at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

class Scene : public Tracked {
  public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<Object*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }
    ~Scene() override;

    // Internal: moves an object and everything below it into `to`.
    static void MoveSubtree(Object* root, Scene* to);

  private:
    friend class World;
    friend class SceneManager;
    friend class Object;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Object>> objects_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // Registers a scene; `builder` creates its objects (Awake and OnEnable run after it returns).
    static void Register(const std::string& name, int buildIndex, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Both take effect at the end of the frame; `onComplete` runs after the scene is built.
    // An unknown scene logs an error and never completes.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single,
                          std::function<void(Scene*)> onComplete = {});
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single,
                          std::function<void(Scene*)> onComplete = {});
    static void UnloadScene(const std::string& name, std::function<void()> onComplete = {});

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, the keep-alive scene not counted
    static Scene* GetSceneAt(int index);
    // The scene that holds objects kept across loads.
    static Scene* DontDestroyOnLoadScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    // Frame loop internal: runs pending loads and unloads.
    static void ProcessPending();
    static void Reset();
};

}  // namespace engine
