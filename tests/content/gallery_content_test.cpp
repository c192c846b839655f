// The authored gallery and item popups as the game shows them: the gallery on its world canvas
// under a camera that looks up at it (taps and swipes reach its photos and pages through that
// camera, the diaries rise above the dimmed screen while a chapter opens), and the two popup
// scenes built from their pictures with the item's icon, the preview pen and the frame.
#include "content/gallery_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/content.h"
#include "content/overlay_layer_view.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "screens/shop/new_skin_v2.h"
#include "screens/shop/skin_unlock_v2.h"
#include "support/headless_world.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Returns the table's text unchanged, or an empty string if the file cannot be opened.
std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GalleryContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Set before a camera is built, because BuildGallery derives the camera's size from the
        // aspect of this screen.
        engine::Screen::SetResolution(540, 960);
        engine::UIModule::Install();
        // The diary test below compares against this number 12.
        engine::Layers::SetName(12, "OverlayUI");
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(ReadTable("Skin_1.json"));
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(ReadTable("Locale_1.json"));
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(ReadTable("RemoteConfig_1.json"));
        Orbisk::Core::User::Init();
        Script::Cache::AppCache::LoadFromFile();
        content::RegisterAll();
    }

    // The gallery of `chapters` chapters of 8 levels (and a special one) under a camera 8 world
    // units wide looking up at it, as the game scene places them.
    void BuildGallery(int chapters, int clears) {
        // Levels get the key chapter * 100 + level: 101 to 108 for the first chapter, with 109 for
        // its special level. The fixture holds on to the settings because the gallery's start
        // routine is given only a plain pointer to them.
        settings = std::make_shared<Script::GameSettings>();
        for (int c = 1; c <= chapters; ++c) {
            auto chapter = std::make_shared<Script::ChapterSettings>();
            chapter->levelList.emplace();
            for (int l = 1; l <= 8; ++l) {
                auto level = std::make_shared<Script::LevelSettings>();
                level->key = c * 100 + l;
                chapter->levelList->push_back(level);
            }
            chapter->specialLevel = std::make_shared<Script::LevelSettings>();
            chapter->specialLevel->key = c * 100 + 9;
            chapter->specialLevel->isSpecial = true;
            settings->chapterList.push_back(chapter);
        }
        // All three lists share the same chapter objects, so it makes no difference to the gallery
        // which list is used.
        settings->chapterList_B = settings->chapterList_C = settings->chapterList;
        Script::LevelDatas::BuildDataFrom(settings.get());
        // Clears levels in order, eight to a chapter. With clears = 12 the last i is 11, which
        // gives chapter 2, level 4. Special levels are not cleared.
        for (int i = 0; i < clears; ++i)
            Script::Helper::LevelHelper::AddClear(1 + i / 8, 1 + i % 8, 2.5, true);

        Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Object* root = Object::Create("GalleryRoot");
        root->transform()->SetPosition({0, 30, 0});
        root->transform()->SetEulerAngles({-90, 0, 0});
        Object* camObject = Object::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform()->SetPosition({0, 20, -0.4f});
        camObject->transform()->SetEulerAngles({-90, 0, 0});
        camera = camObject->AddComponent<engine::Camera>();
        // The orthographic size is half the height of the view. Here the aspect is 540 / 960 =
        // 0.5625, so the size is about 7.11, and half the width is 7.11 * 0.5625 = 4.
        camera->orthographicSize = 4.0f / camera->aspect();
        parts = content::BuildGallery(root->transform(), camera, settings);
        auto handle =
            parts.gallery->StartRoutine(parts.gallery->CoroutineInitialize(1080, settings.get(), 0));
        // Runs the gallery's start routine to its end, within 60 steps, before a test touches it.
        for (int i = 0; i < 60 && handle.IsRunning(); ++i) Step();
        Step();
        // Records each started level as a chapter and level pair for the tests to read.
        parts.gallery->RegiestOnEvent([this](int c, int l) { taps.emplace_back(c, l); });
    }

    Vector2 OnScreen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Gives the place of a photo in the chapter the gallery is turned to at that moment, so the
    // same level number gives another photo after a page turn.
    Vector2 PhotoOnScreen(int level) const {
        engine::Vector3 at;
        parts.gallery->GetPhotoWorldPosition_FromTargetChapter(level, at);
        return OnScreen(at);
    }
    // Feeds the scripted input to the engine until it is used up, at most 300 steps. The 40 steps
    // after it let movements it started, such as a page turn, come to rest.
    void Play(std::shared_ptr<engine::ScriptedInput> input) {
        engine::Input::AddSource(input);
        for (int i = 0; i < 300 && !input->Finished(); ++i) Step();
        Step(40);
        engine::Input::RemoveSource(input);
    }

    std::shared_ptr<Script::GameSettings> settings;
    engine::Camera* camera = nullptr;
    content::GalleryParts parts;
    std::vector<std::pair<int, int>> taps;
};

TEST_F(GalleryContentTest, PhotosLieOnScreenAndATapThroughTheCameraStartsTheirLevel) {
    Script::Helper::ETCHelper::PlayFlow = 2;
    BuildGallery(3, 3);
    // Level 9 is the special level, so its photo has to be on screen too.
    for (int level = 1; level <= 9; ++level) {
        const Vector2 p = PhotoOnScreen(level);
        EXPECT_GT(p.x, 0) << level;
        EXPECT_LT(p.x, 540) << level;
        EXPECT_GT(p.y, 0) << level;
        EXPECT_LT(p.y, 960) << level;
    }
    // The first row is above the last one on screen.
    EXPECT_GT(PhotoOnScreen(1).y, PhotoOnScreen(7).y);
    EXPECT_LT(PhotoOnScreen(1).x, PhotoOnScreen(3).x);

    auto tap = std::make_shared<engine::ScriptedInput>();
    tap->Tap(0, PhotoOnScreen(5));
    Play(tap);
    // Must hold before taps[0] is read. It also shows that one tap starts one level, not several.
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(1, 5));
    EXPECT_EQ(parts.gallery->chapterLabel->text(), "<size=150>#1</size>");
}

TEST_F(GalleryContentTest, ASwipeAcrossTheScreenTurnsToTheNextPage) {
    Script::Helper::ETCHelper::PlayFlow = 2;
    // Twelve clears finish the ordinary levels of chapter 1 and half of those in chapter 2.
    BuildGallery(3, 12);
    auto swipe = std::make_shared<engine::ScriptedInput>();
    // A drag of 350 pixels to the left, on a screen 540 wide.
    swipe->Drag(0, {470, 400}, {120, 400}, 8);
    Play(swipe);
    // The index counts from 0, so 1 is the second chapter. The swipe starts on the page of photos,
    // yet must not count as a tap on one.
    EXPECT_EQ(parts.gallery->targetChapterIndex, 1);
    EXPECT_TRUE(taps.empty());
    // The page has glided into place: its middle photo is at the screen's middle.
    EXPECT_NEAR(PhotoOnScreen(5).x, 270, 2);
}

TEST_F(GalleryContentTest, ADiaryRisesAboveTheScreenWhileItsChapterOpens) {
    Script::Helper::ETCHelper::PlayFlow = 2;
    // Five clears leave chapter 1 unfinished, so chapter 2 is still locked.
    BuildGallery(2, 5);
    ASSERT_TRUE(parts.gallery->IsLockChapter(2));
    // Looks below the gallery first, inactive objects included, and then among the root objects of
    // the scene, as the view may be in either place.
    auto* view = parts.gallery->gameObject()->GetComponentInChildren<content::OverlayLayerView>(true);
    if (!view)
        for (Object* o : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* v = o->GetComponent<content::OverlayLayerView>()) view = v;
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Showing());

    bool opened = false;
    auto handle =
        parts.gallery->StartRoutine(parts.gallery->CoroutineUnlockChapter(2, [&](bool r) { opened = r; }));
    // Looked at while the routine is still running: the view shows only during the opening, with
    // the diary of chapter 2, at index 1, moved to the overlay layer.
    Step(2);
    EXPECT_TRUE(view->Showing());
    EXPECT_EQ(parts.diaryGroups[1]->layer, 12);
    for (int i = 0; i < 600 && handle.IsRunning(); ++i) Step();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(parts.gallery->IsLockChapter(2));
    // The director puts the diaries back on their own layer afterwards.
    for (Object* d : parts.diaryGroups) d->layer = 0;
    // The view reacts to the change of layer in a step, not at the moment the layer is set.
    Step();
    EXPECT_FALSE(view->Showing());
}

// Uses the same world and tables, but the popups need no gallery, so BuildGallery is not called.
class ItemPopupsTest : public GalleryContentTest {};

TEST_F(ItemPopupsTest, TheShadowPopupShowsTheItemsIconAndFillsItsGauge) {
    // The popup's input is static, so it has to be filled in before the scene is loaded.
    SkinUnlock_v2::StartParam::NewSkin = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(10);
    SkinUnlock_v2::StartParam::OldSkinCount = 4;
    // 8 of 10 is the 80% expected on the gauge below.
    SkinUnlock_v2::StartParam::CurSkinCount = 8;
    SkinUnlock_v2::StartParam::MaxSkinCount = 10;
    int closes = 0;
    SkinUnlock_v2::StartParam::OnClose = [&] { ++closes; };
    engine::SceneManager::LoadScene(SkinUnlock_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
    Step(2);
    SkinUnlock_v2* popup = nullptr;
    for (Object* o : engine::SceneManager::GetSceneByName(SkinUnlock_v2::SCENE_NAME)->GetRootGameObjects())
        if (!popup) popup = o->GetComponentInChildren<SkinUnlock_v2>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->IMG_Icon->sprite, nullptr);
    EXPECT_EQ(popup->IMG_Icon->sprite->texture()->name.find("icon_skin_galaxy") != std::string::npos, true);
    EXPECT_EQ(popup->TMP_Title->text(), "Unlocking Pen Skin");
    EXPECT_EQ(popup->TMP_LostIt->text(), "Lose it");
    // The button appears late in the popup's animation, so waiting for it lets the gauge reach its
    // final value. The limit of 240 steps keeps a popup that never gets there from hanging the
    // test.
    for (int i = 0; i < 240 && !popup->BTN_Next->gameObject()->activeInHierarchy(); ++i) Step();
    EXPECT_EQ(popup->TMP_GaugePercent->text(), "80%");
    popup->BTN_Next->Press();
    EXPECT_EQ(closes, 1);
}

TEST_F(ItemPopupsTest, TheNewItemPopupTurnsThePenWearingTheSkinAndDrawsIt) {
    NewSkin_v2::StartParam::NewSkin = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(12);
    NewSkin_v2::StartParam::OnClose = [] {};
    engine::SceneManager::LoadScene(NewSkin_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
    // Gives the popup time to build its pen and its camera time to draw it.
    Step(20);
    NewSkin_v2* popup = nullptr;
    for (Object* o : engine::SceneManager::GetSceneByName(NewSkin_v2::SCENE_NAME)->GetRootGameObjects())
        if (!popup) popup = o->GetComponentInChildren<NewSkin_v2>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->_dummyPen);
    EXPECT_EQ(popup->_dummyPen->gameObject()->layer, engine::Layers::NameToLayer("UI"));
    // The item is a pen skin, so the frame for themes stays hidden.
    EXPECT_FALSE(popup->OBJ_ThemeFrame->activeSelf());
    EXPECT_EQ(popup->TMP_Title->text(), "New Pen Skin!");
    // The popup's camera draws the pen into the picture in its middle.
    auto* shown = popup->gameObject()->GetComponentInChildren<engine::RawImage>(true);
    ASSERT_NE(shown, nullptr);
    // The cast gives null for an ordinary picture, so the next check proves that the image shows
    // what a camera draws.
    auto* tex = dynamic_cast<engine::RenderTexture*>(shown->texture());
    ASSERT_NE(tex, nullptr);
    // Samples a strip 80 pixels wide down the middle, every 4th column and every 8th row, and
    // counts the points that are more than half opaque. A row has 20 samples, so a count above 20
    // means that the drawing spans at least two sampled rows.
    int drawn = 0;
    for (int y = 0; y < tex->height(); y += 8)
        for (int x = tex->width() / 2 - 40; x < tex->width() / 2 + 40; x += 4)
            drawn += tex->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(drawn, 20);
}

}  // namespace
