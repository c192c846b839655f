/*
 * Prepares the world in which the two popups are tested and builds their object trees in code.
 * SetUp parses the tables, loads the profile and registers one builder per popup scene. Loading a
 * scene runs its builder, which wires the popup's fields and leaves the result in shadow or
 * newSkin, so both stay empty until then. The shadow popup takes its input from static start
 * parameters, which therefore have to be set before its scene is loaded.
 */
#include "shop_fixture.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"

namespace shop_test {

using engine::Object;
using engine::RectTransform;

namespace {

using testing_support::ScreenWorld;

Object* Node(const std::string& name, engine::Transform* parent = nullptr) {
    return ScreenWorld::Node(name, parent);
}

// Reads the whole file into a string. A file that cannot be opened gives an empty string and no
// error here.
std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Creates the popup with every part directly under one root, apart from the gauge's fill and
// percent text, which sit under the gauge and so are shown and hidden with it.
SkinUnlock_v2* BuildShadowPopup() {
    Object* root = Node("SkinUnlock");
    auto* p = root->AddComponent<SkinUnlock_v2>();
    p->IMG_Icon = Node("Icon", root->transform())->AddComponent<engine::Image>();
    p->IMG_IconBlack = Node("IconBlack", root->transform())->AddComponent<engine::Image>();
    p->IMG_IconBlack->type = engine::Image::Type::Filled;
    p->TMP_Title = Node("Title", root->transform())->AddComponent<engine::Text>();
    p->OBJ_HighLight = Node("HighLight", root->transform());
    p->OBJ_FindFx = Node("FindFx", root->transform());
    p->OBJ_Gauge = Node("Gauge", root->transform());
    p->IMG_Gauge = Node("Fill", p->OBJ_Gauge->transform())->AddComponent<engine::Image>();
    p->IMG_Gauge->type = engine::Image::Type::Filled;
    p->TMP_GaugePercent = Node("Percent", p->OBJ_Gauge->transform())->AddComponent<engine::Text>();
    // Makes a button with a label below it. The button is returned and the label goes into the
    // reference passed in, so one call wires both fields of a pair.
    auto button = [&](const std::string& name, engine::Ref<engine::Text>& caption) {
        Object* o = Node(name, root->transform());
        caption = Node("Label", o->transform())->AddComponent<engine::Text>();
        return o->AddComponent<engine::Button>();
    };
    p->BTN_Next = button("BTN_Next", p->TMP_Next);
    p->BTN_Get = button("BTN_Get", p->TMP_Get);
    p->BTN_LostIt = button("BTN_LostIt", p->TMP_LostIt);
    p->audioSource = root->AddComponent<engine::AudioSource>();
    return p;
}

NewSkin_v2* BuildNewSkinPopup() {
    Object* root = Node("NewSkin");
    auto* p = root->AddComponent<NewSkin_v2>();
    p->_sceneAnimation = root->AddComponent<engine::ClipPlayer>();
    p->_sceneAnimation->playAutomatically = false;
    p->_aniNameShow = "NewSkin_Show";
    p->_aniNameHide = "NewSkin_Hide";
    // The clips take their names from the two fields set just above, so the popup finds them when
    // it plays by those names. Each lasts 0.2 s, which keeps showing and hiding short in the
    // tests.
    for (const std::string& name : {p->_aniNameShow, p->_aniNameHide}) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 0, 0.2f, 1));
        p->_sceneAnimation->AddClip(clip);
    }
    // The turntable stands outside the popup's UI root. The pen hangs below it with its body and
    // accessory, so turning this one transform turns them all.
    Object* turntable = Object::Create("Turntable");
    turntable->transform()->SetPosition({0, -300, 0});
    p->_penRotationTf = turntable->transform();
    Object* pen = Object::CreateWith<RectTransform>("DummyPen", turntable->transform());
    auto* dummy = pen->AddComponent<Script::DummyPen>();
    Object* body = Object::Create("Body", pen->transform());
    auto* quad = body->AddComponent<engine::QuadRenderer>();
    // The quad gets a material of its own; the tests read its main texture to tell which skin the
    // pen wears.
    quad->SetSharedMaterial(std::make_shared<engine::Material>());
    dummy->bodyRenderer = quad;
    dummy->accessaryParent = Object::Create("Accessory", pen->transform())->transform();
    p->_dummyPen = dummy;
    p->OBJ_ThemeFrame = Node("ThemeFrame", root->transform());
    p->IMG_ThemeFrame = Node("Frame", p->OBJ_ThemeFrame->transform())->AddComponent<engine::Image>();
    p->TMP_Title = Node("Title", root->transform())->AddComponent<engine::Text>();
    Object* close = Node("BTN_Close", root->transform());
    p->BTN_Close = close->AddComponent<engine::Button>();
    p->TMP_Close = Node("Label", close->transform())->AddComponent<engine::Text>();
    return p;
}

void ShopTest::SetUp() {
    AdsWorld::SetUp();
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(ReadTable("Skin_1.json"));
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(ReadTable("Locale_1.json"));
    // Even without extra values this call is needed, as it puts the two resource paths in place.
    SetRemote({});
    LoadProfile();
    InstallRecordingAnalytics();
    engine::SceneManager::Register(SkinUnlock_v2::SCENE_NAME, -1,
                                   [this](engine::Scene&) { shadow = BuildShadowPopup(); });
    engine::SceneManager::Register(NewSkin_v2::SCENE_NAME, -1,
                                   [this](engine::Scene&) { newSkin = BuildNewSkinPopup(); });
    InstallScriptedAds("rv-unit");
}

// Starts from the two default paths on each call, so values given to an earlier call are not
// carried into the new table. A value with the name of a default replaces it.
void ShopTest::SetRemote(const std::vector<std::pair<std::string, std::string>>& values) {
    std::map<std::string, std::string> rows{{"RESOURCE_PATH_SKIN_THUMBNAIL", "Skin/Thumbnail"},
                                            {"RESOURCE_PATH_SKIN_RESOURCE", "Skin/Resource"}};
    for (const auto& [k, v] : values) rows[k] = v;
    std::string json = R"([{"key":"key"})";
    // Appends one object per name, such as {"key":"A","value":"5"}. Names and values go in
    // unescaped, so they must not hold quotes or backslashes.
    for (const auto& [k, v] : rows) json += R"(,{"key":")" + k + R"(","value":")" + v + R"("})";
    json += "]";
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(json);
}

// Returns the live popup, or null if there is none after the two steps.
SkinUnlock_v2* ShopTest::OpenShadowPopup(int skinId, int oldCount, int curCount, int maxCount) {
    SkinUnlock_v2::StartParam::NewSkin = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(skinId);
    SkinUnlock_v2::StartParam::OldSkinCount = oldCount;
    SkinUnlock_v2::StartParam::CurSkinCount = curCount;
    SkinUnlock_v2::StartParam::MaxSkinCount = maxCount;
    // Counts the calls, so a test can check that closing is reported and how often.
    SkinUnlock_v2::StartParam::OnClose = [this] { ++closes; };
    engine::SceneManager::LoadScene(SkinUnlock_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
    Step(2);  // loaded at the end of the first frame, started on the next
    return shadow.get();
}

// False both for a scene that cannot be found and for one that is known but not loaded yet.
bool ShopTest::Loaded(const char* scene) const {
    engine::Scene* s = engine::SceneManager::GetSceneByName(scene);
    return s && s->isLoaded();
}

}  // namespace shop_test
