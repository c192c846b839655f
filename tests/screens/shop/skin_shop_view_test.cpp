// The shop's tabs, pages and cells, the preview and equipping owned items.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/progress/inventory_helper.h"
#include "skin_shop_fixture.h"

namespace skin_shop_test {
namespace {

using Orbisk::Core::User;
using Orbisk::Statics::EShopType;
using Script::Helper::InventoryHelper;

// A skin-table row; price 0 coins, 1 watched ads, 2 shadow reward.
std::string Row(int id, const char* shop, const char* tap, int order, int price = 0, int cost = 100) {
    // Thumbnail and resource names are built from the id, so two rows of one table never share a
    // picture name.
    return "\"id\":" + std::to_string(id) + ",\"key\":\"k" + std::to_string(id) + "\",\"shop\":\"" + shop +
           "\",\"tap\":\"" + tap + "\",\"order\":" + std::to_string(order) +
           ",\"price_type\":" + std::to_string(price) + ",\"cost\":" + std::to_string(cost) +
           ",\"thumbnail\":\"t" + std::to_string(id) + "\",\"resource\":\"r" + std::to_string(id) + "\"";
}

std::vector<int> Ids(const std::vector<const Orbisk::Statics::Skin*>& rows) {
    std::vector<int> out;
    for (const auto* r : rows) out.push_back(r->id);
    return out;
}

// Adds no set-up of its own: each test loads the table it needs before opening the shop.
class ShopViewTest : public SkinShopTest {
  protected:
    // Names of the active tab buttons, in order; both looks must carry the same name.
    std::vector<std::string> TabNames() const {
        std::vector<std::string> out;
        for (const auto& b : shop->_tapButtons) {
            // Empty entries and switched-off buttons are left out, so the result holds just the
            // tabs a player could see.
            if (!b || !b->gameObject()->activeSelf()) continue;
            EXPECT_EQ(b->TXT_TapName_On->text(), b->TXT_TapName_Off->text());
            out.push_back(b->TXT_TapName_On->text());
        }
        return out;
    }
    // Ids of the active cells of tab `tab`, page after page.
    std::vector<int> CellIds(int tab) const {
        // Only the flags of the page and the cell count, not whether the tab's content is shown,
        // so the cells of a hidden tab can be read too. An active cell is expected to have an
        // item.
        std::vector<int> out;
        for (const auto& page : shop->_tapContents[static_cast<size_t>(tab)]->_pages)
            if (page->gameObject()->activeSelf())
                for (const auto& cell : page->_items)
                    if (cell->gameObject()->activeSelf()) out.push_back(cell->Skin()->id);
        return out;
    }
};

// Tabs appear in the order in which their kind is first met in the table, while cells within a tab
// follow the order column. In the second case the table starts with accessory 2, so accessories
// form the first tab, and 4 with order 1 stands before 2 with order 2. Rows that belong to the
// other shop type are left out.
TEST_F(ShopViewTest, TabsFollowTheFirstMetKindAndCellsFollowOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        EShopType shop;
        std::vector<std::string> names;
        std::vector<std::vector<int>> cells;
    };
    const std::vector<Case> cases = {
        {"skins met first",
         {Row(3, "PEN", "SKIN", 2), Row(21, "PEN", "ACC", 1), Row(1, "PEN", "SKIN", 1),
          Row(41, "THEME", "FRAME", 1)},
         EShopType::PEN,
         {"UI_SHOP_TAP_PEN_SKIN", "UI_SHOP_TAP_PEN_ACC"},
         {{1, 3}, {21}}},
        {"accessories met first in the table",
         {Row(2, "PEN", "ACC", 2), Row(5, "PEN", "SKIN", 1), Row(4, "PEN", "ACC", 1)},
         EShopType::PEN,
         {"UI_SHOP_TAP_PEN_ACC", "UI_SHOP_TAP_PEN_SKIN"},
         {{4, 2}, {5}}},
        {"frame shop",
         {Row(1, "PEN", "SKIN", 1), Row(42, "THEME", "FRAME", 2), Row(41, "THEME", "FRAME", 1)},
         EShopType::THEME,
         {"UI_SHOP_TAP_THEME_FRAME"},
         {{41, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the tables so that rows of the previous case cannot turn up in this one.
        Orbisk::Statics::DataBase::Reset();
        SetSkins(c.rows);
        ASSERT_NE(Open(c.shop), nullptr);
        EXPECT_EQ(TabNames(), c.names);
        // Has to hold before the loop, which uses the same index for the shop's tabs and the
        // expected ones.
        ASSERT_EQ(shop->_skinSetByTap.size(), c.cells.size());
        for (size_t t = 0; t < c.cells.size(); ++t) {
            // The grouped rows and the cells on screen are compared separately, so a failure tells
            // whether sorting the items or filling the cells went wrong.
            EXPECT_EQ(Ids(shop->_skinSetByTap[t].second), c.cells[t]);
            EXPECT_EQ(CellIds(static_cast<int>(t)), c.cells[t]);
        }
        // The first tab is shown and selected.
        EXPECT_TRUE(shop->_tapContents[0]->gameObject()->activeSelf());
        EXPECT_TRUE(shop->_tapButtons[0]->Select());
        CloseAndUnload();
    }
}

// Contents and buttons are two separate lists that must change together, so both are checked after
// a switch.
TEST_F(ShopViewTest, SwitchingTabsShowsOneContentAndSelectsOneButton) {
    SetSkins({Row(1, "PEN", "SKIN", 1), Row(21, "PEN", "ACC", 1)});
    Open(EShopType::PEN);
    TapTab(1);
    EXPECT_FALSE(shop->_tapContents[0]->gameObject()->activeSelf());
    EXPECT_TRUE(shop->_tapContents[1]->gameObject()->activeSelf());
    EXPECT_FALSE(shop->_tapButtons[0]->Select());
    EXPECT_TRUE(shop->_tapButtons[1]->Select());
    TapTab(1);  // the current tab again changes nothing
    EXPECT_TRUE(shop->_tapContents[1]->gameObject()->activeSelf());
    TapTab(0);
    EXPECT_TRUE(shop->_tapContents[0]->gameObject()->activeSelf());
    EXPECT_FALSE(shop->_tapContents[1]->gameObject()->activeSelf());
    EXPECT_EQ(shop->_currentTapIndex, 0);
}

// The cases sit on either side of a full page: 6 rows fill one page, 7 need a second with one
// cell, 12 fill two and 13 need a third with one cell.
TEST_F(ShopViewTest, PagesStandSideBySideAfterTheMarginAndHoldTheirCapacity) {
    struct Case {
        int rows;
        int pages;
        int lastPageCells;
    };
    for (Case c : {Case{1, 1, 1}, Case{kCapacity, 1, kCapacity}, Case{kCapacity + 1, 2, 1},
                   Case{2 * kCapacity, 2, kCapacity}, Case{2 * kCapacity + 1, 3, 1}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        Orbisk::Statics::DataBase::Reset();
        std::vector<std::string> rows;
        for (int i = 1; i <= c.rows; ++i) rows.push_back(Row(i, "PEN", "SKIN", i));
        SetSkins(rows);
        Open(EShopType::PEN);
        TapContent* content = shop->_tapContents[0].get();
        int active = 0;
        for (size_t p = 0; p < content->_pages.size(); ++p) {
            TapPage* page = content->_pages[p].get();
            if (!page->gameObject()->activeSelf()) continue;
            ++active;
            EXPECT_EQ(page->ItemsCount(), kCapacity);
            // The second page starts at item 6, the third at item 12.
            EXPECT_EQ(page->_beginIndex, static_cast<int>(p) * kCapacity);
            // The margin comes once before the first page and the pages follow without gaps: page
            // index 1 stands at the spacing plus 900.
            EXPECT_FLOAT_EQ(page->_rtfSelf->anchoredPosition().x,
                            content->_pageSpacing + static_cast<float>(p) * kPageWidth);
            EXPECT_FLOAT_EQ(page->PageRectSize().x, kPageWidth);
        }
        EXPECT_EQ(active, c.pages);
        // The margin counts on both sides, so three pages need 2700 plus twice the spacing.
        EXPECT_FLOAT_EQ(content->_rtfScrollContents->sizeDelta().x,
                        2 * content->_pageSpacing + static_cast<float>(c.pages) * kPageWidth);
        int lastCells = 0;
        // Each active cell adds 1, as the flag converts to a number.
        for (const auto& cell : content->_pages[static_cast<size_t>(c.pages - 1)]->_items)
            lastCells += cell->gameObject()->activeSelf();
        EXPECT_EQ(lastCells, c.lastPageCells);
        // Together with the count on the last page, this shows that no item is dropped or shown
        // twice.
        EXPECT_EQ(CellIds(0).size(), static_cast<size_t>(c.rows));
        CloseAndUnload();
    }
}

// One item for each way a cell can look. Items 1 and 2 have the same price, so the difference
// between them comes from ownership alone; items 4 and 5 differ only in having been found. Item 6
// has the price type 7, which the shop does not know.
TEST_F(ShopViewTest, CellsShowTheirPriceByPriceType) {
    SetSkins({Row(1, "PEN", "SKIN", 1, 0, 300), Row(2, "PEN", "SKIN", 2, 0, 300),
              Row(3, "PEN", "SKIN", 3, 1, 3), Row(4, "PEN", "SKIN", 4, 2, 0), Row(5, "PEN", "SKIN", 5, 2, 0),
              Row(6, "PEN", "SKIN", 6, 7, 0)});
    User::SetSkinUnlocked(2);
    User::SetSkin(2);
    // Two of the three ads for item 3 are counted as watched, hence the label "2/3".
    User::IncreaseSkinCnt(3, 2);
    User::SetSkinFound(5);
    Open(EShopType::PEN);

    // The flags say which parts of the cell are visible: locked and owned stand for the two
    // backgrounds, light and fx for the two light images. The cost is the text of whichever cost
    // label is shown.
    struct Look {
        int id;
        bool locked, owned, selected, coinCost, adsCost, light, fx;
        std::string cost;
        engine::Color icon;
    };
    const engine::Color white = engine::Color::white(), black = engine::Color::black();
    const Look looks[] = {
        {1, true, false, false, true, false, false, false, "300", white},  // coins, locked
        {2, false, true, true, false, false, false, false, "", white},     // coins, owned and equipped
        {3, true, false, false, false, true, true, true, "2/3", white},    // two of three ads watched
        {4, true, false, false, false, false, true, false, "", black},     // shadow reward, not found
        {5, true, false, false, false, true, true, true, "UI_SHOP_TAPPAGEITEM_SHADOW_GET", white},  // found
        {6, true, false, false, false, false, false, false, "", black},  // unknown price type
    };
    for (const Look& l : looks) {
        SCOPED_TRACE("item " + std::to_string(l.id));
        TapPageItem* c = Cell(l.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Shown(c->IMG_BgLocked.get()), l.locked);
        EXPECT_EQ(Shown(c->IMG_BgUnlocked.get()), l.owned);
        EXPECT_EQ(Shown(c->IMG_SelectedFrame.get()), l.selected);
        EXPECT_EQ(Shown(c->IMG_CoinCostBg.get()), l.coinCost);
        EXPECT_EQ(Shown(c->IMG_AdsCostBg.get()), l.adsCost);
        EXPECT_EQ(Shown(c->IMG_BgLight.get()), l.light);
        EXPECT_EQ(Shown(c->IMG_FxLight.get()), l.fx);
        // A label is compared only when its background is shown, since the text of a hidden one
        // does not matter to a player.
        if (l.coinCost) {
            EXPECT_EQ(c->TXT_CoinCost->text(), l.cost);
        }
        if (l.adsCost) {
            EXPECT_EQ(c->TXT_AdsCost->text(), l.cost);
        }
        EXPECT_EQ(c->IMG_Icon->color(), l.icon);
        EXPECT_NE(c->IMG_Icon->sprite, nullptr);
    }
    // Each price type has its own background colour. These are read from the cell's fields, so
    // changing a colour there does not break the test.
    EXPECT_EQ(Cell(1)->IMG_BgLocked->color(), Cell(1)->_bgColorCoinStyle);
    EXPECT_EQ(Cell(3)->IMG_BgLocked->color(), Cell(3)->_bgColorAdsStyle);
    EXPECT_EQ(Cell(4)->IMG_BgLocked->color(), Cell(4)->_bgColorShadowReward);
    EXPECT_EQ(Cell(6)->IMG_BgLocked->color(), Cell(6)->_bgColorGray);
    // The message is matched as text, spaces included, so rewording it in the cell means changing
    // it here too.
    EXPECT_TRUE(log->Contains(
        "[TapPageItem.SetView] 지원하지 않는 스킨의 PriceType 입니다.  skinId: 6,  priceType: Unknown"));
}

// All items are owned from the start, so a tap equips and never buys.
TEST_F(ShopViewTest, TappingOwnedItemsEquipsThemInTheirSlotAndOnThePreview) {
    SetSkins({Row(1, "PEN", "SKIN", 1), Row(2, "PEN", "SKIN", 2), Row(21, "PEN", "ACC", 1),
              Row(22, "PEN", "ACC", 2), Row(41, "THEME", "FRAME", 1), Row(42, "THEME", "FRAME", 2)});
    for (int id : {1, 2, 21, 22, 41, 42}) User::SetSkinUnlocked(id);
    InventoryHelper::EquipPenSkin(1, true);
    Open(EShopType::PEN);
    // The cast is valid because BuildShop assigns a QuadRenderer to this field.
    auto* body = static_cast<engine::QuadRenderer*>(shop->_dummyPen->bodyRenderer.get());
    // Textures are compared by pointer, so the resource manager has to hand out the same object
    // for a skin each time it is asked.
    auto bodyOf = [](int id) {
        return Script::SkinResourceManager::Instance().GetBodySkin(
            Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(id));
    };
    EXPECT_EQ(body->material()->mainTexture(), bodyOf(1).get());

    // Pen skins: the tapped one is worn, saved, and the only one shown as equipped.
    Tap(2);
    EXPECT_EQ(User::Skin(), 2);
    EXPECT_EQ(SavedProfile().skin, 2);
    EXPECT_EQ(body->material()->mainTexture(), bodyOf(2).get());
    EXPECT_TRUE(Shown(Cell(2)->IMG_SelectedFrame.get()));
    EXPECT_FALSE(Shown(Cell(1)->IMG_SelectedFrame.get()));
    Tap(2);  // already equipped: equipped again, nothing else changes
    EXPECT_EQ(User::Skin(), 2);

    // Accessories: one visible at a time, each made once, on the UI layer.
    TapTab(1);
    Tap(21);
    Tap(22);
    Tap(21);
    EXPECT_EQ(User::Item(), 21);
    EXPECT_EQ(SavedProfile().item, 21);
    // Three taps on two accessories leave two entries, so the second tap on 21 used the object
    // made by the first. The count is checked before the lookups below, which on a standard map
    // would add a missing key.
    ASSERT_EQ(shop->_dummyPen->skinAccessorySet.size(), 2u);
    engine::Object* a = shop->_dummyPen->skinAccessorySet[21].get();
    engine::Object* b = shop->_dummyPen->skinAccessorySet[22].get();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The layer is checked on the accessory itself, as the object comes from a registered prefab
    // and not from the scene built for the shop.
    EXPECT_EQ(a->layer, engine::Layers::NameToLayer("UI"));
    EXPECT_TRUE(Shown(Cell(21)->IMG_SelectedFrame.get()));
    EXPECT_FALSE(Shown(Cell(22)->IMG_SelectedFrame.get()));
    CloseAndUnload();

    // Frames: the frame slot of the inventory and the frame picture.
    Open(EShopType::THEME);
    // The frame shop swaps the whole preview: the turntable goes off and the frame view comes on.
    EXPECT_FALSE(shop->_rotationPivot_Parent->gameObject()->activeSelf());
    EXPECT_TRUE(shop->_themeFrame->activeSelf());
    Tap(42);
    EXPECT_EQ(InventoryHelper::GetEquippedFrameId(), 42);
    EXPECT_EQ(shop->IMG_ThemeFrame->sprite, Script::SkinResourceManager::Instance().GetFrameSprite(
                                                Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(42)));
    // Going back to the first frame shows that the slot is replaced each time and that the mark
    // moves with it.
    Tap(41);
    EXPECT_EQ(InventoryHelper::GetEquippedFrameId(), 41);
    EXPECT_TRUE(Shown(Cell(41)->IMG_SelectedFrame.get()));
    EXPECT_FALSE(Shown(Cell(42)->IMG_SelectedFrame.get()));
}

// The parent is tilted by 30 degrees so that its own up axis differs from the world's. Turning
// about the world's axis would carry the pen off the tilted one, which an upright turntable would
// not reveal.
TEST_F(ShopViewTest, ThePenTurnsAboutTheTurntablesOwnUpAxis) {
    SetSkins({Row(1, "PEN", "SKIN", 1)});
    Open(EShopType::PEN);
    shop->_rotationPivot_Parent->SetRotation(engine::Quaternion::Euler(0, 0, 30));
    // The pen has already been turning during the steps in Open, so the angle is set to 0 before
    // measuring.
    shop->_penRotationY = 0;
    Step(60);  // one second at 45 degrees per second
    EXPECT_NEAR(shop->_penRotationY, 45, 0.01);
    const engine::Vector3 up = shop->_rotationPivot_Pen->up();
    const engine::Vector3 axis = shop->_rotationPivot_Parent->up();
    // For two unit vectors a dot product of 1 means that they point the same way.
    EXPECT_NEAR(engine::Vector3::Dot(up, axis), 1, 1e-4);  // turning leaves the pen on the tilted axis
    // The tilt of the parent is kept.
    EXPECT_NEAR(shop->_rotationPivot_Parent->eulerAngles().z, 30, 0.01);
}

// The table holds a pen item and the frame shop is opened, so nothing is left to show. OnClose is
// called once, no tab is built and the index stays at -1.
TEST_F(ShopViewTest, AShopWithoutItemsOfItsTypeBuildsNothingAndCallsItsCallback) {
    SetSkins({Row(1, "PEN", "SKIN", 1)});
    int callbacks = 0;
    SkinShop_v2::StartParam::OnClose = [&] { ++callbacks; };
    Open(EShopType::THEME);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(shop->_skinSetByTap.empty());
    EXPECT_EQ(shop->_currentTapIndex, -1);
    CloseAndUnload();  // the close button still works
    // Exactly one close event, raised by the tap on the button: finding no items called the
    // callback but did not raise the event.
    EXPECT_EQ(closeEvents, 1);
}

}  // namespace
}  // namespace skin_shop_test
