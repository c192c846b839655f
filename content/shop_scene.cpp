/*
 * Builds the whole skin shop scene in code: a canvas with the shop script, a stage for previews, a
 * coin display, a button for more coins, a tab and a page of item cells. The shop component is
 * created first and passed to the section builders, which store the parts they make in its fields.
 * The pen preview is not part of the canvas: it stands in the world, and its own camera draws it
 * into a texture shown on the stage. Sprites come through a small cache, so repeated pictures
 * share one sprite.
 */
#include "content/shop_scene.h"

#include <cmath>
#include <map>
#include <memory>

#include "content/picture_files.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "foundation/ui/snap_scroll_view.h"
#include "foundation/util/hierarchy_extensions.h"
#include "gameplay/drawing/dummy_pen.h"
#include "screens/shop/skin_shop_v2.h"
#include "screens/widgets/coin_hud.h"
#include "screens/widgets/partial_coin.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::UIBuilder;
using engine::Vector2;

namespace {

/* LOOK */

const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kAccent{0.94f, 0.42f, 0.33f, 1};
const Color kStage{0.89f, 0.93f, 0.97f, 1};  // the preview's backdrop; the preview camera clears to it
const Color kCellOwned{0.99f, 0.98f, 0.95f, 1};
const Color kPillInk{0.1f, 0.11f, 0.18f, 0.62f};
const Color kTabOff{1, 1, 1, 0.75f};

// Canvas layout (1080 x 1920 reference, y up from the centre).
constexpr float kStageY = 440;
// Centred at y 440, the stage proper spans 110 to 770; the panel drawn for it is slightly larger.
const Vector2 kStageSize{960, 660};
// One render pixel per canvas unit. Changing the size changes the target and the image on the
// stage together, so the picture is not stretched.
const Vector2 kPenViewSize{920, 620};  // also the preview render target's pixels
constexpr float kPageWidth = 900, kPageHeight = 700, kPageSpacing = 50;
const Vector2 kCellSize{270, 320};
constexpr int kCellColumns = 3, kCellRows = 2;

// World placement of the preview, far from the game's own view.
const engine::Vector3 kPreviewAt{-1000, 0, 0};
// Applied to the parent pivot and taken back on the turntable, so it tilts the pen and not the
// disc.
constexpr float kPenLean = -16;  // degrees about the view axis
constexpr int kTurntableOrder = 100;

// Sprites are cached by name and border together, because the border is part of the sprite: "pill"
// with 28 and "pill" with 0 are two entries. The cache holds weak pointers, so it keeps nothing
// alive; once the last image using a sprite is gone, the next call makes it anew. A missing
// picture gives nullptr and is tried again on the next call.
std::shared_ptr<engine::Sprite> Pic(const std::string& name, float border = 0) {
    static std::map<std::pair<std::string, float>, std::weak_ptr<engine::Sprite>> cache;
    auto& slot = cache[{name, border}];
    if (auto s = slot.lock()) return s;
    auto tex = LoadPicture("Shop/" + name);
    if (!tex) return nullptr;
    auto s = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0.5f, 0.5f}, 100, {border, border, border, border});
    s->name = "Shop/" + name;
    slot = s;
    return s;
}

RectTransform* Rect(Object* o) {
    return UIBuilder::Rect(o);
}

// A border above 0 switches to sliced drawing, which keeps the corners unstretched; with 0 the
// picture is scaled as a whole. Raycasts are off, so decorations never take a tap from the control
// beneath; a caller that wants taps turns them on again.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& pic,
                       Vector2 size, Vector2 pos = {}, Color color = Color::white(), float border = 0) {
    auto* img = UIBuilder::Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->sprite = Pic(pic, border);
    if (border > 0) img->type = engine::Image::Type::Sliced;
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

// Has no size of its own but fills the parent, and is therefore always sliced: the border must
// suit the picture's corners.
engine::Image* StretchedPicture(const std::string& name, engine::Transform* parent, const std::string& pic,
                                Color color, float border) {
    auto* img = UIBuilder::Stretch(name, parent)->AddComponent<engine::Image>();
    img->sprite = Pic(pic, border);
    img->type = engine::Image::Type::Sliced;
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

// The given size is the upper limit. Best fit may go down to half of it, so 44 can shrink to 22
// when a translated or long text does not fit the box.
engine::Text* Label(const std::string& name, engine::Transform* parent, int size, Vector2 box, Vector2 pos,
                    Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = UIBuilder::Label(name, parent, "", size, box, pos, color, true);
    t->alignment = align;
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    t->resizeTextMinSize = size / 2;
    return t;
}

// A rectangle anchored and pivoted at its parent's left middle (the pages and their row).
Object* LeftNode(const std::string& name, engine::Transform* parent, Vector2 size) {
    Object* o = UIBuilder::Node(name, parent, size);
    // With anchor and pivot both on the left edge, making the rectangle wider extends it to the
    // right and leaves its start in place.
    Rect(o)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(o)->SetPivot({0, 0.5f});
    return o;
}

/* TABS AND CELLS */

TapButton* BuildTabButton(engine::Transform* parent) {
    // The tab holds two complete looks, one for selected and one for not, each with its own label.
    // A name must be set on both texts, or it changes when the tab is switched.
    Object* o = UIBuilder::Node("TapButton", parent, {300, 112});
    auto* hit = o->AddComponent<engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));  // the whole tab takes the tap
    auto* tab = o->AddComponent<TapButton>();
    tab->BTN_Self = o->AddComponent<engine::Button>();
    Object* on = UIBuilder::Stretch("Contents_On", o->transform());
    StretchedPicture("Tab", on->transform(), "tab", kAccent, 40);
    tab->TXT_TapName_On = Label("TapName", on->transform(), 44, {270, 90}, {0, -4}, Color::white());
    Object* off = UIBuilder::Stretch("Contents_Off", o->transform());
    StretchedPicture("Tab", off->transform(), "tab", kTabOff, 40);
    tab->TXT_TapName_Off =
        Label("TapName", off->transform(), 44, {270, 90}, {0, -4}, Color(kInk.r, kInk.g, kInk.b, 0.6f));
    tab->GO_Contents_On = on;
    tab->GO_Contents_Off = off;
    // Starts in the unselected look; just one of the two should be active, or they are drawn over
    // each other.
    on->SetActive(false);
    return tab;
}

// A price pill at the foot of a cell: an icon on the left and the text beside it.
engine::Image* CostPill(const std::string& name, engine::Transform* parent, const std::string& icon,
                        engine::Image** iconImage, engine::Text** text) {
    // iconImage may be null when the caller has no use for the icon, but text is written without a
    // check. No part of the pill takes raycasts, so a tap on the price still counts for the cell.
    engine::Image* pill = Picture(name, parent, "pill", {230, 64}, {0, -118}, kPillInk, 28);
    engine::Image* ic = Picture(name + "Icon", pill->transform(), icon, {48, 48}, {-78, 0});
    if (iconImage) *iconImage = ic;
    *text = Label(name + "Text", pill->transform(), 36, {150, 56}, {22, 0}, Color::white());
    return pill;
}

TapPageItem* BuildCell(engine::Transform* parent, int index,
                       const std::shared_ptr<engine::Material>& matColor) {
    // The cells fill the page row by row from the top left. The space left over is split evenly:
    // gapX is (900 - 810) / 4 = 22.5 and gapY is (700 - 640) / 3 = 20. Index 4 is column 1, row 1,
    // and lands at x = -450 + 22.5 + 135 + 292.5 = 0 and y = 350 - 20 - 160 - 340 = -170. More
    // columns or larger cells must still fit, or the gaps turn negative and cells overlap.
    const int col = index % kCellColumns, row = index / kCellColumns;
    const float gapX = (kPageWidth - kCellColumns * kCellSize.x) / (kCellColumns + 1);
    const float gapY = (kPageHeight - kCellRows * kCellSize.y) / (kCellRows + 1);
    const Vector2 at{-kPageWidth / 2 + gapX + kCellSize.x / 2 + col * (kCellSize.x + gapX),
                     kPageHeight / 2 - gapY - kCellSize.y / 2 - row * (kCellSize.y + gapY)};
    Object* o = UIBuilder::Node("TapPageItem" + std::to_string(index), parent, kCellSize, at);
    // The component comes before the pictures because its _bgColorGray is read for the locked
    // background. From there the order of creation is the drawing order: backgrounds, glow, icon,
    // sparkles, selection ring, price pills.
    auto* cell = o->AddComponent<TapPageItem>();
    cell->_coinCostColor_Enable = Color(1, 0.9f, 0.45f, 1);
    cell->_matColor = matColor;

    cell->IMG_BgLocked = StretchedPicture("IMG_BgLocked", o->transform(), "cell", cell->_bgColorGray, 40);
    cell->IMG_BgLocked->raycastTarget = true;  // the cell's tap area
    cell->IMG_BgUnlocked = StretchedPicture("IMG_BgUnlocked", o->transform(), "cell", kCellOwned, 40);
    // Set on both backgrounds, so that the cell can be tapped whichever of them is showing.
    cell->IMG_BgUnlocked->raycastTarget = true;
    cell->IMG_BgLight =
        Picture("IMG_BgLight", o->transform(), "glow", {300, 300}, {0, 24}, Color(1, 1, 1, 0.7f));
    // No sprite is given here; the icon is filled in later. Keeping the aspect fits pictures of
    // other shapes into the 200 x 200 box undistorted.
    cell->IMG_Icon =
        UIBuilder::Node("IMG_Icon", o->transform(), {200, 200}, {0, 26})->AddComponent<engine::Image>();
    cell->IMG_Icon->preserveAspect = true;
    cell->IMG_Icon->raycastTarget = false;
    cell->IMG_FxLight =
        Picture("IMG_FxLight", o->transform(), "sparkles", {250, 250}, {0, 26}, Color(1, 1, 0.85f, 1));
    cell->IMG_SelectedFrame = StretchedPicture("IMG_SelectedFrame", o->transform(), "ring", kAccent, 44);
    // A child of the ring, so it appears and disappears with it. Its centre is at (107, 132), 28
    // units in from the cell's top right corner, so the 64 wide mark sticks out by 4 on both
    // sides.
    Picture("Check", cell->IMG_SelectedFrame->transform(), "check", {64, 64},
            {kCellSize.x / 2 - 28, kCellSize.y / 2 - 28});
    engine::Image* coinIcon = nullptr;
    engine::Text* coinText = nullptr;
    // The coin pill and the ad pill are built at the same spot, so they are legible just one at a
    // time.
    cell->IMG_CoinCostBg = CostPill("IMG_CoinCostBg", o->transform(), "coin", &coinIcon, &coinText);
    cell->IMG_CoinCostIcon = coinIcon;
    cell->TXT_CoinCost = coinText;
    engine::Text* adsText = nullptr;
    cell->IMG_AdsCostBg = CostPill("IMG_AdsCostBg", o->transform(), "ad", nullptr, &adsText);
    cell->TXT_AdsCost = adsText;
    // The cell object has no image of its own; the button relies on its child backgrounds for
    // taps.
    cell->BTN_Self = o->AddComponent<engine::Button>();
    return cell;
}

TapContent* BuildTabContent(engine::Transform* parent) {
    Object* o = UIBuilder::Stretch("TapContent", parent);
    auto* content = o->AddComponent<TapContent>();
    content->_pageSpacing = kPageSpacing;

    // The viewport: one page and the margins on both sides; what lies outside is clipped.
    Object* view =
        UIBuilder::Node("Scroll", o->transform(), {kPageWidth + 2 * kPageSpacing, kPageHeight + 20});
    // The mask is 1000 x 720: the 900 wide page plus 50 on both sides, and 10 units above and
    // below the page.
    view->AddComponent<engine::RectMask2D>();
    auto* hit = view->AddComponent<engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));  // drags anywhere in the view scroll it
    auto* snap = view->AddComponent<Orbisk::UI::SnapScrollView>();
    snap->vertical = false;
    snap->movementType = engine::ScrollView::MovementType::Elastic;
    snap->viewport = Rect(view);
    // The row is what scrolls. It is made as wide as the viewport, enough for the one page built
    // here; more pages need a wider row.
    Object* row = LeftNode("Contents", view->transform(), {kPageWidth + 2 * kPageSpacing, kPageHeight});
    snap->content = Rect(row);

    Object* pageObject = LeftNode("TapPage", row->transform(), {kPageWidth, kPageHeight});
    auto* page = pageObject->AddComponent<TapPage>();
    page->_rtfSelf = Rect(pageObject);
    // One material is made for the page and handed to its six cells, so a change made directly to
    // it would show on all of their icons.
    auto matColor = std::make_shared<engine::Material>();
    matColor->name = "ShopIcon";
    for (int i = 0; i < kCellColumns * kCellRows; ++i)
        page->_items.emplace_back(BuildCell(pageObject->transform(), i, matColor));
    snap->RTF_Item = Rect(pageObject);

    content->_scrollRect = snap;
    content->_rtfScrollContents = Rect(row);
    // Exactly one page is built here, so at this point the list has one entry with six cells.
    content->_pages = {page};
    return content;
}

/* PREVIEW */

// The turntable far from the game's view, on the UI layer, seen by a camera that draws into the
// preview's render target.
void BuildPenPreview(SkinShop_v2* shop, engine::Transform* stage) {
    // The layer ties the preview together: the camera's mask and the objects' layer both come from
    // this value, so the name "UI" must exist.
    const int uiLayer = engine::Layers::NameToLayer("UI");
    auto target = std::make_shared<engine::RenderTexture>(static_cast<int>(kPenViewSize.x),
                                                          static_cast<int>(kPenViewSize.y));
    target->name = "ShopPenPreview";
    auto* view = UIBuilder::Node("PenView", stage, kPenViewSize)->AddComponent<engine::RawImage>();
    view->SetTexture(target);
    view->raycastTarget = false;

    Object* cameraObject = Object::Create("PreviewCamera");
    // All positions are relative to kPreviewAt, so the camera and the turntable move together if
    // that changes. The camera looks from 10 units in front and 0.56 above the pivot.
    cameraObject->transform()->SetPosition(kPreviewAt + engine::Vector3{0, 0.56f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 1.0f;
    // A mask with a single bit, for example 1 << 5 = 32 for layer 5, so objects on other layers
    // stay out of the picture.
    camera->cullingMask = 1u << uiLayer;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // The same colour as the stage panel, so the edges of the rendered rectangle do not show
    // against it.
    camera->backgroundColor = kStage;
    camera->depth = -50;
    camera->SetTargetTexture(target.get());
    // The camera refers to the target; the image keeps it alive.

    Object* parentPivot = Object::Create("RotationPivot_Parent");
    parentPivot->transform()->SetPosition(kPreviewAt);
    parentPivot->transform()->SetRotation(engine::Quaternion::Euler(0, 0, kPenLean));
    Object* turntable = Object::Create("Turntable", parentPivot->transform());
    // Cancels the parent's lean: -16 and +16 degrees about the same axis add up to 0, so the disc
    // lies level while the pen, whose pivot has no such correction, leans.
    turntable->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -kPenLean));
    auto* disc = turntable->AddComponent<engine::QuadRenderer>();
    // The height follows from the picture's 512 x 176 proportions: 1.7 * 176 / 512 is about 0.58.
    // A turntable picture of another shape needs new numbers here and in the pivot.
    disc->size = {1.7f, 1.7f * 176 / 512};
    // Places the origin 62 pixels below the picture's top edge. The pivot counts from the bottom,
    // hence 1 - 62 / 176, about 0.65, and the pen's pivot falls on that point of the disc.
    disc->pivot = {0.5f, 1 - 62.0f / 176};
    disc->sortingOrder = kTurntableOrder;
    auto discMaterial = std::make_shared<engine::Material>();
    discMaterial->SetMainTexture(LoadPicture("Shop/turntable"));
    disc->SetSharedMaterial(discMaterial);
    Object* penPivot = Object::Create("RotationPivot_Pen", parentPivot->transform());

    // Without the pen prefab the stage is still built with an empty turntable, and _dummyPen is
    // left as it was.
    auto prefab = engine::Resources::Load<engine::Prefab>("Pens/DummyPen");
    Object* pen = prefab ? Object::Instantiate(prefab.get(), penPivot->transform()) : nullptr;
    if (pen) {
        pen->transform()->SetLocalPosition({0, 0, 0});
        shop->_dummyPen = pen->GetComponent<Script::DummyPen>();
    }
    // Has to come after the pen is instantiated, so that the pen's parts are included; a part left
    // on another layer would be missing from the preview. The same holds for anything attached
    // below these pivots later.
    Orbisk::Util::HierarchyExtensions::SetLayerWithChildren(parentPivot, uiLayer);
    shop->_rotationPivot_Parent = parentPivot->transform();
    shop->_rotationPivot_Pen = penPivot->transform();
}

// The frame shares the stage with the pen view and starts hidden. The photo is created first, so
// the frame is drawn over it; at 407 x 512 inside 460 x 578 it leaves 26.5 units at the sides and
// 33 above and below. The frame's sprite is left for the shop to set.
void BuildFramePreview(SkinShop_v2* shop, engine::Transform* stage) {
    Object* frame = UIBuilder::Node("ThemeFrame", stage, {460, 578});
    Picture("Photo", frame->transform(), "photo", {407, 512});
    auto* img = UIBuilder::Stretch("IMG_ThemeFrame", frame->transform())->AddComponent<engine::Image>();
    img->type = engine::Image::Type::Sliced;
    img->raycastTarget = false;
    shop->_themeFrame = frame;
    shop->IMG_ThemeFrame = img;
    frame->SetActive(false);
}

/* COINS AND BUTTONS */

void BuildCoinHud(SkinShop_v2* shop, engine::Transform* parent) {
    // Uses the shared coin display and replaces its plain look with the shop's pictures. If the
    // prefab is not registered, the shop is built without it and _coinHud stays unset.
    auto prefab = engine::Resources::Load<engine::Prefab>("CoinHud");
    Object* o = prefab ? Object::Instantiate(prefab.get(), parent) : nullptr;
    if (!o) return;
    auto* hud = o->GetComponent<Script::CoinHud>();
    Rect(o)->SetAnchoredPosition({330, 850});
    // At 1.4 the 160 wide frame becomes 224 and spans x 218 to 442. The spread point below it is
    // scaled as well, to 840 units from the display's middle.
    o->transform()->SetLocalScale({1.4f, 1.4f, 1});
    if (hud->m_Fram)
        if (auto* frame = hud->m_Fram->gameObject()->GetComponent<engine::Image>()) {
            frame->sprite = Pic("pill", 28);
            frame->type = engine::Image::Type::Sliced;
            frame->SetColor(kPillInk);
        }
    if (hud->m_IconCoin)
        if (auto* icon = hud->m_IconCoin->gameObject()->GetComponent<engine::Image>()) {
            icon->sprite = Pic("coin");
            // The template tints its plain images gold. The coin picture has its own colours, so
            // the tint goes back to white, here and on the flying piece.
            icon->SetColor(Color::white());
        }
    if (hud->m_OriginPartial)
        if (auto* piece = hud->m_OriginPartial->gameObject()->GetComponent<engine::Image>()) {
            piece->sprite = Pic("coin");
            piece->SetColor(Color::white());
        }
    shop->_coinHud = hud;
}

void BuildMoreCoinButton(SkinShop_v2* shop, engine::Transform* parent) {
    Object* o = UIBuilder::Node("BTN_GetMoreCoin", parent, {560, 128}, {0, 44});
    auto* bg = o->AddComponent<engine::Image>();
    bg->sprite = Pic("button_green", 56);
    bg->type = engine::Image::Type::Sliced;
    shop->BTN_GetMoreCoin = o->AddComponent<engine::Button>();
    Picture("IconAds", o->transform(), "ad", {76, 76}, {-196, 2});
    shop->TXT_GetMoreCoin_Get =
        Label("TXT_GetMoreCoin_Get", o->transform(), 48, {170, 90}, {-72, 2}, Color::white());
    Picture("IconCoin", o->transform(), "coin", {64, 64}, {58, 2});
    // Aligned left, so the amount starts beside the coin whatever its length: the box begins at
    // 160 - 75 = 85 and the coin ends at 90.
    shop->TXT_GetMoreCoin_Amount = Label("TXT_GetMoreCoin_Amount", o->transform(), 48, {150, 90}, {160, 2},
                                         Color::white(), engine::TextAnchor::MiddleLeft);
    // An empty point at the button's position, but a child of the canvas and not of the button, so
    // hiding or scaling the button does not affect it.
    shop->_center = UIBuilder::Node("Center", parent, {0, 0}, {0, 44})->transform();
}

void BuildShopScene(engine::Scene&) {
    Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Above the game scene's screens, below the new-item popup, the toast and the loading overlay.
    Object* canvas = UIBuilder::OverlayCanvas("SkinShopCanvas", 500);
    // Added before the sections are built, because the builders below write into its fields. The
    // sections are siblings on the canvas, so their order here is also their drawing order.
    auto* shop = canvas->AddComponent<SkinShop_v2>();
    shop->audioSource = canvas->AddComponent<engine::AudioSource>();
    shop->audioSource->playOnAwake = false;

    // The backdrop takes every touch the shop does not use, so none reaches the game below.
    auto* backdrop = UIBuilder::Stretch("Backdrop", canvas->transform())->AddComponent<engine::Image>();
    backdrop->sprite = Pic("backdrop");

    Object* closeObject = UIBuilder::Node("BTN_Close", canvas->transform(), {128, 128}, {-444, 850});
    closeObject->AddComponent<engine::Image>()->sprite = Pic("close");
    shop->BTN_Close = closeObject->AddComponent<engine::Button>();
    BuildCoinHud(shop, canvas->transform());

    // The added 16 x 20 makes the panel 976 x 680, which leaves a margin of 28 at the sides and 30
    // above and below the 920 x 620 pen view.
    engine::Image* stage = Picture("Stage", canvas->transform(), "panel", kStageSize + Vector2{16, 20},
                                   {0, kStageY}, kStage, 48);
    BuildPenPreview(shop, stage->transform());
    BuildFramePreview(shop, stage->transform());
    BuildMoreCoinButton(shop, canvas->transform());

    // The row spans y -152 to -40 and the panel below it starts at -148, so they overlap by 4
    // units. The panel is created later and covers the tabs' lower edge, which makes them look
    // attached to it.
    Object* tabs = UIBuilder::Node("Taps", canvas->transform(), {1000, 112}, {0, -96});
    auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = engine::TextAnchor::LowerCenter;
    // The layout just positions the tabs; with control and expansion off they keep their own 300 x
    // 112 size.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    shop->_tapButtons = {BuildTabButton(tabs->transform())};

    engine::Image* panel =
        Picture("ContentsPanel", canvas->transform(), "panel", {1040, 760}, {0, -528}, Color::white(), 48);
    // One tab and one content are built, so the two lists have equal length; keep them in step
    // when adding more.
    shop->_tapContents = {BuildTabContent(panel->transform())};

    // Switched off at start; the loading overlay shows while an ad loads.
    Object* loading = UIBuilder::Node("AdsLoading", canvas->transform(), {128, 128});
    Picture("Icon", loading->transform(), "ad", {96, 96});
    // Created last, so it is drawn over the other sections while it shows.
    shop->_adsLoadingGo = loading;
}

}  // namespace

// Just stores the builder under the scene's name; the objects are made when the scene is built.
// The prefabs "CoinHud" and "Pens/DummyPen" must be registered by then, since the builder passes
// over a missing one without a message.
void RegisterShopScene() {
    engine::SceneManager::Register(SkinShop_v2::SCENE_NAME, -1, BuildShopScene);
}

}  // namespace content
