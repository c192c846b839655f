#pragma once
// `World`: the engine's frame loop and the book-keeping of live behaviours.
//
// One frame (Step):
//   1. main-thread queue, then Input hooks
//   2. due fixed steps: FixedUpdate, routines waiting for a fixed step
//   3. Start for new behaviours, then Update (creation order), then Update hooks
//   4. routines (next frame, steps, nested, handles)
//   5. LateUpdate, LateUpdate hooks, then due delayed calls
//   6. Render hooks (cameras by depth, then screen canvases)
//   7. routines waiting for the end of the frame, then EndOfFrame hooks
//   8. deferred destroys, then scene loads and unloads
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class Component;
class Object;
class Scene;

enum class FramePhase { Input, Update, LateUpdate, Render, EndOfFrame, AfterFrame, Count };

struct WorldOptions {
    bool headless = true;
    int targetFrameRate = 60;
};

class World {
  public:
    // Starts a fresh world with an empty "Untitled" scene; Shutdown destroys everything.
    static void Init(const WorldOptions& options = {});
    static void Shutdown();
    static bool IsInitialized();
    static const WorldOptions& options();

    // Runs one frame with `unscaledDelta` seconds (the game clock advances by it times the scale).
    static void Step(double unscaledDelta);
    // Runs `frames` frames of 1/targetFrameRate seconds each.
    static void StepFrames(int frames);

    // Modules hook into the frame; hooks of one phase run in order, then by registration.
    static ListenerToken AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(ListenerToken token);
    // Called from World::Shutdown, before objects are destroyed.
    static ListenerToken AddShutdownHook(std::function<void()> fn);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    /* APPLICATION EVENTS */
    static void SetPaused(bool paused);  // OnApplicationPause to every awoken behaviour
    static bool IsPaused();
    static void Quit();  // OnApplicationQuit to every behaviour, then asks the app to stop
    static bool QuitRequested();

    /* BUILD SCOPES */
    // While a build scope is open, Awake and OnEnable of new components wait until it closes.
    static void BeginBuild(Scene* target = nullptr);
    static void EndBuild();

    static size_t BehaviourCount();

    // Internal, for Object, Behaviour and Scene.
    static Scene* SceneForNewObject();
    static void RegisterComponent(Component* c);
    static void UnregisterComponent(Component* c);
    static void QueueDestroy(Object* o);
    static void QueueDestroy(Component* c);
    static void ScheduleInvoke(Behaviour* b, const std::string& name, std::function<void()> fn, double delay,
                               double repeat);
    static void CancelInvokes(Behaviour* b, const std::string* name);
    static bool HasInvoke(const Behaviour* b, const std::string* name);
    static void ActivateTree(Object* root);
    static void DeactivateTree(Object* root);
    static void DestroyNow(Object* o);
    static void DestroyNow(Component* c);
    static Scene* CreateScene(const std::string& name, int buildIndex);
    static void DestroyScene(Scene* s);
    static std::vector<Scene*> Scenes();
    static Scene* KeepAliveScene();
    static Scene*& ActiveSceneSlot();

  private:
    static void WakeAndEnable(const Ref<Behaviour>& b);
    static void ProcessDestroys();
    static void CompactBehaviours();
};

}  // namespace engine
