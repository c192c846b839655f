/*
 * Exercises object copying, prefab loading by path or id, hierarchy searches, layer changes and
 * the small behaviour shortcuts in a headless world. Templates are ordinary objects carrying a
 * Badge whose value shows that component data came along with the copy. Id lookups go through the
 * PrefabLoader singleton, which turns an id into a resource path and keeps what it loaded. Many
 * cases also compare the error log, because failures come back as null and the log tells which
 * step failed.
 */
#include "foundation/util/object_util.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "foundation/util/behaviour_extensions.h"
#include "foundation/util/component_extension.h"
#include "foundation/util/hierarchy_extensions.h"
#include "foundation/util/prefab_loader.h"
#include "support/headless_world.h"

namespace Demo {
class Badge : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(Badge)
    int value = 0;
};
// Not attached to any object here, so looking it up exercises the failure paths.
class Missing : public engine::Behaviour {};
}  // namespace Demo

namespace {

using engine::Object;
using engine::Vector3;
using Orbisk::Util::HierarchyExtensions;
using Orbisk::Util::ObjectUtil;
using Orbisk::Util::PrefabLoader;

class ObjectUtilTest : public testing_support::HeadlessWorld {
  protected:
    // The value 7 and the position (5, 5, 5) differ from the defaults, so a test can tell what a
    // copy keeps from what is overwritten.
    static Object* MakeTemplate() {
        Object* o = Object::Create("Badge");
        o->AddComponent<Demo::Badge>()->value = 7;
        o->transform()->SetLocalPosition({5, 5, 5});
        return o;
    }
};

TEST_F(ObjectUtilTest, CopiesUnderParentAtGivenLocalPose) {
    Object* tmpl = MakeTemplate();
    Object* parent = Object::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    // The parent is moved and scaled so that a pose applied in world space would show up as
    // different local values.
    Object* copy = ObjectUtil::Instantiate(tmpl, parent, {1, 2, 3}, {3, 3, 3});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(3, 3, 3));
    // With no pose given the copy is placed at zero with scale one. It does not inherit the
    // template's (5, 5, 5), though its component data is kept.
    Object* root = ObjectUtil::Instantiate(tmpl, nullptr);
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(root->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(root->transform()->localScale(), Vector3::one());
    EXPECT_EQ(root->GetComponent<Demo::Badge>()->value, 7);
}

TEST_F(ObjectUtilTest, TypedCopyReportsMissingTemplateAndMissingComponent) {
    Object* tmpl = MakeTemplate();
    // The copy is made before the component is looked up, so a null result still leaves a new
    // object in the world. The count of two Badges below is the template plus that copy.
    EXPECT_EQ(ObjectUtil::Instantiate<Demo::Missing>(tmpl, nullptr), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "[ObjectUtil.Instantiate] 해당 컴포넌트를 찾을 수 없습니다. type: Demo.Missing"});
    EXPECT_EQ(Object::FindObjectsOfType<Demo::Badge>().size(), 2u);  // the copy stays
    log->Clear();
    // The cast picks the object overload, as a bare nullptr would also match a component pointer.
    // One null template produces two errors, first from the copy itself and then from the typed
    // wrapper.
    EXPECT_EQ(ObjectUtil::Instantiate<Demo::Badge>(static_cast<Object*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[ObjectUtil.Instantiate] 프리팹을 찾을 수 없습니다.",
                  "[ObjectUtil.Instantiate] 오브젝트 생성에 실패했습니다. type: Demo.Badge"}));
    // A component template copies its object.
    Demo::Badge* fromComponent =
        ObjectUtil::Instantiate<Demo::Badge>(tmpl->GetComponent<Demo::Badge>(), nullptr);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(fromComponent->gameObject(), tmpl);
}

TEST_F(ObjectUtilTest, LoadAndInstantiateByPathAndByKey) {
    engine::Resources::RegisterPrefab("Badges/Badge_3", [] { return MakeTemplate(); });
    // An unknown path returns null without logging, unlike the lookup by id further down.
    EXPECT_EQ(ObjectUtil::LoadAndInstantiate<Demo::Badge>("Nowhere", nullptr), nullptr);
    EXPECT_TRUE(log->Lines().empty());
    Demo::Badge* b = ObjectUtil::LoadAndInstantiate<Demo::Badge>("Badges/Badge_3", nullptr, {0, 1, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(0, 1, 0));

    PrefabLoader& loader = PrefabLoader::Instance();
    // The loader is a singleton, so anything cached for Badge earlier must go before the path
    // format is set.
    loader.ClearAllPrefabs<Demo::Badge>();
    // The id replaces {0}, so id 3 loads "Badges/Badge_3", the prefab registered above.
    loader.AddResourcePathes({typeid(Demo::Badge)}, {"Badges/Badge_{0}"});
    EXPECT_NE(ObjectUtil::LoadAndInstantiate<Demo::Badge>(3, nullptr), nullptr);
    // Equal pointers show that the template is loaded once and then kept.
    EXPECT_EQ(loader.GetPrefab<Demo::Badge>(3), loader.GetPrefab<Demo::Badge>(3));
    EXPECT_EQ(loader.GetPrefab<Demo::Badge>(4), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "[PrefabLoader.GetPrefab] 프리팹 로드에 실패했습니다. type: Badge,  path: Badges/Badge_4"});
    // A failed id is tried again once the template exists.
    engine::Resources::RegisterPrefab("Badges/Badge_4", [] { return MakeTemplate(); });
    EXPECT_NE(loader.GetPrefab<Demo::Badge>(4), nullptr);
    log->Clear();
    EXPECT_EQ(loader.GetPrefab<Demo::Missing>(1), nullptr);
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        std::vector<std::string>{
            "[PrefabLoader.GetPrefab] pathFormat 이 지정되지 않은 리소스를 로드하려 합니다. type: Missing"});
    log->Clear();
    // Two types against three paths cannot be paired, so the whole call is rejected and nothing is
    // registered.
    loader.AddResourcePathes({typeid(Demo::Missing), typeid(Demo::Badge)}, {"a", "b", "c"});
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[PrefabLoader.AddResourcePathes] 매개변수가 정상적이지 않습니다."});
    EXPECT_EQ(loader.GetPrefab<Demo::Missing>(1), nullptr);  // still unregistered
    // Drops the templates again so the singleton does not carry them into later tests.
    loader.ClearAllPrefabs<Demo::Badge>();
}

TEST_F(ObjectUtilTest, LayersReachWholeTreeInactiveIncluded) {
    Object* root = Object::Create("root");
    Object* mid = Object::Create("mid", root->transform());
    Object* leaf = Object::Create("leaf", mid->transform());
    Object* side = Object::Create("side", root->transform());
    // Only mid is switched off, which makes leaf inactive through its parent. Both must still get
    // the new layer.
    mid->SetActive(false);
    HierarchyExtensions::SetLayerWithChildren(root, "UI");
    // The name "UI" resolves to layer 5.
    for (Object* o : {root, mid, leaf, side}) EXPECT_EQ(o->layer, 5) << o->name;
    // Starts in the middle of the tree: leaf below it changes, while root above keeps 5.
    ObjectUtil::ChangeLayerWithAllChilds(mid, 2);
    EXPECT_EQ(leaf->layer, 2);
    EXPECT_EQ(root->layer, 5);
    HierarchyExtensions::SetLayerWithChildren(static_cast<Object*>(nullptr), 3);
    // Null is ignored silently here, so the single expected error comes from the call before it.
    ObjectUtil::ChangeLayerWithAllChilds(nullptr, 3);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[SetLayerWithChildren] This object is null !"});
}

TEST_F(ObjectUtilTest, PathSearchesGoDepthFirstBelowEachSegment) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root->transform());
    // The first "a" reaches its "b" only through "x" (value 2), while the second "a" holds one
    // directly (value 3). Finding 2 shows that a path segment matches at any depth and that the
    // first branch is exhausted before the next.
    Object* deep = Object::Create("x", a->transform());
    Object* b = Object::Create("b", deep->transform());
    b->AddComponent<Demo::Badge>()->value = 2;
    Object* a2 = Object::Create("a", root->transform());
    Object::Create("b", a2->transform())->AddComponent<Demo::Badge>()->value = 3;
    Demo::Badge* found = Common::ComponentExtension::GetComponent<Demo::Badge>(root, "a/b");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 2);
    EXPECT_EQ(Common::ComponentExtension::GetComponent<Demo::Badge>(root, "a/zz"), nullptr);
    // An empty path has no segments to follow and yields the starting object itself.
    EXPECT_EQ(Common::ComponentExtension::GetGameObject(root->transform(), ""), root);
    EXPECT_EQ(HierarchyExtensions::FindRecursive(root->transform(), "b"), b->transform());
    EXPECT_EQ(HierarchyExtensions::GetChildsWithName(root->transform(), "b", false).size(), 2u);
    // The "b" under this object stays active itself but is now inactive in the hierarchy, so the
    // active-only search finds just the other one.
    a->SetActive(false);
    EXPECT_EQ(HierarchyExtensions::GetChildsWithName(root->transform(), "b", true).size(), 1u);
    EXPECT_EQ(HierarchyExtensions::GetChildNames(root->transform(), "a", false),
              std::vector<std::string>{""});  // both "a" give one empty name
}

class Counter : public engine::Behaviour {};

TEST_F(ObjectUtilTest, RoutineShortcuts) {
    auto* host = Object::Create("host")->AddComponent<Counter>();
    int calls = 0;
    Orbisk::Util::BehaviourExtensions::Invoke(host, [&] { ++calls; });
    // The action is queued and not run inside Invoke, so it shows up only after a step.
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    engine::RoutineHandle h = Orbisk::Util::BehaviourExtensions::Invoke(host, [&] { ++calls; });
    // Swapping in an empty routine stops the pending one before it ran and clears the handle, so
    // calls stays at 1.
    Orbisk::Util::BehaviourExtensions::SwapCoroutine(host, h, engine::Routine());
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h);
}

TEST_F(ObjectUtilTest, ShowAndHideSetAlphaThenFlags) {
    auto* group = Object::Create("panel")->AddComponent<engine::UIGroup>();
    Orbisk::Util::BehaviourExtensions::Hide(group, false, false);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts || group->interactable);
    // The flags are raycast blocking, then interaction. Passing different values catches a swap of
    // the two.
    Orbisk::Util::BehaviourExtensions::Show(group, true, false);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
}

}  // namespace
