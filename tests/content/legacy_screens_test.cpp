// The older screens' scenes: every element wired, drawn at both phone sizes, and the way between
// them (title, shop, chests, result) played through their buttons. With DRAWGAME_LEGACY_SHOTS set
// to a folder, the frames are also written there as PNG for a look.
#include "content/legacy_screens.h"

#include <gtest/gtest.h>

#include "content/app_scenes.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"
#include "framework/ads/ad_test_ui.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/skin.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/legacy_screens_menu.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/result_view.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/skin_unlock.h"
#include "screens/legacy/title_view.h"
#include "screens/legacy/treasure_box.h"
#include "support/frame_shots.h"
#include "support/headless_world.h"

namespace {

using Legacy::LegacyScenes;
using Orbisk::Core::User;

// Gives each test fresh tables, user and screen statics, with the older screens registered beside
// a one-object live scene.
class LegacyScreensTest : public testing_support::HeadlessWorld {
  protected:
    // The screens keep their choices in statics that outlive a scene, so they are reset here,
    // before a test opens its first screen.
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::UIModule::Install();
        engine::RenderModule::Install();
        Orbisk::Statics::DataBase::Reset();
        User::Reset();
        User::Init();
        Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>());
        Legacy::SkinShop::ResetForTests();
        Legacy::SkinUnlock::ResetForTests();
        Legacy::NewSkin::ResetForTests();
        Legacy::TitleView::ResetForTests();
        Legacy::ResultView::ResetForTests();
        // LiveGame is the marker of the live scene: as long as Find returns it, no older screen
        // has replaced that scene.
        engine::SceneManager::Register("Game", 1, [](engine::Scene&) { engine::Object::Create("LiveGame"); });
        content::RegisterLegacyScreens();
    }
    // Clears statics again so that nothing leaks into tests of other fixtures; passing null drops
    // the BuildSetting made in SetUp.
    void TearDown() override {
        Legacy::SkinShop::ResetForTests();
        Legacy::NewSkin::ResetForTests();
        Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
        User::Reset();
        HeadlessWorld::TearDown();
        engine::SceneManager::Reset();
    }
    // Seven CUTE skins (one spills onto the second page), four COOL swords and a COOL skin.
    static void SetSkins() {
        // Row 0 has neither shop nor tap, so it must not show up in the item counts the tests
        // expect. The loops append rows such as id 1, key C1, shop SKIN, tap CUTE.
        std::string rows = R"([{"id":0,"key":"","shop":"","tap":""})";
        for (int i = 1; i <= 7; ++i)
            rows += R"(,{"id":)" + std::to_string(i) + R"(,"key":"C)" + std::to_string(i) +
                    R"(","shop":"SKIN","tap":"CUTE"})";
        for (int i = 11; i <= 14; ++i)
            rows += R"(,{"id":)" + std::to_string(i) + R"(,"key":"W)" + std::to_string(i) +
                    R"(","shop":"SWORD","tap":"COOL"})";
        // COOL like the swords but sold in the other shop: the sword shop must still list 4 COOL
        // items, not 5. The skin unlock case also shows this id.
        rows += R"(,{"id":21,"key":"K21","shop":"SKIN","tap":"COOL"}])";
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(rows);
    }
    // Takes the older scene name. Single mode swaps the older screen but leaves the live scene
    // loaded. The 40 frames let the screen settle before it is checked or captured.
    void Open(const char* olderName) {
        LegacyScenes::LoadScene(olderName, engine::LoadSceneMode::Single);
        Step(40);
    }
    static size_t Colours() { return testing_support::FrameColours(); }
    static void Shot(const std::string& name) {
        testing_support::SaveFrameShot("DRAWGAME_LEGACY_SHOTS", name);
    }
    // Works for any screen or item type whose element enums end in Max. The lists are indexed by
    // those enums, so a wrong length would shift or lose elements just as a null slot would.
    template <class Screen>
    static void ExpectWired(const Screen* s) {
        // A fatal assertion returns from this helper only, which keeps the lists below from being
        // read through a null pointer.
        ASSERT_NE(s, nullptr);
        auto all = [](const auto& list, size_t n) {
            // Length comes first: a list with surplus entries fails too, and an enum with no
            // elements passes with an empty list.
            if (list.size() != n) return false;
            for (const auto& r : list)
                if (!r) return false;
            return true;
        };
        EXPECT_TRUE(all(s->m_Img, static_cast<size_t>(Screen::IMG::Max)));
        EXPECT_TRUE(all(s->m_Btn, static_cast<size_t>(Screen::BTN::Max)));
        EXPECT_TRUE(all(s->m_Txt, static_cast<size_t>(Screen::TXT::Max)));
        EXPECT_TRUE(all(s->m_Rt, static_cast<size_t>(Screen::RT::Max)));
        EXPECT_TRUE(all(s->m_If, static_cast<size_t>(Screen::IF::Max)));
        EXPECT_TRUE(all(s->m_Go, static_cast<size_t>(Screen::GO::Max)));
    }
    template <class T>
    static T* Find() {
        return engine::Object::FindObjectOfType<T>(true);
    }
};

TEST_F(LegacyScreensTest, EveryOlderSceneIsWiredAndDrawnAtBothSizes) {
    SetSkins();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        // Set before the scenes open, so that each one is laid out for this size from the start.
        engine::Screen::SetResolution(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // One screen to open: before sets the statics it reads on opening, check looks at the
        // result. The scene alone does not identify a case, as the shop appears twice with
        // different statics, so shot names it in traces and pictures.
        struct Case {
            const char* scene;
            std::string shot;
            std::function<void()> before, check;
        };
        const Case cases[] = {
            {LegacyScenes::GAME_SCENE,
             "title",
             {},
             [] {
                 ExpectWired(Find<Legacy::TitleView>());
                 ExpectWired(Find<Legacy::UserNameInput>());
             }},
            {LegacyScenes::SKIN_SHOP, "skin_shop",
             [] { Legacy::SkinShop::shop = Legacy::SkinShop::ESHOP::SKIN; },
             [] {
                 auto* shop = Find<Legacy::SkinShop>();
                 ExpectWired(shop);
                 // The shop's item and dots references are screens of their own with their own
                 // element lists, so they are checked separately.
                 ExpectWired(shop->_cuteItem.get());
                 ExpectWired(shop->_coolItem.get());
                 ExpectWired(shop->_cuteDots.get());
                 // Counts the CUTE rows of the SKIN shop over both pages, not just those visible
                 // on the first.
                 EXPECT_EQ(shop->_cuteItemList->size(), 7u);
             }},
            {LegacyScenes::SKIN_SHOP, "sword_shop",
             [] { Legacy::SkinShop::shop = Legacy::SkinShop::ESHOP::SWORD; },
             [] { EXPECT_EQ(Find<Legacy::SkinShop>()->_coolItemList->size(), 4u); }},
            {LegacyScenes::NEW_SKIN, "new_skin",
             [] { Legacy::NewSkin::from = Legacy::NewSkin::From::Result; },
             [] { ExpectWired(Find<Legacy::NewSkin>()); }},
            {LegacyScenes::SKIN_UNLOCK, "skin_unlock", [] { Legacy::SkinUnlock::SKIN_ID = 21; },
             [] { ExpectWired(Find<Legacy::SkinUnlock>()); }},
            {LegacyScenes::TREASURE_BOX, "treasure_box", [] { User::SetKey(3); },
             [] {
                 auto* box = Find<Legacy::TreasureBox>();
                 ExpectWired(box);
                 ExpectWired(box->_item.get());
                 // One child per chest; the button test walks the same nine children by index.
                 EXPECT_EQ(box->m_Rt[0]->childCount(), 9);
                 // The chests' amounts: enough for nine opens, each paying something.
                 EXPECT_GE(box->_coinRewardStack.size(), 9u);
                 // A zero amount would make a chest that opens and pays nothing.
                 for (int c : box->_coinRewardStack) EXPECT_GE(c, 1);
             }},
            {LegacyScenes::RESULT, "result", {}, [] { ExpectWired(Find<Legacy::ResultView>()); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shot + " " + size);
            // Title and result need no setup and leave this empty; calling an empty std::function
            // would throw.
            if (c.before) c.before();
            Open(c.scene);
            ASSERT_TRUE(LegacyScenes::IsLoaded(c.scene));
            c.check();
            // A blank or nearly blank frame has far fewer colours, so this catches a screen that
            // is wired but not drawn.
            EXPECT_GT(Colours(), 40u);
            Shot(c.shot + "_" + size);
        }
        // Closes the last screen so that the second size starts with no older scene left from the
        // first.
        LegacyScenes::UnloadAll();
        Step();
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

// Follows the buttons: the title's sword button swaps the title for the shop, and the shop's close
// button brings the title back. Then the chest screen is opened directly, and opening every chest
// leads to the result without a further press.
TEST_F(LegacyScreensTest, TitleToShopToChestsToResultThroughTheirButtons) {
    engine::Screen::SetResolution(540, 960);
    SetSkins();
    // Loaded first, because the last check needs a live scene that the older screens could have
    // replaced.
    engine::SceneManager::LoadScene("Game");
    Step();
    Open(LegacyScenes::GAME_SCENE);
    Find<Legacy::TitleView>()->m_Btn[static_cast<int>(Legacy::TitleView::BTN::SwordSkin)]->Press();
    Step(2);
    ASSERT_TRUE(LegacyScenes::IsLoaded(LegacyScenes::SKIN_SHOP));
    EXPECT_FALSE(LegacyScenes::IsLoaded(LegacyScenes::GAME_SCENE));
    Find<Legacy::SkinShop>()->m_Btn[static_cast<int>(Legacy::SkinShop::BTN::Close)]->Press();
    Step(2);
    EXPECT_TRUE(LegacyScenes::IsLoaded(LegacyScenes::GAME_SCENE));

    // One key for each of the nine chests pressed below.
    User::SetKey(9);
    Open(LegacyScenes::TREASURE_BOX);
    auto* box = Find<Legacy::TreasureBox>();
    // All nine are pressed within one frame, with no Step between them, so the screen has to cope
    // with overlapping openings.
    for (int i = 0; i < 9; ++i) {
        auto* chest = box->m_Rt[0]->GetChild(i)->gameObject()->GetComponent<Legacy::BoxItem>();
        chest->m_Btn[0]->Press();
    }
    // Long enough for the openings to play out and for the screen to move on to the result by
    // itself.
    Step(150);
    EXPECT_TRUE(LegacyScenes::IsLoaded(LegacyScenes::RESULT));
    EXPECT_FALSE(LegacyScenes::IsLoaded(LegacyScenes::TREASURE_BOX));
    EXPECT_GT(User::Coin(), 0);
    EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);  // the live scene was never replaced
}

TEST_F(LegacyScreensTest, DevelopmentMenuOpensEachScreenOverTheLiveScene) {
    engine::Screen::SetResolution(540, 960);
    engine::SceneManager::LoadScene("Game");
    // Additive, so the menu joins the live scene instead of replacing it.
    engine::SceneManager::LoadScene("LegacyScreens", engine::LoadSceneMode::Additive);
    Step();
    auto* menu = Find<Legacy::LegacyScreensMenu>();
    ASSERT_NE(menu, nullptr);
    menu->Toggle();
    EXPECT_TRUE(menu->_list->activeSelf());
    Step(2);
    Shot("menu_540x960");
    // Position is the menu's entry number, so the order must match the menu's own. The shop stands
    // twice because entries 1 and 2 both lead to it.
    const std::vector<std::string> opens = {LegacyScenes::GAME_SCENE,  LegacyScenes::SKIN_SHOP,
                                            LegacyScenes::SKIN_SHOP,   LegacyScenes::NEW_SKIN,
                                            LegacyScenes::SKIN_UNLOCK, LegacyScenes::TREASURE_BOX,
                                            LegacyScenes::RESULT};
    for (size_t i = 0; i < opens.size(); ++i) {
        SCOPED_TRACE(opens[i]);
        menu->Open(static_cast<int>(i));
        // Opening an entry folds the list away. The list is unfolded only once, before the loop,
        // so later entries also show that Open works while it is folded.
        EXPECT_FALSE(menu->_list->activeSelf());
        Step(3);
        EXPECT_TRUE(LegacyScenes::IsLoaded(opens[i]));
        EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
        EXPECT_NE(engine::SceneManager::GetSceneByName("LegacyScreens"), nullptr);
    }
    // Read after the loop, so that only the next entry's effect is measured. Entry 7, the first
    // past the screens, adds three keys; entry 8 closes whatever older screen is open.
    const int keys = User::Key();
    menu->Open(static_cast<int>(opens.size()));
    EXPECT_EQ(User::Key(), keys + 3);
    menu->Open(static_cast<int>(opens.size()) + 1);
    Step();
    for (const std::string& name : LegacyScenes::OlderNames()) EXPECT_FALSE(LegacyScenes::IsLoaded(name));
}

// The development route in: each development scene by name, over the live scene, with the menu
// added once; the ad test screen's button opens the menu and closes the panel.
TEST_F(LegacyScreensTest, DevelopmentScenesOpenByNameAndFromTheAdTestScreen) {
    engine::Screen::SetResolution(540, 960);
    engine::SceneManager::LoadScene("Game");
    Step();
    // Names must match exactly: empty, the live scene, a bare prefix, an unknown screen, a path
    // that climbs out and a wrong-case menu name are all refused.
    for (const char* bad : {"", "Game", "Legacy/", "Legacy/Nope", "Legacy/../Game", "legacyscreens"})
        EXPECT_FALSE(content::OpenDevelopmentScene(bad)) << bad;
    Step();
    // A refused name must not leave the menu behind either.
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LegacyScreens"), nullptr);

    for (const std::string& older : LegacyScenes::OlderNames()) {
        SCOPED_TRACE(older);
        // SceneName turns the older name into the scene name that the route accepts.
        ASSERT_TRUE(content::OpenDevelopmentScene(LegacyScenes::SceneName(older)));
        Step(3);
        EXPECT_TRUE(LegacyScenes::IsLoaded(older));
        EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
        // Walks all loaded scenes, because a lookup by name would not reveal a second copy of the
        // menu.
        int menus = 0;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            menus += engine::SceneManager::GetSceneAt(i)->name() == "LegacyScreens";
        EXPECT_EQ(menus, 1);
    }
    LegacyScenes::UnloadAll();
    // The menu has to be gone here, otherwise finding it after the button press would prove
    // nothing.
    engine::SceneManager::UnloadScene("LegacyScreens");
    Step();
    ASSERT_EQ(engine::SceneManager::GetSceneByName("LegacyScreens"), nullptr);

    content::RegisterAppScenes();
    Orbisk::Ads::AdTestUI::Create();
    Step();
    ASSERT_NE(Orbisk::Ads::AdTestUI::current(), nullptr);
    // Found by its object name, so renaming the button breaks this test.
    engine::Object* older = engine::Object::Find("Older Screens");
    ASSERT_NE(older, nullptr);
    older->GetComponent<engine::Button>()->Press();
    Step(2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("LegacyScreens"), nullptr);
    // The current panel reads null once closed; the press must both open the menu and close the
    // panel.
    EXPECT_EQ(Orbisk::Ads::AdTestUI::current(), nullptr);
    EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
}

}  // namespace
