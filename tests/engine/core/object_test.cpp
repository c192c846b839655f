// Object model: lifecycle order, activation, destroy semantics, copies and lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Points at the running test's list. While it is null, Probe records nothing.
std::vector<std::string>* gEvents = nullptr;

// Writes each lifecycle callback as "tag.Name" into the shared list, so a test can compare the
// whole sequence at once. The tag is read when the callback runs, which also shows whether a field
// was already set by then.
class Probe : public Behaviour {
  public:
    ENGINE_CLONEABLE(Probe)
    std::string tag = "p";
    Ref<Object> target;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    // A copied component starts with the source's reference. The map turns a target inside the
    // copied tree into its counterpart in the copy.
    void RemapReferences(const CloneMap& map) override { map.Remap(target); }

  private:
    void Log(const char* what) {
        if (gEvents) gEvents->push_back(tag + "." + what);
    }
};

class ObjectTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        gEvents = &events;
    }
    void TearDown() override {
        // The base goes first, so callbacks raised while the world is taken down still find a live
        // list. Clearing the pointer afterwards keeps it from dangling once the fixture is gone.
        HeadlessWorld::TearDown();
        gEvents = nullptr;
    }
    std::vector<std::string> events;
};

}  // namespace

namespace Orbisk::Util {
struct SampleType {};
}  // namespace Orbisk::Util

TEST_F(ObjectTest, LifecycleOrderOfAnActiveComponent) {
    Probe* p = Object::Create("a")->AddComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));  // inside AddComponent
    Step();
    Step();
    // Destroy just marks the object. The next Step still gives it a full Update and LateUpdate,
    // then ends with OnDisable and OnDestroy. Start appears once, before the first Update.
    Object::Destroy(p->gameObject());
    EXPECT_EQ(events.back(), "p.LateUpdate");  // deferred
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                                "p.LateUpdate", "p.Update", "p.LateUpdate", "p.Update",
                                                "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ObjectTest, InactiveObjectsWaitForActivation) {
    Object* parent = Object::Create("parent");
    parent->SetActive(false);
    Object* child = Object::Create("child", parent->transform());
    // The child is active itself but sits under an inactive parent, so Awake is held back too, not
    // just OnEnable. Both run inside SetActive(true) on the parent, without waiting for a Step.
    Probe* p = child->AddComponent<Probe>();
    Step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Step();
    parent->SetActive(false);
    EXPECT_EQ(events.back(), "p.OnDisable");
    // Disabled while the parent is inactive, so this raises no second OnDisable. OnEnable needs
    // both an active hierarchy and an enabled component.
    p->SetEnabled(false);
    parent->SetActive(true);  // disabled: no OnEnable
    EXPECT_EQ(events.back(), "p.OnDisable");
    p->SetEnabled(true);
    EXPECT_EQ(events.back(), "p.OnEnable");
}

TEST_F(ObjectTest, DestroyedBeforeFirstFrameNeverStarts) {
    Probe* p = Object::Create("a")->AddComponent<Probe>();
    Object::Destroy(p->gameObject());
    Object::Destroy(p->gameObject());  // repeat is harmless
    // A component that has not started yet gets no Start, Update or LateUpdate in the frame that
    // destroys it, unlike one already running. OnDisable and OnDestroy still follow, once each
    // despite the repeated call.
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ObjectTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
    Object* o = Object::Create("a");
    Probe* p = o->AddComponent<Probe>();
    Object* child = Object::Create("child", o->transform());
    Ref<Object> ro(o), rc(child);
    Ref<Probe> rp(p);
    Object::Destroy(o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);  // children go with their parent
    EXPECT_FALSE(rp);
    // An empty Ref and one whose target is gone both test false; IsDestroyed tells them apart,
    // being true just for the one that had a target.
    EXPECT_TRUE(rp.IsDestroyed());
    EXPECT_FALSE(Ref<Probe>().IsDestroyed());
}

TEST_F(ObjectTest, DestroyingOneComponentKeepsTheObject) {
    Object* o = Object::Create("a");
    Probe* p = o->AddComponent<Probe>();
    Ref<Probe> rp(p);
    Object::Destroy(p);
    Step();
    EXPECT_FALSE(rp);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(ObjectTest, ParentingKeepsOrResetsTheWorldPose) {
    Object* a = Object::Create("a");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    Object* b = Object::Create("b");
    b->transform()->SetLocalPosition({12, 4, 0});
    // Keeping the world pose recomputes the local one: ((12 - 10) / 2, 4 / 2) = (1, 2). With
    // false, the local (1, 1) stays and the world position becomes (10 + 2, 2).
    b->transform()->SetParent(a->transform(), true);
    EXPECT_EQ(b->transform()->position(), Vector3(12, 4, 0));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 2, 0));
    Object* c = Object::Create("c");
    c->transform()->SetLocalPosition({1, 1, 0});
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(c->transform()->position(), Vector3(12, 2, 0));

    // The scaled offset (2, 2) turns a quarter to (-2, 2), which puts the child at (8, 2).
    a->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(c->transform()->position(), Vector3(8, 2, 0));
    // Attaching a parent below its own child is refused.
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(ObjectTest, FindByPathAndComponentsInChildren) {
    Object* root = Object::Create("Canvas");
    Object* panel = Object::Create("Panel", root->transform());
    Object* button = Object::Create("Button", panel->transform());
    button->AddComponent<Probe>();
    EXPECT_EQ(Object::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(Object::Find("Button"), button);
    EXPECT_EQ(root->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Nothing"), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    panel->SetActive(false);
    // Switching the panel off hides the button from the global Find and from the plain child
    // search. Passing true includes inactive objects.
    EXPECT_EQ(Object::Find("Button"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    // The upward search starts at the object itself, and it finds the probe although the panel
    // above is inactive.
    EXPECT_EQ(button->GetComponentInParent<Probe>(), button->GetComponent<Probe>());
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerRefs) {
    Object* src = Object::Create("item");
    Object* inner = Object::Create("inner", src->transform());
    inner->SetActive(false);
    Probe* p = src->AddComponent<Probe>();
    p->tag = "copy";
    // The target lies inside the tree being copied, so the copy's reference must lead to its own
    // "inner" and not to this one.
    p->target = inner;
    // Drops the source's own Awake and OnEnable, which ran when the component was added.
    events.clear();
    Object* copy = Object::Instantiate(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "item(Clone)");
    Probe* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->tag, "copy");
    ASSERT_TRUE(cp->target);
    EXPECT_NE(cp->target.get(), inner);
    // The "(Clone)" suffix goes on the root alone. Children keep their names and their inactive
    // state.
    EXPECT_EQ(cp->target->name, "inner");
    EXPECT_FALSE(cp->target->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
}

TEST_F(ObjectTest, TemplateBuildRunsAwakeAfterTheBuilderFilledTheFields) {
    // While Instantiate runs the builder, Awake waits until the builder has returned. Elsewhere
    // AddComponent on an active object runs it at once, which would have logged the default tag
    // "p".
    Prefab prefab("Panel", [] {
        Object* o = Object::Create("Panel");
        Probe* p = o->AddComponent<Probe>();
        p->tag = "configured";  // set after AddComponent, visible in Awake
        return o;
    });
    Object* parent = Object::Create("parent");
    Object* made = Object::Instantiate(&prefab, parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
    // The cast picks the prefab overload for a bare null. The call returns null and logs one
    // error.
    EXPECT_EQ(Object::Instantiate(static_cast<const Prefab*>(nullptr)), nullptr);
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(ObjectTest, DottedTypeNames) {
    EXPECT_EQ(TypeNameOf<Orbisk::Util::SampleType>(), "Orbisk.Util.SampleType");
    // A registered name replaces the one derived from the C++ type, where namespaces are joined by
    // dots.
    RegisterTypeName(typeid(Probe), "Game.Probe");
    EXPECT_EQ(TypeNameOf<Probe>(), "Game.Probe");
}

TEST_F(ObjectTest, SceneLoadsTakeEffectAtTheEndOfTheFrame) {
    std::vector<std::string> loaded;
    SceneManager::Register("Loader", 0,
                           [](Scene&) { Object::Create("logo")->AddComponent<Probe>()->tag = "logo"; });
    SceneManager::Register("Game", 1,
                           [](Scene&) { Object::Create("board")->AddComponent<Probe>()->tag = "board"; });
    SceneManager::Register("Shop", 2, [](Scene&) { Object::Create("shelf"); });

    // The request is queued: neither the scene's objects nor the callback appear until the Step
    // below.
    SceneManager::LoadScene("Loader", LoadSceneMode::Single, [&](Scene* s) { loaded.push_back(s->name()); });
    EXPECT_TRUE(loaded.empty());
    Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loader"}));
    Object* keeper = Object::Find("logo");
    ASSERT_NE(keeper, nullptr);
    // Exempts the logo from the next single-mode load, which removes "dropped" along with the old
    // scene.
    Object::DontDestroyOnLoad(keeper);
    Object* dropped = Object::Create("dropped");
    Ref<Object> rd(dropped), rk(keeper);

    // Loads by the number given to Register, so 1 is "Game".
    SceneManager::LoadScene(1);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rd);
    EXPECT_NE(Object::Find("board"), nullptr);

    SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
    Step();
    // The additive scene is counted beside "Game", which stays active. The kept logo does not add
    // a scene of its own to the count.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    bool unloaded = false;
    SceneManager::UnloadScene("Shop", [&] { unloaded = true; });
    Step();
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(Object::Find("shelf"), nullptr);

    // An unknown name is reported inside the call itself, with no Step needed.
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(ObjectTest, PauseAndQuitReachEveryAwokenBehaviour) {
    struct App : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    App* a = Object::Create("app")->AddComponent<App>();
    World::SetPaused(true);
    // Repeating the same state sends nothing, so "pause" is seen once.
    World::SetPaused(true);
    World::SetPaused(false);
    // Quit sends the callback and sets the request flag. The component is still alive afterwards,
    // so its list can be read.
    World::Quit();
    EXPECT_EQ(a->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(World::QuitRequested());
}
