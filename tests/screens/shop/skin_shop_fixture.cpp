/*
 * Builds the skin shop's scene out of plain objects and drives it from the tests. SetUp registers
 * BuildShop as the builder of the shop scene, then SetSkins parses the rows of a test and
 * registers pictures for them, and Open loads the scene and waits for the shop to start. From
 * there the tests act through click events and read the outcome from the shop's own fields, from
 * the fixture's counters or from the profile on disk. The order matters: the table and any profile
 * changes have to be in place before Open. The shop pointer is usable only between Open and
 * CloseAndUnload.
 */
#include "skin_shop_fixture.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "framework/ads/ads_helper.h"
#include "framework/profile/file_save_util.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/global_event.h"

namespace skin_shop_test {

using engine::Object;
using engine::RectTransform;
using engine::UIBuilder;
using Orbisk::Core::User;

namespace {

RectTransform* Rect(Object* o) {
    return UIBuilder::Rect(o);
}

// A rectangle anchored and pivoted at its parent's left middle.
Object* LeftNode(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    Object* o = UIBuilder::Node(name, parent, size);
    Rect(o)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(o)->SetPivot({0, 0.5f});
    return o;
}

engine::Image* ImageUnder(const std::string& name, engine::Transform* parent) {
    return UIBuilder::Stretch(name, parent)->AddComponent<engine::Image>();
}

engine::Text* TextUnder(const std::string& name, engine::Transform* parent) {
    return UIBuilder::Label(name, parent, "", 30, {200, 50}, {0, 0}, engine::Color::white());
}

// Cells stand in a grid of three columns and two rows around the page's middle. Index 4 gives
// column 4 % 3 = 1, so x is 0, and y is -150 because 4 is not below 3. A step of 300 with cells of
// 280 leaves gaps of 20. The formula knows two rows, so an index of 6 would land on top of cell 3;
// a larger kCapacity needs a new layout.
TapPageItem* BuildCell(engine::Transform* parent, int index) {
    Object* o =
        UIBuilder::Node("Cell" + std::to_string(index), parent, {280, 280},
                        {-300.0f + 300.0f * static_cast<float>(index % 3), index < 3 ? 150.0f : -150.0f});
    auto* cell = o->AddComponent<TapPageItem>();
    cell->IMG_BgLocked = ImageUnder("BgLocked", o->transform());
    cell->IMG_BgUnlocked = ImageUnder("BgUnlocked", o->transform());
    cell->IMG_BgLight = ImageUnder("BgLight", o->transform());
    cell->IMG_FxLight = ImageUnder("FxLight", o->transform());
    cell->IMG_SelectedFrame = ImageUnder("SelectedFrame", o->transform());
    cell->IMG_Icon = ImageUnder("Icon", o->transform());
    // The coin icon and both cost labels are children of their cost backgrounds, so switching a
    // background off hides its label too.
    cell->IMG_CoinCostBg = ImageUnder("CoinCostBg", o->transform());
    cell->IMG_CoinCostIcon = ImageUnder("CoinCostIcon", cell->IMG_CoinCostBg->transform());
    cell->TXT_CoinCost = TextUnder("CoinCost", cell->IMG_CoinCostBg->transform());
    cell->IMG_AdsCostBg = ImageUnder("AdsCostBg", o->transform());
    cell->TXT_AdsCost = TextUnder("AdsCost", cell->IMG_AdsCostBg->transform());
    cell->BTN_Self = o->AddComponent<engine::Button>();
    // A material for each cell, so a colour change on one does not show on its neighbours.
    cell->_matColor = std::make_shared<engine::Material>();
    return cell;
}

// Runs as the scene's builder, registered in SetUp. The shop component is added first and its
// references are assigned one by one below, so they are complete only when this function returns.
void BuildShop(engine::Scene&) {
    Object* canvas = UIBuilder::OverlayCanvas("ShopCanvas", 100);
    auto* shop = canvas->AddComponent<SkinShop_v2>();

    Object* tab = UIBuilder::Node(
        "TapButton", UIBuilder::Node("Tabs", canvas->transform(), {1000, 120})->transform(), {300, 120});
    auto* button = tab->AddComponent<TapButton>();
    button->BTN_Self = tab->AddComponent<engine::Button>();
    button->GO_Contents_On = UIBuilder::Stretch("On", tab->transform());
    button->GO_Contents_Off = UIBuilder::Stretch("Off", tab->transform());
    button->TXT_TapName_On = TextUnder("Name", button->GO_Contents_On->transform());
    button->TXT_TapName_Off = TextUnder("Name", button->GO_Contents_Off->transform());
    // One button and, further down, one content are enough here, although tests with two kinds of
    // item expect two of each: the shop has to provide the second pair itself.
    shop->_tapButtons = {button};

    Object* contents = UIBuilder::Node("Contents", canvas->transform(), {1000, 700}, {0, -300});
    Object* contentObject = UIBuilder::Stretch("TapContent", contents->transform());
    auto* content = contentObject->AddComponent<TapContent>();
    Object* view = UIBuilder::Stretch("Scroll", contentObject->transform());
    auto* snap = view->AddComponent<Orbisk::UI::SnapScrollView>();
    snap->vertical = false;
    snap->viewport = Rect(view);
    Object* pages = LeftNode("Pages", view->transform(), {1000, 700});
    snap->content = Rect(pages);
    // The page takes its width from kPageWidth because the paging test computes page positions and
    // the scroll width from the same constant.
    Object* pageObject = LeftNode("Page", pages->transform(), {SkinShopTest::kPageWidth, 600});
    auto* page = pageObject->AddComponent<TapPage>();
    page->_rtfSelf = Rect(pageObject);
    for (int i = 0; i < SkinShopTest::kCapacity; ++i)
        page->_items.emplace_back(BuildCell(pageObject->transform(), i));
    snap->RTF_Item = Rect(pageObject);
    content->_scrollRect = snap;
    content->_rtfScrollContents = Rect(pages);
    content->_pages = {page};
    shop->_tapContents = {content};

    // The turntable with the preview pen: body quad and accessory mount.
    Object* parentPivot = Object::Create("RotationPivot_Parent");
    // The pen's pivot hangs under the parent pivot, so a tilt of the parent carries the pen along
    // while the pen can still turn by itself.
    Object* penPivot = Object::Create("RotationPivot_Pen", parentPivot->transform());
    Object* penObject = Object::CreateWith<RectTransform>("DummyPen", penPivot->transform());
    auto* pen = penObject->AddComponent<Script::DummyPen>();
    auto* body = Object::Create("Body", penObject->transform())->AddComponent<engine::QuadRenderer>();
    // The preview is checked through the main texture of this renderer's material, so the body
    // needs a material from the start.
    body->SetSharedMaterial(std::make_shared<engine::Material>());
    pen->bodyRenderer = body;
    pen->accessaryParent = Object::Create("Accessory", penObject->transform())->transform();
    shop->_rotationPivot_Parent = parentPivot->transform();
    shop->_rotationPivot_Pen = penPivot->transform();
    shop->_dummyPen = pen;

    Object* frame = UIBuilder::Node("ThemeFrame", canvas->transform(), {400, 500});
    shop->_themeFrame = frame;
    shop->IMG_ThemeFrame = ImageUnder("Frame", frame->transform());

    Object* close = UIBuilder::Node("BtnClose", canvas->transform(), {120, 120});
    shop->BTN_Close = close->AddComponent<engine::Button>();
    Object* more = UIBuilder::Node("BtnGetMoreCoin", canvas->transform(), {300, 120});
    shop->BTN_GetMoreCoin = more->AddComponent<engine::Button>();
    shop->TXT_GetMoreCoin_Get = TextUnder("Get", more->transform());
    shop->TXT_GetMoreCoin_Amount = TextUnder("Amount", more->transform());
    shop->_center = UIBuilder::Node("Center", canvas->transform(), {0, 0})->transform();
    shop->_adsLoadingGo = UIBuilder::Node("AdsLoading", canvas->transform(), {100, 100});
}

// Each call makes a new texture, so tests can tell two skins apart by pointer even when their
// colours are equal.
std::shared_ptr<engine::Texture> Texel(engine::Color c) {
    auto t = std::make_shared<engine::Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

}  // namespace

// The base class goes first, then the remote values and the profile, since the shop reads both
// when it opens. Derived fixtures call this before they add skins or change the profile.
void SkinShopTest::SetUp() {
    AdsWorld::SetUp();
    // SKINSHOP_ADS_REWARD_COIN is the amount the more-coins tests count on: 50 coins become 150.
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
        R"([{"key":"key"},{"key":"RESOURCE_PATH_SKIN_THUMBNAIL","value":"Skin/Thumbnail"},)"
        R"({"key":"RESOURCE_PATH_SKIN_RESOURCE","value":"Skin/Resource"},)"
        R"({"key":"SKINSHOP_ADS_REWARD_COIN","value":"100"},{"key":"IS_SHOP_PR","value":"100"}])");
    LoadProfile();
    Script::GlobalEvent::Initialize();
    // The shop announces that it closes and this handler does the unloading, so CloseAndUnload
    // depends on it. The counter lets tests see how many times the event was raised.
    Script::GlobalEvent::Regist(Script::GlobalEventType::CLOSE_SKIN_SHOP,
                                Script::GlobalEventHandler([this](Script::IGlobalEventData*) {
                                    ++closeEvents;
                                    engine::SceneManager::UnloadScene(SkinShop_v2::SCENE_NAME);
                                }));
    engine::SceneManager::Register(SkinShop_v2::SCENE_NAME, -1, BuildShop);
    // Notes the item's id, or 0 for null, and reads the profile from disk before the popup opens,
    // which lets a test prove that a purchase was saved first. The routine then waits until a test
    // clears popupOpen and unloads the popup scene itself.
    SkinShop_v2::StartParam::PresentNewSkin = [this](const Orbisk::Statics::Skin* skin) -> engine::Routine {
        presented.push_back(skin ? skin->id : 0);
        savedAtPresent = SavedProfile();
        popupOpen = true;
        engine::SceneManager::LoadScene("NewSkinV2", engine::LoadSceneMode::Additive);
        co_yield std::make_unique<engine::WaitUntil>([this] { return !popupOpen; });
        engine::SceneManager::UnloadScene("NewSkinV2");
    };
    engine::SceneManager::Register("NewSkinV2", -1, [](engine::Scene&) { Object::Create("NewSkinPopup"); });
    InstallRecordingAnalytics();
    // A fixed random source keeps the interstitial's decisions the same on every run.
    Orbisk::Kestrune::AdsHelper::Interstitial::SetRandomSource([] { return 0; });
    InstallScriptedAds("");
    ads->interstitialReady = true;
}

// Rows come without their outer braces and are joined behind a first row with id 0. One row "id":1
// gives [{"id":0,"key":""},{"id":1}].
void SkinShopTest::SetSkins(const std::vector<std::string>& rows) {
    std::string table = R"([{"id":0,"key":""})";
    for (const std::string& r : rows) table += ",{" + r + "}";
    table += "]";
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(table);
    // Every row's pictures exist: a body texture, an accessory template, a frame sprite, an icon.
    for (const auto* skin : Orbisk::Statics::DataBase::GetValues<Orbisk::Statics::Skin>(
             Orbisk::Statics::DataBase::TYPE_BY::ID)) {
        const auto color = engine::Color(static_cast<float>(skin->id % 7) / 7, 0.5f, 0.5f, 1);
        engine::Resources::Register<engine::Sprite>(skin->ThumbnailPath(),
                                                    engine::Sprite::Create(Texel(color)));
        // The kind decides what is registered under the resource path: a texture, a prefab or a
        // sprite. The prefab's factory copies the id instead of keeping the row pointer, because
        // it runs later and the table may have been reset by then.
        if (skin->TapType() == Orbisk::Statics::ETapType::SKIN)
            engine::Resources::Register<engine::Texture>(skin->ResourcePath(), Texel(color));
        else if (skin->TapType() == Orbisk::Statics::ETapType::ACC)
            engine::Resources::RegisterPrefab(
                skin->ResourcePath(), [id = skin->id] { return Object::Create("Acc" + std::to_string(id)); });
        else if (skin->TapType() == Orbisk::Statics::ETapType::FRAME)
            engine::Resources::Register<engine::Sprite>(skin->ResourcePath(),
                                                        engine::Sprite::Create(Texel(color)));
    }
}

// The shop type is set before the load because the shop reads it when it starts. A shop with no
// items never gets a tab index of 0 or more, so the wait then runs to its limit of 10 and the shop
// is returned all the same. The result is nullptr if no shop was found.
SkinShop_v2* SkinShopTest::Open(Orbisk::Statics::EShopType type) {
    SkinShop_v2::StartParam::ShopType = type;
    engine::SceneManager::LoadScene(SkinShop_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
    shop = nullptr;
    StepUntil(
        [this] {
            shop = Object::FindObjectOfType<SkinShop_v2>(true);
            return shop && shop->_currentTapIndex >= 0;
        },
        10);
    Step();
    return shop;
}

// Needs an open shop. The pointer is cleared at the end so that no test goes on using the unloaded
// object.
void SkinShopTest::CloseAndUnload() {
    Tap(shop->BTN_Close.get());
    StepUntil([] { return !engine::SceneManager::GetSceneByName(SkinShop_v2::SCENE_NAME); }, 10);
    shop = nullptr;
}

// Looks at the cell's own active flag, not at its parents', so a cell on a hidden tab is found as
// well. Cells without an item are passed over.
TapPageItem* SkinShopTest::Cell(int skinId) const {
    for (TapPageItem* cell : Object::FindObjectsOfType<TapPageItem>(true))
        if (cell->Skin() && cell->Skin()->id == skinId && cell->gameObject()->activeSelf()) return cell;
    return nullptr;
}

// A failed ASSERT leaves only this function, so the calling test runs on after it. The step gives
// the shop a frame to react; the overload for buttons takes none.
void SkinShopTest::Tap(int skinId) {
    TapPageItem* cell = Cell(skinId);
    ASSERT_NE(cell, nullptr) << "no cell shows item " << skinId;
    cell->BTN_Self->onClick.Invoke();
    Step();
}

// The cast also catches negative indexes: -1 becomes the largest size_t and fails the comparison.
void SkinShopTest::TapTab(int index) {
    ASSERT_LT(static_cast<size_t>(index), shop->_tapButtons.size());
    shop->_tapButtons[static_cast<size_t>(index)]->BTN_Self->onClick.Invoke();
    Step();
}

// Reads the file instead of the profile in memory, so a change that was not saved does not show up
// here.
User::UserData SkinShopTest::SavedProfile() {
    User::UserData data;
    User::UserData::FromJson(Orbisk::Core::FileSaveUtil::Load(User::FILENAME, true, true), data);
    return data;
}

// Parameters are matched by name, so their order does not matter, and a missing one leaves an
// empty string. An is_first of 1 on a start event gives "start shop_item_3 1".
std::vector<std::string> SkinShopTest::AdRewardEvents() const {
    std::vector<std::string> out;
    for (const auto& params : backend->Events("ad_rewarded")) {
        std::string action, placement, first;
        for (const auto& p : params) {
            if (p.name == "action") action = std::get<std::string>(p.value);
            if (p.name == "placement") placement = std::get<std::string>(p.value);
            if (p.name == "is_first") first = std::to_string(std::get<int64_t>(p.value));
        }
        out.push_back(action + " " + placement + " " + first);
    }
    return out;
}

}  // namespace skin_shop_test
