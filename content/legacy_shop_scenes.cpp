// Scenes of the older skin shop, new-skin screen and skin-unlock screen.
#include "content/legacy_kit.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "framework/statics/data_base.h"
#include "framework/statics/skin.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/skin_unlock.h"

namespace content::legacy {

using engine::Color;
using engine::Object;
using engine::UIBuilder;
using Legacy::NewSkin;
using Legacy::SkinShop;
using Legacy::SkinUnlock;

namespace {

// Tile tints that CellParts lays behind the item: pink for CUTE cells, pale blue for COOL cells.
const Color kCuteCell{1.0f, 0.86f, 0.93f, 1};
const Color kCoolCell{0.84f, 0.9f, 1.0f, 1};

// The hero or the sword on a pedestal, on a turning pivot; returns the pivot root.
engine::Transform* Turntable(engine::Transform* parent, engine::Vector2 pos, bool sword,
                             engine::Ref<engine::Transform>& root, engine::Ref<engine::Transform>& pivot,
                             engine::Image** preview = nullptr) {
    // The pedestal hangs from the parent, not from the pivot, so it stays still while the pivot
    // turns. For the same reason, switching off the returned root hides the figure and leaves its
    // pedestal on screen. It sits 230 below the figure's centre: a turntable at y 520 puts it at y
    // 290.
    Picture("Pedestal", parent, "pedestal", {460, 150}, {pos.x, pos.y - 230});
    Object* r = Node("PivotRoot", parent, {10, 10}, pos);
    // Two nested nodes keep placing and turning apart: the root holds the position and the pivot
    // inside it can rotate freely around its own centre.
    Object* p = Node("Pivot", r->transform(), {10, 10});
    engine::Image* img = sword ? Picture("Sword", p->transform(), "sword", {420, 420}, {0, 10})
                               : Picture("Hero", p->transform(), "hero", {310, 446}, {0, 0});
    // Optional output for a caller that needs the picture itself. BuildNewSkin passes a pointer so
    // it can list the picture in m_Img; the other builders leave it null.
    if (preview) *preview = img;
    root = r->transform();
    pivot = p->transform();
    return r->transform();
}

// A grid of cells: three columns of 280 x 280 with 30 between.
engine::RectTransform* CellGrid(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
    // The size follows from the cells: 3 x 280 + 2 x 30 = 900 wide, and two rows make 2 x 280 + 30
    // = 590 high. A page therefore holds six cells, and a seventh would start a third row below
    // the rectangle.
    Object* o = Node(name, parent, {900, 590}, pos);
    auto* grid = o->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {280, 280};
    grid->spacing = {30, 30};
    // The column count is fixed rather than derived from the width, so new cells fill a row of
    // three and then wrap down.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    return UIBuilder::Rect(o);
}

engine::Image* CellPart(const std::string& name, engine::Transform* cell, const std::string& pic,
                        engine::Vector2 size, Color color, float border = 0) {
    // Parts are centred in the cell because Node gets no position; a part that belongs elsewhere
    // is moved afterwards, as CoolCell does with its ad badge.
    auto* img = Node(name, cell, size)->AddComponent<engine::Image>();
    img->sprite = Pic(pic, border);
    // With a border the picture is drawn in nine slices, so the corners keep their shape when it
    // is stretched to the tile or ring size. With border 0 the image keeps its default type.
    if (border > 0) img->type = engine::Image::Type::Sliced;
    img->SetColor(color);
    // Parts ignore the pointer so that a tap reaches the clear image CellButton puts on the cell
    // itself.
    img->raycastTarget = false;
    return img;
}

// The button of a cell: a clear picture over the whole cell, bound to the cell's button 0.
engine::Button* CellButton(Object* cell, Orbisk::UI::UIMono* item) {
    // The clear image is what the pointer hits: it sits on the cell object and covers its full 280
    // x 280, while the visible parts have raycasts off. Without it the button would have nothing
    // to receive a tap.
    auto* hit = cell->AddComponent<engine::Image>();
    hit->SetColor(Color::clear());
    auto* button = cell->AddComponent<engine::Button>();
    // The listener is bound to the cell's own component and gets it back as its argument, so the
    // lambda captures nothing. It reports 0 because this is the single entry of the cell's m_Btn.
    button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        item, std::function<void(Orbisk::UI::UIMono*)>([](Orbisk::UI::UIMono* s) { s->OnButtonEvent(0); }));
    return button;
}

// The looks every cell has: its tile, the item, the equipped ring and the selected ring with its check.
struct CellLooks {
    // Plain pointers to components that belong to the cell's child objects. The struct carries
    // them from CellParts to CuteCell or CoolCell, which put them into m_Img in their own order.
    engine::Image *bg, *item, *active, *select;
};
// Creation order is sibling order: the tile comes first, then the item, then the two rings, so the
// rings lie over the item. The select ring is 290 wide against 270 for the active ring, so the two
// do not coincide when both are on.
CellLooks CellParts(Object* o, Color tile, const std::string& icon) {
    CellLooks l;
    l.bg = CellPart("BG", o->transform(), "cell", {270, 270}, tile, 48);
    // The item starts tinted black at half alpha, as a silhouette of the icon.
    l.item = CellPart("Item", o->transform(), icon, {190, 190}, Color{0, 0, 0, 0.5f});
    l.active = CellPart("Active", o->transform(), "ring", {270, 270}, kGreen, 48);
    l.select = CellPart("Select", o->transform(), "ring", {290, 290}, kYellow, 48);
    // The check is a child of the select ring, so switching the ring on or off takes the check
    // with it and no separate reference is kept.
    Picture("Check", l.select->transform(), "check", {64, 64}, {100, 100}, kYellow);
    return l;
}

// Builds a complete, wired cell. The owner is set as soon as the component exists, and the
// picture, button and rectangle lists are filled before the cell is handed back.
Legacy::CuteItem* CuteCell(engine::Transform* parent, SkinShop* shop, const std::string& icon) {
    Object* o = Node("CuteItem", parent, {280, 280});
    auto* cell = o->AddComponent<Legacy::CuteItem>();
    cell->owner = shop;
    // The glow is created before CellParts so that it lies behind the tile. At 400 x 400 it is
    // wider than the 270 tile and shows around its edges.
    auto* gatcha = CellPart("Gatcha", o->transform(), "glow", {400, 400}, kYellow);
    const CellLooks l = CellParts(o, kCuteCell, icon);
    // The order of this list is part of the cell's contract and differs from CoolCell's: the item
    // is at index 4 here and at index 3 there, and index 3 here is the glow. Change the order only
    // together with the code that reads it.
    cell->m_Img = {l.bg, l.active, l.select, gatcha, l.item};
    cell->m_Btn = {CellButton(o, cell)};
    cell->m_Transform = UIBuilder::Rect(o);
    // A new cell shows just its tile and the item; the glow and both rings wait to be switched on.
    for (auto* part : {gatcha, l.active, l.select}) part->gameObject()->SetActive(false);
    return cell;
}

Legacy::CoolItem* CoolCell(engine::Transform* parent, SkinShop* shop, const std::string& icon) {
    Object* o = Node("CoolItem", parent, {280, 280});
    auto* cell = o->AddComponent<Legacy::CoolItem>();
    cell->owner = shop;
    const CellLooks l = CellParts(o, kCoolCell, icon);
    auto* ad = CellPart("Ad", o->transform(), "ad", {86, 86}, Color::white());
    // Offsets from the cell's centre put the badge in the upper right corner. Its outer edge is at
    // 88 + 43 = 131, inside the tile's half width of 135.
    UIBuilder::Rect(ad->gameObject())->SetAnchoredPosition({88, 88});
    cell->m_Img = {l.bg, l.active, l.select, l.item, ad};
    cell->m_Btn = {CellButton(o, cell)};
    cell->m_Transform = UIBuilder::Rect(o);
    for (auto* part : {l.active, l.select, ad}) part->gameObject()->SetActive(false);
    return cell;
}

// A tab: a clear button holding an "on" look (yellow) and an "off" look (pale violet).
void Tab(const std::string& name, engine::Transform* parent, engine::Vector2 pos, SkinShop* shop,
         SkinShop::BTN id, Object*& on, Object*& off, engine::Text*& onText, engine::Text*& offText) {
    // Both looks are children of one button object, so a tap works the same whichever is showing.
    // The button is not returned; BuildSkinShop finds it again as the parent of the "on" look.
    Object* o = Node(name, parent, {440, 120}, pos);
    auto* hit = o->AddComponent<engine::Image>();
    hit->SetColor(Color::clear());
    auto* button = o->AddComponent<engine::Button>();
    // The id is copied into the lambda by value because the listener runs long after this call has
    // returned.
    const int bid = static_cast<int>(id);
    button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        shop,
        std::function<void(Orbisk::UI::UIMono*)>([bid](Orbisk::UI::UIMono* s) { s->OnButtonEvent(bid); }));
    on = Panel(name + "On", o->transform(), {440, 120}, {0, 0}, kYellow)->gameObject();
    onText = Label("Label", on->transform(), name, 52, {400, 100}, {0, 0}, kInk);
    off =
        Panel(name + "Off", o->transform(), {420, 104}, {0, -6}, Color{0.62f, 0.54f, 0.9f, 1})->gameObject();
    offText = Label("Label", off->transform(), name, 48, {380, 90}, {0, 0}, Color{1, 1, 1, 0.8f});
    // A tab leaves here in its "off" look; the caller then switches one tab to "on".
    on->SetActive(false);
}

}  // namespace

// Builds one screen for both shops. The static SkinShop::shop is read once, here, so it has to be
// set before the scene is built; changing it later does not alter the title, icon or figure
// already made.
void BuildSkinShop(engine::Scene&) {
    const bool sword = SkinShop::shop == SkinShop::ESHOP::SWORD;
    Object* canvas = ScreenCanvas("SkinShopCanvas", 950);
    engine::Transform* root = canvas->transform();
    Object* screenObj = UIBuilder::Stretch("SkinShop", root);
    auto* shop = screenObj->AddComponent<SkinShop>();
    shop->m_Transform = UIBuilder::Rect(screenObj);
    engine::Transform* s = screenObj->transform();

    auto* close =
        MakeButton("Close", s, {130, 120}, {-440, 850}, kPink, shop, static_cast<int>(SkinShop::BTN::Close));
    Picture("Icon", close->transform(), "close", {64, 64}, {0, 4});
    Label("Title", s, sword ? "SWORD SHOP" : "SKIN SHOP", 80, {700, 110}, {0, 855});
    engine::Text* info =
        Label("Information", s, "Collect them all!", 40, {800, 60}, {0, 770}, Color{1, 1, 1, 0.75f}, false);

    Picture("Glow", s, "glow", {760, 760}, {0, 500}, Color{1, 0.9f, 0.6f, 0.35f});
    // Both turntables are built at the same spot and both pairs of pivot references are filled
    // whichever shop is open, so the shop component has no null pivot to deal with. Just the
    // figure that fits the shop is left active.
    Turntable(s, {0, 520}, false, shop->_skinPivotRoot, shop->_skinPivot)->gameObject()->SetActive(!sword);
    Turntable(s, {0, 520}, true, shop->_swordPivotRoot, shop->_swordPivot)->gameObject()->SetActive(sword);

    Object *coolOn, *coolOff, *cuteOn, *cuteOff;
    engine::Text *coolOnText, *coolOffText, *cuteOnText, *cuteOffText;
    Tab("COOL", s, {-235, 170}, shop, SkinShop::BTN::COOL, coolOn, coolOff, coolOnText, coolOffText);
    Tab("CUTE", s, {235, 170}, shop, SkinShop::BTN::CUTE, cuteOn, cuteOff, cuteOnText, cuteOffText);
    // CUTE is the opening tab. This has to agree with the views below, where the COOL view is
    // switched off and the CUTE view stays on.
    cuteOn->SetActive(true);
    cuteOff->SetActive(false);

    const std::string icon = sword ? "sword" : "skin";
    // COOL: one page of cells.
    Object* coolView = Panel("CoolView", s, {980, 680}, {0, -250}, kPaper)->gameObject();
    engine::RectTransform* coolContainer = CellGrid("CoolContainer", coolView->transform(), {0, 0});
    // One COOL cell is built and kept as _coolItem; the container it lies in is passed on through
    // m_Rt.
    shop->_coolItem = CoolCell(coolContainer, shop, icon);
    coolView->SetActive(false);

    // CUTE: two pages side by side in a clipped scroll, with the page dots under it.
    Object* cuteView = Panel("CuteView", s, {980, 680}, {0, -250}, kPaper)->gameObject();
    Object* scrollObj = Node("CuteScroll", cuteView->transform(), {920, 620});
    // The mask cuts the content to this 920 x 620 window; without it the second page would be
    // drawn beside the panel.
    scrollObj->AddComponent<engine::RectMask2D>();
    // A clear picture gives the window a surface to hit, so a drag that begins in a gap between
    // cells still reaches the scroll view.
    auto* hit = scrollObj->AddComponent<engine::Image>();
    hit->SetColor(Color::clear());
    // Two pages of 920 make the 1840 width.
    Object* content = Node("Content", scrollObj->transform(), {1840, 620});
    auto* contentRect = UIBuilder::Rect(content);
    // Anchor and pivot are both at the middle of the left edge, so position 0 lines the content up
    // with the window's left side and shows the left page. Moving it to -920 shows the right page.
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    // Page centres are measured from the content's centre: 920 - 460 = 460 and 920 + 460 = 1380
    // from its left edge, the middle of each 920 page.
    engine::RectTransform* left = CellGrid("CuteContainer_L", content->transform(), {-460, 0});
    engine::RectTransform* right = CellGrid("CuteContainer_R", content->transform(), {460, 0});
    auto* scroll = scrollObj->AddComponent<engine::ScrollView>();
    scroll->content = contentRect;
    scroll->vertical = false;
    // Clamped movement stops the content at its ends, so a drag cannot pull empty space into the
    // window.
    scroll->movementType = engine::ScrollView::MovementType::Clamped;
    shop->_cuteScroll = scroll;
    // The one CUTE cell starts in the left page; the right page begins empty.
    shop->_cuteItem = CuteCell(left, shop, icon);

    // At y -370 the dots lie below the panel, whose lower edge is at -340. Being children of the
    // CUTE view, they vanish with it when the COOL tab is shown.
    Object* dotsObj = Node("CuteDots", cuteView->transform(), {140, 40}, {0, -370});
    auto* dots = dotsObj->AddComponent<Legacy::PageDots>();
    // Each page has a grey dot and a yellow one at the same place. The braces evaluate from left
    // to right, so the yellow dot is created after its grey one and covers it while active.
    dots->m_Img = {
        Picture("DotGrey_1", dotsObj->transform(), "dot", {30, 30}, {-30, 0}, Color{1, 1, 1, 0.35f}),
        Picture("Dot_1", dotsObj->transform(), "dot", {30, 30}, {-30, 0}, kYellow),
        Picture("DotGrey_2", dotsObj->transform(), "dot", {30, 30}, {30, 0}, Color{1, 1, 1, 0.35f}),
        Picture("Dot_2", dotsObj->transform(), "dot", {30, 30}, {30, 0}, kYellow)};
    shop->_cuteDots = dots;

    // The random unlock and the ad for coins.
    auto* random = MakeButton("Random", s, {460, 160}, {-246, -800}, Color::white(), shop,
                              static_cast<int>(SkinShop::BTN::Random), "button_amber");
    Picture("Dice", random->transform(), "dice", {92, 92}, {-150, 6}, kViolet);
    engine::Text* randomLabel = Label("RandomUnlock", random->transform(), "RANDOM", 44, {260, 60}, {50, 28});
    auto* coinIcon = Picture("IconCoin", random->transform(), "coin", {50, 50}, {-10, -30});
    engine::Text* cost = Label("UnlockCost", random->transform(), "1,000", 40, {180, 56}, {80, -30});
    auto* ads = MakeButton("Ads", s, {460, 160}, {246, -800}, Color::white(), shop,
                           static_cast<int>(SkinShop::BTN::Ads), "button_green");
    Picture("AdIcon", ads->transform(), "ad", {92, 92}, {-150, 6});
    Picture("Coin", ads->transform(), "coin", {64, 64}, {-40, 6});
    engine::Text* reward = Label("AdReward", ads->transform(), "+100", 56, {200, 80}, {90, 6});
    engine::Text* adInfo = Label("AdInformation", s, "Watch an ad for coins", 32, {460, 50}, {246, -690},
                                 Color{1, 1, 1, 0.8f}, false);

    // The first two entries are the button plates themselves, so the shop can change how a button
    // looks as well as whether it reacts.
    shop->m_Img = {random->gameObject()->GetComponent<engine::Image>(),
                   ads->gameObject()->GetComponent<engine::Image>(), coinIcon};
    // Tab does not hand out its buttons, so they are fetched from the parent of each "on" look.
    // This breaks if the looks are ever nested one level deeper.
    shop->m_Btn = {close, coolOn->transform()->parent()->gameObject()->GetComponent<engine::Button>(),
                   cuteOn->transform()->parent()->gameObject()->GetComponent<engine::Button>(), random, ads};
    // Texts run "off" before "on" for each tab, the reverse of Tab's parameter order. m_Go below
    // follows the same order, with the CUTE view at index 4 before the COOL view at 5.
    shop->m_Txt = {coolOffText, coolOnText, cuteOffText, cuteOnText, adInfo, cost, randomLabel, reward, info};
    shop->m_Rt = {left, right, coolContainer};
    shop->m_Go = {coolOff, coolOn, cuteOff, cuteOn, cuteView, coolView};
}

// The static NewSkin::from decides the figure and must be set before the scene is built. The three
// sword origins show the sword; any other value falls back to the hero.
void BuildNewSkin(engine::Scene&) {
    const bool sword = NewSkin::from == NewSkin::From::SkinShop_Sword ||
                       NewSkin::from == NewSkin::From::TreasureBox_Sword ||
                       NewSkin::from == NewSkin::From::SkinUnlock_Sword;
    // Filled in by ScreenCanvas through the pointer, then handed to the screen, which keeps it as
    // _eventSystem.
    Object* events = nullptr;
    Object* canvas = ScreenCanvas("NewSkinCanvas", 970, true, &events);
    Object* screenObj = UIBuilder::Stretch("NewSkin", canvas->transform());
    auto* screen = screenObj->AddComponent<NewSkin>();
    screen->m_Transform = UIBuilder::Rect(screenObj);
    screen->_eventSystem = events;
    screen->_skinIncreaseValue = 25;
    engine::Transform* s = screenObj->transform();

    auto* rays = Picture("HighLight", s, "rays", {1200, 1200}, {0, 330}, Color{1, 0.88f, 0.45f, 0.55f});
    Object* particle = Picture("Particle", s, "confetti", {860, 860}, {0, 290})->gameObject();
    engine::Text* title = Label("Title", s, "NEW SKIN!", 110, {900, 140}, {0, 800}, kYellow);
    engine::Image* reward = nullptr;
    // Turntable also writes the figure's picture into reward, so this call has to come before
    // m_Img is filled.
    Turntable(s, {0, 330}, sword, screen->_pivotRoot, screen->_pivot, &reward);

    Object* gauge = Node("Gauge", s, {760, 64}, {0, -190});
    Picture("Back", gauge->transform(), "bar", {760, 64}, {0, 0}, Color{0.12f, 0.1f, 0.3f, 0.9f});
    // The fill is 748 x 52 inside a 760 x 64 back, which leaves a rim of 6 on each side.
    auto* on = Picture("GaugeOn", gauge->transform(), "bar", {748, 52}, {0, 0}, kGreen);
    on->type = engine::Image::Type::Filled;
    on->fillMethod = engine::Image::FillMethod::Horizontal;
    on->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
    // The dimmer lies over the green bar and fills from the right, the opposite way to it. An
    // amount of 0.3 would darken the right-hand 30 percent; it starts at 0, which shows nothing.
    auto* dim = Picture("Dim", gauge->transform(), "bar", {748, 52}, {0, 0}, Color{0, 0, 0, 0.25f});
    dim->type = engine::Image::Type::Filled;
    dim->fillMethod = engine::Image::FillMethod::Horizontal;
    dim->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Right);
    dim->SetFillAmount(0);
    engine::Text* progress = Label("Prgress", gauge->transform(), "100%", 44, {300, 56}, {0, 0});

    auto* claim =
        MakeButton("Claim", s, {560, 160}, {0, -470}, kGreen, screen, static_cast<int>(NewSkin::BTN::Claim));
    engine::Text* claimText = Label("Label", claim->transform(), "CLAIM", 60, {480, 90}, {0, 6});
    auto* unlock =
        MakeButton("Unlock", s, {560, 150}, {0, -650}, kPink, screen, static_cast<int>(NewSkin::BTN::Unlock));
    Picture("AdIcon", unlock->transform(), "ad", {84, 84}, {-190, 6});
    engine::Text* unlockText =
        Label("UnlockLabel", unlock->transform(), "UNLOCK ALL", 46, {360, 80}, {40, 6});
    auto* next = MakeButton("Next", s, {360, 110}, {0, -830}, Color{1, 1, 1, 0.2f}, screen,
                            static_cast<int>(NewSkin::BTN::Next));
    engine::Text* nextText = Label("Label", next->transform(), "NEXT", 44, {300, 70}, {0, 4});
    // The screen opens with the claim and unlock buttons; the next button is wired but stays
    // hidden until something activates it.
    next->gameObject()->SetActive(false);

    // These lists do not follow the order of creation: the dimmer comes before the green fill, and
    // the next button, built last, comes first in m_Btn.
    screen->m_Img = {reward, dim, on};
    screen->m_Btn = {next, claim, unlock};
    screen->m_Txt = {title, progress, nextText, claimText, unlockText};
    screen->m_Rt = {UIBuilder::Rect(rays->gameObject())};
    // The gauge is listed as a whole object, so one switch hides its back, both bars and the
    // percentage.
    screen->m_Go = {gauge, particle};
}

void BuildSkinUnlock(engine::Scene&) {
    // The skin's row is looked up by the static SKIN_ID, which must be set before the build. An id
    // without a row gives null, and the screen then shows the hero instead of failing.
    const auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(SkinUnlock::SKIN_ID);
    const bool sword = row && row->shop == "SWORD";
    Object* canvas = ScreenCanvas("SkinUnlockCanvas", 950);
    Object* screenObj = UIBuilder::Stretch("SkinUnlock", canvas->transform());
    auto* screen = screenObj->AddComponent<SkinUnlock>();
    screen->m_Transform = UIBuilder::Rect(screenObj);
    engine::Transform* s = screenObj->transform();

    auto* rays = Picture("HighLight", s, "rays", {1200, 1200}, {0, 330}, Color{0.75f, 0.85f, 1, 0.5f});
    engine::Text* title = Label("Title", s, "UNLOCK SKIN", 100, {900, 130}, {0, 800}, kYellow);
    Label("Subtitle", s, "Watch a short video to make it yours", 40, {900, 60}, {0, 710},
          Color{1, 1, 1, 0.8f}, false);
    Turntable(s, {0, 330}, sword, screen->_pivotRoot, screen->_pivot);

    auto* ads =
        MakeButton("Ads", s, {640, 170}, {0, -330}, kGreen, screen, static_cast<int>(SkinUnlock::BTN::Ads));
    Picture("AdIcon", ads->transform(), "ad", {92, 92}, {-220, 6});
    engine::Text* claim = Label("Claim", ads->transform(), "CLAIM IT", 60, {420, 90}, {50, 6});
    // This button has no plate, just text, so it is put together by hand: a clear image of 420 x
    // 100 takes the tap around the words.
    Object* closeObj = Node("Close", s, {420, 100}, {0, -540});
    auto* closeHit = closeObj->AddComponent<engine::Image>();
    closeHit->SetColor(Color::clear());
    auto* close = closeObj->AddComponent<engine::Button>();
    // The listener receives the screen as its argument and uses a constant id, so it needs no
    // captures.
    close->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        screen, std::function<void(Orbisk::UI::UIMono*)>([](Orbisk::UI::UIMono* u) {
            u->OnButtonEvent(static_cast<int>(SkinUnlock::BTN::Close));
        }));
    engine::Text* loseIt =
        Label("LoseIt", closeObj->transform(), "No, thanks", 44, {400, 80}, {0, 0}, Color{1, 1, 1, 0.75f});

    screen->m_Img = {rays};
    screen->m_Btn = {close, ads};
    screen->m_Txt = {title, loseIt, claim};
}

}  // namespace content::legacy
