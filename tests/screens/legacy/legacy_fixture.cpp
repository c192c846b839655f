/*
 * Builds the world in which the older screens are tested and reads back what they did. SetUp
 * resets the shared state, puts recording analytics in place and registers the loading overlay and
 * the scenes, while TearDown undoes this for the next test. Fill gives a screen its widgets and
 * wires them to its event handlers, and SetSkins supplies the skin table. The remaining helpers
 * answer from two records: the scene loads noted by the registered scenes, and the events kept by
 * the analytics backend.
 */
#include "legacy_fixture.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/ui/simple_loading_view.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/skin.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/result_view.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/skin_unlock.h"
#include "screens/legacy/title_view.h"

namespace legacy_testing {

using engine::Object;
using engine::UIBuilder;

void LegacyTest::SetUp() {
    HeadlessWorld::SetUp();
    engine::Screen::SetResolution(540, 960);
    engine::UIModule::Install();
    Orbisk::Statics::DataBase::Reset();
    // User data is static and may be left over from an earlier test, so it is cleared before Init
    // builds a fresh profile.
    Orbisk::Core::User::Reset();
    Orbisk::Core::User::Init();
    Orbisk::Core::Analytics::ResetForTests();
    // The fixture keeps its own pointers to the recorders, which lets the helpers below read the
    // events after a screen has sent them.
    backend = std::make_shared<sdk::RecordingBackendAnalytics>();
    social = std::make_shared<sdk::RecordingSocialSdk>();
    social->SetInitialized(true);
    sdk::BackendAnalytics::SetInstance(backend);
    sdk::SocialSdk::SetInstance(social);
    Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>());

    // The overlay: a full-screen part with a group, so its fades run as in the game.
    Orbisk::Util::SimpleLoading::Reset();
    engine::Resources::RegisterPrefab("SimpleLoadingView", [] {
        Object* o = Object::CreateWith<engine::RectTransform>("SimpleLoadingView");
        auto* view = o->AddComponent<Orbisk::Util::SimpleLoadingView>();
        Object* full = UIBuilder::Stretch("Full", o->transform());
        view->_fullOfScreen.Self = full;
        view->_fullOfScreen.CanvasGroup = full->AddComponent<engine::UIGroup>();
        return o;
    });

    engine::SceneManager::Register("Game", 1, [](engine::Scene&) { Object::Create("LiveGame"); });
    // The scene callback copies the name, because the loop variable is gone by the time a scene
    // loads. It also holds this fixture, so it must not outlive the test.
    for (const std::string& name : Legacy::LegacyScenes::OlderNames())
        engine::SceneManager::Register(
            Legacy::LegacyScenes::SceneName(name), -1, [this, name](engine::Scene&) {
                loads.push_back(name);
                Object::Create(name + "Root");
                // Looked up at load time, so a test may add its builder after SetUp. A scene with
                // no builder, or an empty one, gets just its root object.
                if (auto it = builders.find(name); it != builders.end() && it->second) it->second();
            });
}

void LegacyTest::TearDown() {
    Orbisk::Util::SimpleLoading::Reset();
    Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
    Orbisk::Core::Analytics::ResetForTests();
    sdk::BackendAnalytics::SetInstance(nullptr);
    sdk::SocialSdk::SetInstance(nullptr);
    Orbisk::Core::User::Reset();
    Orbisk::Statics::DataBase::Reset();
    HeadlessWorld::TearDown();
    // Drops the scene callbacks, which point to this fixture and would dangle once it is
    // destroyed.
    engine::SceneManager::Reset();
}

void LegacyTest::SetSkins(const std::vector<Row>& rows) {
    if (rows.empty()) return;
    // The first row of a table is its header.
    nlohmann::json array = nlohmann::json::array({{{"id", 0}, {"key", ""}, {"shop", ""}, {"tap", ""}}});
    // The key is made from the id, so a row with id 7 gets the key "S7".
    for (const Row& r : rows)
        array.push_back(
            {{"id", r.id}, {"key", "S" + std::to_string(r.id)}, {"shop", r.shop}, {"tap", r.tap}});
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(array.dump());
}

// Meant to be called once per screen: it appends to the lists, while the button numbers start
// again at 0, so after a second call they would no longer match the positions in m_Btn.
void LegacyTest::Fill(Orbisk::UI::UIMono* screen, Counts counts) {
    engine::Transform* root = screen->transform();
    screen->m_Transform = UIBuilder::Rect(screen->gameObject());
    for (int i = 0; i < counts.img; ++i)
        screen->m_Img.push_back(
            UIBuilder::Node("Img" + std::to_string(i), root, {10, 10})->AddComponent<engine::Image>());
    for (int i = 0; i < counts.btn; ++i) {
        Object* o = UIBuilder::Node("Btn" + std::to_string(i), root, {10, 10});
        o->AddComponent<engine::Image>();
        auto* button = o->AddComponent<engine::Button>();
        // The number is captured by value, so each button reports its own position in m_Btn: the
        // third one calls OnButtonEvent(2).
        button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
            screen,
            std::function<void(Orbisk::UI::UIMono*)>([i](Orbisk::UI::UIMono* s) { s->OnButtonEvent(i); }));
        screen->m_Btn.push_back(button);
    }
    for (int i = 0; i < counts.txt; ++i)
        screen->m_Txt.push_back(UIBuilder::Label("Txt" + std::to_string(i), root, "", 20, {10, 10}, {0, 0},
                                                 engine::Color::white()));
    for (int i = 0; i < counts.rt; ++i)
        screen->m_Rt.push_back(UIBuilder::Rect(UIBuilder::Node("Rt" + std::to_string(i), root, {10, 10})));
    for (int i = 0; i < counts.inputs; ++i) {
        auto* field =
            UIBuilder::Node("If" + std::to_string(i), root, {10, 10})->AddComponent<engine::InputField>();
        // The handler is given the field itself, unlike the buttons, which pass a number. The
        // typed text is not handed on.
        field->onEndEdit.AddPersistentListener<Orbisk::UI::UIMono>(
            screen, std::function<void(Orbisk::UI::UIMono*, const std::string&)>(
                        [field](Orbisk::UI::UIMono* s, const std::string&) { s->OnInputFieldEnd(field); }));
        screen->m_If.push_back(field);
    }
    for (int i = 0; i < counts.go; ++i)
        screen->m_Go.push_back(Object::Create("Go" + std::to_string(i), root));
}

// Counts every load since SetUp, including scenes that have been left since. Loaded tells whether
// the scene is there now.
int LegacyTest::LoadCount(const std::string& olderName) const {
    int n = 0;
    for (const auto& l : loads)
        if (l == olderName) ++n;
    return n;
}

bool LegacyTest::Loaded(const std::string& olderName) const {
    return Legacy::LegacyScenes::IsLoaded(olderName);
}

int LegacyTest::EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : backend->EventNames())
        if (e == name) ++n;
    return n;
}

// Returns the placements in the order they were recorded, repeats included. The parameters are
// matched by name, so their order within an event does not matter.
std::vector<std::string> LegacyTest::AdPlacements(const std::string& action) const {
    std::vector<std::string> out;
    for (const auto& params : backend->Events("ad_rewarded")) {
        std::string placement, act;
        for (const auto& p : params) {
            // Values that are not strings are passed over. An event with the right action but no
            // placement still adds an empty string, so it shows up in a comparison.
            if (const auto* text = std::get_if<std::string>(&p.value)) {
                if (p.name == "placement") placement = *text;
                if (p.name == "action") act = *text;
            }
        }
        if (act == action) out.push_back(placement);
    }
    return out;
}

}  // namespace legacy_testing
