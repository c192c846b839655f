#pragma once
// Base fixture of the screen, gallery and director suites: a headless 540 x 960 world with the UI
// module and a toast scene that only keeps the last message. A suite loads the profile when it
// needs one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_module.h"
#include "framework/profile/user.h"
#include "gameplay/progress/app_cache.h"
#include "screens/widgets/toast.h"
#include "support/headless_world.h"

namespace testing_support {

class ScreenWorld : public HeadlessWorld {
  public:
    // A 100 x 100 rectangle under `parent` (the scene root when none).
    static engine::Object* Node(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::UIBuilder::Node(name, parent, {100, 100});
    }
    static engine::Button* ButtonNode(const std::string& name, engine::Transform* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::Button>();
    }
    // The message the last toast was asked to show.
    static std::string LastToast() { return Script::Toast::reservedMessage(); }

  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(540, 960);
        engine::UIModule::Install();
        engine::SceneManager::Register(Script::Toast::SCENE_NAME, -1, [](engine::Scene&) {});
    }

    // A fresh profile and the save groups, read from the empty private folder.
    static void LoadProfile() {
        Orbisk::Core::User::Init();
        Script::Cache::AppCache::LoadFromFile();
    }
};

}  // namespace testing_support
