// The shop scene as shipped: every element wired and drawn at both phone sizes with the real skin
// table, taps through the real input while the loading overlay is up, and the older screens' scene
// of the same name kept apart from it. With DRAWGAME_SHOP_SHOTS set to a folder, the frames are
// also written there as PNG for a look.
#include "content/shop_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/content.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "framework/ads/ad_manager.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/locale.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/inventory_helper.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/skin_shop.h"
#include "screens/shop/skin_shop_v2.h"
#include "support/frame_shots.h"
#include "support/headless_world.h"
#include "tests/screens/ads_world.h"

namespace {

using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::EShopType;

// Reads a whole table file into a string. A file that can't be opened gives an empty string rather
// than an error, so a wrong name shows up only later, in the parse or in the tests.
std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a world close to the running game: real tables, a profile with some skins, scripted ads
// and the registered content. Tests open the shop with Open, act on it by direct presses or by
// taps through the input layer, and read the result from the shop's fields, the profile and
// closeEvents.
class ShopSceneTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::UIModule::Install();
        engine::RenderModule::Install();
        engine::Input::Install();
        DataBase::Parse<Orbisk::Statics::RemoteConfig>(ReadTable("RemoteConfig_1.json"));
        DataBase::Parse<Orbisk::Statics::Skin>(ReadTable("Skin_1.json"));
        DataBase::Parse<Orbisk::Statics::Locale>(ReadTable("Locale_1.json"));
        User::Init();
        Script::Cache::AppCache::LoadFromFile();
        Script::GlobalEvent::Initialize();
        // Plays the game's part when the shop asks to be closed: it counts the request and unloads
        // the scene. The handler holds the fixture's address, so the event must not be raised once
        // the fixture is gone.
        Script::GlobalEvent::Regist(Script::GlobalEventType::CLOSE_SKIN_SHOP,
                                    Script::GlobalEventHandler([this](Script::IGlobalEventData*) {
                                        ++closeEvents;
                                        engine::SceneManager::UnloadScene(SkinShop_v2::SCENE_NAME);
                                    }));
        Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>());
        Orbisk::Ads::AdManager::Init();
        auto held = std::make_unique<testing_support::ScriptedAds>();
        // The plain pointer is taken before the move, because the ad manager owns the adapter
        // afterwards. It is valid only as long as the manager keeps that adapter.
        ads = held.get();
        Orbisk::Ads::AdManager::singleton()->SetAdapter(std::move(held));
        content::RegisterAll();
        // The starter pack, and an accessory owned and worn, so every slot shows something.
        Script::UserDataUtil::InitStarterPack();
        User::SetSkinUnlocked(21);
        Script::Helper::InventoryHelper::EquipPenAcc(21, true);
        // A small scene in place of the game, with one named object. Finding "LiveGame" later
        // tells whether this scene is still loaded.
        engine::SceneManager::Register("Game", 1, [](engine::Scene&) { engine::Object::Create("LiveGame"); });
    }
    // The build setting and the scene registrations are reached through static calls, so they
    // would outlast the fixture and leak into the next test if they were not cleared here.
    void TearDown() override {
        Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
        HeadlessWorld::TearDown();
        engine::SceneManager::Reset();
    }

    // Opens the shop of the given kind over whatever is loaded. The kind travels in a static start
    // parameter, so it must be set before the load. Thirty frames then let the scene start and
    // settle; the result is null if no shop came up.
    SkinShop_v2* Open(EShopType type) {
        SkinShop_v2::StartParam::ShopType = type;
        engine::SceneManager::LoadScene(SkinShop_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
        Step(30);
        return engine::Object::FindObjectOfType<SkinShop_v2>(true);
    }
    // Middle of an element, from two opposite corners: (100, 200) and (300, 260) give (200, 230).
    // The cast is unchecked, so the component must sit on a RectTransform, and the result is a tap
    // point only while world units equal screen pixels.
    static engine::Vector2 Centre(const engine::Component* c) {
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform*>(c->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Lies wholly on the screen.
    static bool OnScreen(const engine::Component* c) {
        // Compares the lower left and upper right corners, which is enough for an element that
        // isn't rotated. Touching an edge counts as inside: at a width of 540 a right side at 540
        // passes and one at 541 fails.
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform*>(c->transform())->GetWorldCorners(corners);
        const auto w = static_cast<float>(engine::Screen::width()),
                   h = static_cast<float>(engine::Screen::height());
        return corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= w && corners[2].y <= h;
    }
    // A finger's tap at a screen point (pixels from the bottom left), through the input layer.
    void TapAt(engine::Vector2 p) {
        // Press and release go into separate frames, so the interface sees the finger down before
        // it sees it lifted. The two frames after the release leave time for the click to take
        // effect.
        engine::Input::Queue(engine::InputEvent::TouchDown(0, p));
        Step();
        engine::Input::Queue(engine::InputEvent::TouchUp(0, p));
        Step(2);
    }
    static size_t Colours() { return testing_support::FrameColours(); }
    static void Shot(const std::string& name) { testing_support::SaveFrameShot("DRAWGAME_SHOP_SHOTS", name); }

    testing_support::ScriptedAds* ads = nullptr;
    // Number of close requests that arrived, whether or not a scene was there to unload.
    int closeEvents = 0;
};

TEST_F(ShopSceneTest, BothShopsAreWiredAndDrawnWithinTheScreenAtBothSizes) {
    using Orbisk::Statics::ExtensionMethod;
    User::SetCoin(1250);
    User::IncreaseSkinCnt(6, 1);
    User::SetSkinFound(10);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        // Set before the shop opens, so the layout is built at this size rather than adapted to it
        // later.
        engine::Screen::SetResolution(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        struct Case {
            EShopType type;
            std::string shot;
            std::vector<std::string> tabs;
        };
        // The tabs are given as locale keys, not as the text shown, so the test holds for
        // whichever language is active.
        const Case cases[] = {
            {EShopType::PEN, "pen_shop", {"UI_SHOP_TAP_PEN_SKIN", "UI_SHOP_TAP_PEN_ACC"}},
            {EShopType::THEME, "frame_shop", {"UI_SHOP_TAP_THEME_FRAME"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shot + " " + size);
            SkinShop_v2* shop = Open(c.type);
            ASSERT_NE(shop, nullptr);
            // Each reference becomes a bool first, which lets one loop check fields of different
            // types.
            for (bool wired : {bool(shop->BTN_GetMoreCoin), bool(shop->TXT_GetMoreCoin_Get),
                               bool(shop->TXT_GetMoreCoin_Amount), bool(shop->_rotationPivot_Parent),
                               bool(shop->_rotationPivot_Pen), bool(shop->_dummyPen), bool(shop->_themeFrame),
                               bool(shop->IMG_ThemeFrame), bool(shop->BTN_Close), bool(shop->_coinHud),
                               bool(shop->_center), bool(shop->_adsLoadingGo), bool(shop->audioSource)})
                EXPECT_TRUE(wired);
            EXPECT_EQ(shop->TXT_GetMoreCoin_Amount->text(), "100");
            // One named tab per kind, each on screen; the first tab's cells on screen with icons.
            ASSERT_GE(shop->_tapButtons.size(), c.tabs.size());
            for (size_t t = 0; t < c.tabs.size(); ++t) {
                const std::string name = ExtensionMethod::Locale(c.tabs[t]);
                // Getting the key itself back counts as a failed lookup. Without this check, a tab
                // that shows its raw key would pass the comparison below.
                EXPECT_NE(name, c.tabs[t]);
                EXPECT_EQ(shop->_tapButtons[t]->TXT_TapName_On->text(), name);
                EXPECT_TRUE(OnScreen(shop->_tapButtons[t].get()));
            }
            int cells = 0;
            for (const auto& page : shop->_tapContents[0]->_pages)
                for (const auto& cell : page->_items) {
                    // Cells that are switched off, themselves or through a parent, are neither
                    // counted nor checked.
                    if (!cell->gameObject()->activeInHierarchy()) continue;
                    ++cells;
                    EXPECT_NE(cell->IMG_Icon->sprite, nullptr) << cell->Skin()->id;
                    // Only the first page has to lie on the screen; cells of further pages need an
                    // icon but may be outside the view.
                    if (page.get() == shop->_tapContents[0]->_pages[0].get()) {
                        EXPECT_TRUE(OnScreen(cell.get()));
                    }
                }
            // Without this, a shop with no active cells would pass, as the loop above would have
            // checked nothing.
            EXPECT_GT(cells, 0);
            for (const engine::Component* b :
                 {static_cast<const engine::Component*>(shop->BTN_Close.get()),
                  static_cast<const engine::Component*>(shop->BTN_GetMoreCoin.get()),
                  static_cast<const engine::Component*>(shop->_coinHud.get())})
                EXPECT_TRUE(OnScreen(b)) << b->gameObject()->name;
            // The two shops share one scene, so the kind decides which display is on: the pen
            // stand or the theme frame.
            if (c.type == EShopType::PEN) {
                EXPECT_TRUE(shop->_rotationPivot_Parent->gameObject()->activeInHierarchy());
                EXPECT_FALSE(shop->_themeFrame->activeInHierarchy());
            } else {
                EXPECT_TRUE(shop->_themeFrame->activeInHierarchy());
                EXPECT_NE(shop->IMG_ThemeFrame->sprite, nullptr);
            }
            // An empty or nearly plain frame has few colours, so this catches a shop that is wired
            // but not drawn.
            EXPECT_GT(Colours(), 40u);
            Shot(c.shot + "_" + size);
            // The press raises the close event, whose handler unloads the scene. The shop must be
            // gone before the next pass, or Open could find the old one.
            shop->BTN_Close->Press();
            Step(2);
            EXPECT_EQ(engine::Object::FindObjectOfType<SkinShop_v2>(true), nullptr);
        }
    }
    // Two sizes times two shops, with one close each.
    EXPECT_EQ(closeEvents, 4);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST_F(ShopSceneTest, WhileAnAdLoadsTheOverlayTakesEveryTapAndAWatchedAdStillPays) {
    engine::Screen::SetResolution(540, 960);
    User::SetCoin(40);
    User::Save();
    SkinShop_v2* shop = Open(EShopType::PEN);
    ASSERT_NE(shop, nullptr);
    // The tap goes through the input layer, unlike Press elsewhere, so the overlay can really
    // stand in its way.
    TapAt(Centre(shop->BTN_GetMoreCoin.get()));
    ASSERT_TRUE(ads->pending) << "the more-coins button takes a real tap";
    ASSERT_TRUE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());

    // Close and the second tab lie under the overlay: nothing reaches them.
    TapAt(Centre(shop->BTN_Close.get()));
    // The shop has opened on tab 0; had this tap come through, the index below would be 1.
    TapAt(Centre(shop->_tapButtons[1].get()));
    EXPECT_EQ(closeEvents, 0);
    EXPECT_EQ(shop->_currentTapIndex, 0);

    // The callback is moved into a local before the call, so it stays alive even if answering sets
    // a new pending request.
    auto answer = std::move(ads->pending);
    answer(Orbisk::Ads::Code::REWARED);
    Step(30);  // the overlay fades out
    EXPECT_FALSE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());
    // The 40 coins from the start plus the 100 that the button offers.
    EXPECT_EQ(User::Coin(), 140);
    // The same two taps as before now work, which shows that the overlay stopped them earlier and
    // not a missed position.
    TapAt(Centre(shop->_tapButtons[1].get()));
    EXPECT_EQ(shop->_currentTapIndex, 1);
    TapAt(Centre(shop->BTN_Close.get()));
    EXPECT_EQ(closeEvents, 1);
}

TEST_F(ShopSceneTest, TheOlderScreensShopNeverReplacesTheGameOrTheLiveShop) {
    engine::Screen::SetResolution(540, 960);
    engine::SceneManager::LoadScene("Game");
    Step();
    ASSERT_NE(Open(EShopType::PEN), nullptr);
    Legacy::SkinShop::shop = Legacy::SkinShop::ESHOP::SKIN;
    // Single mode would normally replace the loaded scenes. The older screens' loader must keep
    // the game and the live shop in spite of it, although both shops use the same scene name.
    Legacy::LegacyScenes::LoadScene(Legacy::LegacyScenes::SKIN_SHOP, engine::LoadSceneMode::Single);
    Step(5);
    EXPECT_NE(engine::Object::FindObjectOfType<Legacy::SkinShop>(true), nullptr);
    EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<SkinShop_v2>(true), nullptr);
    // Must remove the older screens only; the game and the live shop are looked up again
    // afterwards.
    Legacy::LegacyScenes::UnloadAll();
    Step(2);
    EXPECT_NE(engine::Object::Find("LiveGame"), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<SkinShop_v2>(true), nullptr);
}

}  // namespace
