/*
 * Exercises the small base classes and helpers that UI scripts build on: the click interface, the
 * single mounted popup, component lookup by path and the generator settings. Two minimal
 * components stand in for real screens. The tests compare the captured error log as a whole list,
 * so a missing, extra or reordered error fails them just as a wrong result does.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/ui/behaviour_base.h"
#include "foundation/ui/ui_base.h"
#include "foundation/ui/ui_component_util.h"
#include "foundation/ui/ui_generator_settings.h"
#include "foundation/ui/ui_mono.h"
#include "support/headless_world.h"

namespace {

using Orbisk::UIv2::AssignHelper;
using Orbisk::UIv2::IClickEventable;
using Orbisk::UIv2::UIBase;
using Orbisk::UIv2::UIComponentUtil;

class Popup : public UIBase {
  public:
    int clicks = 0;
    void OnButtonEvent(engine::Button*) override { ++clicks; }
};

class Plain : public Orbisk::UI::UIMono {};

class BasesTest : public testing_support::HeadlessWorld {};

TEST_F(BasesTest, UIBaseOverrideAnswersTheInterfaceToo) {
    Popup* popup = engine::Object::Create("popup")->AddComponent<Popup>();
    IClickEventable* asInterface = popup;
    // One override has to serve both routes: this call goes through the interface and the next
    // through UIBase, hence the count of 2.
    asInterface->OnButtonEvent(nullptr);
    static_cast<UIBase*>(popup)->OnButtonEvent(nullptr);
    EXPECT_EQ(popup->clicks, 2);
    Plain* plain = engine::Object::Create("mono")->AddComponent<Plain>();
    plain->OnButtonEvent(3);  // ignored
    static_assert(std::is_base_of_v<engine::Behaviour, Orbisk::Util::BehaviourBase>);
}

TEST_F(BasesTest, AssignHelperKeepsOneMountedPopup) {
    Popup a, b;
    EXPECT_TRUE(AssignHelper::MountUI(&a));
    // Unmounting a popup that is not the mounted one must change nothing, or a popup closing late
    // would clear the one that replaced it.
    AssignHelper::UnmountUI(&b);
    EXPECT_EQ(AssignHelper::MountedScript(), &a);
    AssignHelper::UnmountUI(&a);
    EXPECT_EQ(AssignHelper::MountedScript(), nullptr);
    EXPECT_FALSE(AssignHelper::MountUI(nullptr));
    // The list holds a single entry, so the mismatched unmount above logged no error either.
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{
                  "[Orbisk.UIv2.AssignHelper.MountUI] UI 가 null 이거나 gameobject 가 null 입니다."});
}

TEST_F(BasesTest, FindComponentByPath) {
    engine::Object* root = engine::Object::Create("root");
    engine::Object* child = engine::Object::Create("panel", root->transform());
    engine::Object::Create("ok", child->transform())->AddComponent<Popup>();
    EXPECT_NE(UIComponentUtil::FindComponent<Popup>(root, "panel/ok"), nullptr);
    EXPECT_EQ(UIComponentUtil::FindComponent<Plain>(root, "panel/ok"), nullptr);  // no line: node found
    EXPECT_TRUE(log->Lines().empty());
    // Unlike a node that lacks the component, a path that leads to no node is logged.
    EXPECT_EQ(UIComponentUtil::FindComponent<Popup>(root, "panel/no"), nullptr);
    // The cast selects the overload taking a Transform. A null start logs twice, first from
    // FindChild and then from FindComponent, which treats it as not found.
    EXPECT_EQ(UIComponentUtil::FindComponent<Popup>(static_cast<engine::Transform*>(nullptr), "x"), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[UIv2.UIComponentUtil.FindComponent<Popup>] 오브젝트를 찾지 못했습니다. path: panel/no",
                  "[UIv2.UIComponentUtil.FindChild] self 파라메터가 null 입니다.",
                  "[UIv2.UIComponentUtil.FindComponent<Popup>] 오브젝트를 찾지 못했습니다. path: x"}));
}

TEST_F(BasesTest, GeneratorSettingsLoadByPathAndRetryWhileMissing) {
    engine::Resources::SetContentRoot(dataDir);  // nothing there
    EXPECT_EQ(Orbisk::UIv2::UIGeneratorSettings::Instance(), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 1u);
    engine::Resources::RegisterJson(
        "UIv2/UIGeneratorSettings",
        nlohmann::json::parse(R"({"_tokenDataList":[{"Key":"btn","ClassName":"Button",
                                        "Namespace":"UI"}],"_ignoreTokenList":["tmp"]})"));
    // The failed load above was not remembered, so the asset is found as soon as it is registered.
    // Once loaded, the same instance is returned again.
    auto s = Orbisk::UIv2::UIGeneratorSettings::Instance();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->TokenDataList().size(), 1u);
    EXPECT_EQ(s->TokenDataList()[0].ClassName, "Button");
    EXPECT_EQ(s->IgnoreTokenList(), std::vector<std::string>{"tmp"});
    EXPECT_EQ(Orbisk::UIv2::UIGeneratorSettings::Instance(), s);
}

}  // namespace
