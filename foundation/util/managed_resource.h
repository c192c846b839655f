#pragma once
// `Common::Res::ManagedResource`: a reference-counted resource keyed by its path, kept by the
// `ResourceManager` in its active list while referenced and in its inactive list otherwise.
// Loaded assets stay until `ResourceManager::UnloadUnusedResources` or `Dispose`. Main thread only.
#include <memory>
#include <string>

namespace Common::Res {

enum class ManagedResType { Texture2D = 0 };

class ManagedResource {
  public:
    enum class State { Resting = 0, Loading = 1, Loaded = 2, Dispose = 3 };

    virtual ~ManagedResource() = default;

    const std::string& Path() const { return path; }
    State CurrentState() const { return currentState; }
    bool IsLoading() const { return currentState == State::Loading; }
    bool IsLoaded() const { return currentState == State::Loaded; }
    int RefCount() const { return refCount; }

    // One more reference; the asset (type-erased), or null with a warning and nothing changed.
    std::shared_ptr<void> Load();
    // One reference less; at zero the resource moves to the inactive list (still loaded).
    void Unload();
    // Back to Resting with no references; the asset is freed.
    void DestroyResource();
    // Unregisters and frees; the resource is finished.
    virtual void Dispose();

  protected:
    virtual void OnDestroyResource() = 0;
    virtual std::shared_ptr<void> OnLoad() = 0;

    std::string path;
    State currentState = State::Resting;
    int refCount = 0;
};

}  // namespace Common::Res
