// The older skin shop: where its cells go, selecting, the CUTE pages and the roulette.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_view.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "legacy_fixture.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/skin_shop.h"

namespace {

using Legacy::CoolItem;
using Legacy::CuteItem;
using Legacy::LegacyScenes;
using Legacy::LegacyScreen;
using Legacy::SkinShop;
using Orbisk::Core::User;

// Builds an older skin shop by hand and checks its cell layout, tabs, selection, touch paging and
// roulette. Skin rows that should become cells must be set before MakeShop, because its closing
// Step is the shop's first frame. Lock state lives in the User profile and is looked up by cell
// id, so the selection and roulette tests assign known ids and refresh the cells before acting.
// The roulette also needs its candidate list rebuilt before it starts.
class SkinShopTest : public legacy_testing::LegacyTest {
  protected:
    // A shop whose cell templates stand in their containers, started on its first frame.
    SkinShop* MakeShop(SkinShop::ESHOP kind) {
        // The kind is a static that the shop reads, so it is set before the screen exists.
        SkinShop::shop = kind;
        shop = Make<SkinShop>("SkinShop", {.img = 3, .btn = 5, .txt = 9, .rt = 3, .go = 6});
        // The template is a child of its container, so the child counts in the tests include it.
        auto* cute = Make<CuteItem>("Cute", {.img = 5, .btn = 1}, shop->m_Rt[0]->transform());
        cute->owner = shop;
        shop->_cuteItem = cute;
        auto* cool = Make<CoolItem>("Cool", {.img = 5, .btn = 1}, shop->m_Rt[2]->transform());
        cool->owner = shop;
        shop->_coolItem = cool;
        auto* dots = Make<Legacy::PageDots>("Dots", {.img = 4}, shop->transform());
        shop->_cuteDots = dots;
        // The CUTE scroll: a viewport one page wide over two pages.
        engine::Object* view = engine::UIBuilder::Node("CuteScroll", shop->transform(), {100, 100});
        // Content is 200 wide behind a 100 wide view, so normalized position 0 is the first page
        // and 1 the second.
        engine::Object* content = engine::UIBuilder::Node("Content", view->transform(), {200, 100});
        auto* scroll = view->AddComponent<engine::ScrollView>();
        scroll->content = engine::UIBuilder::Rect(content);
        scroll->vertical = false;
        // Without inertia the scroll does not coast on after a drag, so movement after a release
        // comes from the shop's snapping.
        scroll->inertia = false;
        shop->_cuteScroll = scroll;
        Step();
        return shop;
    }
    int Children(SkinShop::RT rt) const { return (*shop)[rt]->transform()->childCount(); }
    // Ids run up from firstId: four rows from 11 give 11, 12, 13 and 14.
    static std::vector<Row> Rows(int n, const std::string& shopName, const std::string& tap,
                                 int firstId = 1) {
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i) rows.push_back({firstId + i, shopName, tap});
        return rows;
    }

    // The shop made last; Children reads it, so MakeShop has to run first.
    SkinShop* shop = nullptr;
};

TEST_F(SkinShopTest, CuteCellsFillTheLeftPageWithSixThenTheRight) {
    struct Case {
        int cute;
        int left, right;
    };
    // Zero rows still leave one child on the left, the hidden template. With 7 rows the template
    // and five copies fill the left page and the seventh goes right; 12 rows fill both.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {6, 6, 0}, {7, 6, 1}, {12, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cute);
        // SetSkins adds rows, so the table is emptied to keep those of the round before out.
        Orbisk::Statics::DataBase::Reset();
        SetSkins(Rows(c.cute, "SKIN", "CUTE"));
        MakeShop(SkinShop::ESHOP::SKIN);
        EXPECT_EQ(Children(SkinShop::RT::CuteContainer_L), c.left);
        EXPECT_EQ(Children(SkinShop::RT::CuteContainer_R), c.right);
        EXPECT_EQ(static_cast<int>(shop->_cuteItemList->size()), c.cute);
        // The template cell takes the first row; without rows it is not shown.
        EXPECT_EQ(shop->_cuteItem->gameObject()->activeSelf(), c.cute > 0);
        // With nothing on the right page the CUTE scroll stays put and the dots are hidden.
        EXPECT_EQ(shop->_cuteScroll->enabled(), c.right > 0);
        EXPECT_EQ(shop->_cuteDots->gameObject()->activeSelf(), c.right > 0);
        // Removed at once, since no frame is stepped before the next round builds its shop.
        engine::Object::DestroyImmediate(shop->gameObject());
    }
}

TEST_F(SkinShopTest, EachShopTakesOnlyItsOwnRows) {
    std::vector<Row> rows = Rows(3, "SKIN", "CUTE", 1);
    // The SWORD shop must pick just 10 and 11: rows 1 to 3 belong to the other shop, and PEN
    // matches neither, even though its rows are CUTE.
    for (const Row& r : Rows(2, "SWORD", "COOL", 10)) rows.push_back(r);
    for (const Row& r : Rows(2, "PEN", "CUTE", 20)) rows.push_back(r);
    SetSkins(rows);
    MakeShop(SkinShop::ESHOP::SWORD);
    EXPECT_EQ(shop->_cuteItemList->size(), 0u);
    EXPECT_EQ(shop->_coolItemList->size(), 2u);
    EXPECT_EQ(Children(SkinShop::RT::CoolContainer), 2);
    // The template took the first row; the copy keeps the owner.
    EXPECT_EQ((*shop->_coolItemList)[0].get(), shop->_coolItem.get());
    EXPECT_EQ((*shop->_coolItemList)[1]->owner.get(), shop);
    // Opening the shop is enough to send one visit event and one ad prompt; no button has been
    // pressed.
    EXPECT_EQ(EventCount("visit_shop"), 1);
    EXPECT_EQ(AdPlacements("prompt"), (std::vector<std::string>{"shopcoin"}));
}

TEST_F(SkinShopTest, TheEquippedSkinPicksTheTab) {
    SetSkins({{4, "SKIN", "COOL"}, {5, "SKIN", "CUTE"}});
    // Skin 4 is a COOL row, so the shop must open on that tab. The Off object shown is the one of
    // the tab that is not open, which is why CuteOff is on here and CoolOff after the switch.
    User::SetSkin(4);
    MakeShop(SkinShop::ESHOP::SKIN);
    EXPECT_TRUE((*shop)[SkinShop::GO::CoolView]->activeSelf());
    EXPECT_FALSE((*shop)[SkinShop::GO::CuteView]->activeSelf());
    EXPECT_TRUE((*shop)[SkinShop::GO::CuteOff]->activeSelf());
    shop->OnButtonEvent(static_cast<int>(SkinShop::BTN::CUTE));
    EXPECT_TRUE((*shop)[SkinShop::GO::CuteView]->activeSelf());
    EXPECT_TRUE((*shop)[SkinShop::GO::CoolOff]->activeSelf());
    EXPECT_FALSE((*shop)[SkinShop::GO::CoolOn]->activeSelf());
}

TEST_F(SkinShopTest, SelectingALockedCellChangesNothingInEitherTab) {
    SetSkins({{4, "SKIN", "COOL"}, {5, "SKIN", "CUTE"}});
    MakeShop(SkinShop::ESHOP::SKIN);
    shop->_coolItem->id = 4;
    shop->_cuteItem->id = 5;
    shop->RefreshItems();
    shop->OnSelectCoolItem(4);
    shop->OnSelectCuteItem(5);
    // Still -1, the value of a profile with no skin chosen, so neither call equipped anything.
    EXPECT_EQ(User::Skin(), -1);
    EXPECT_FALSE((*shop->_cuteItem)[CuteItem::IMG::Select]->gameObject()->activeSelf());
    EXPECT_EQ((*shop->_cuteItem)[CuteItem::IMG::Item]->color().a, 0.5f);

    // The unlock goes into the profile; RefreshItems then brings the cell up to date before it is
    // pressed.
    User::SetSkinUnlocked(5);
    shop->RefreshItems();
    (*shop->_cuteItem)[CuteItem::BTN::CuteItem]->Press();
    EXPECT_EQ(User::Skin(), 5);
    EXPECT_TRUE((*shop->_cuteItem)[CuteItem::IMG::Select]->gameObject()->activeSelf());
    EXPECT_TRUE((*shop->_cuteItem)[CuteItem::IMG::Active]->gameObject()->activeSelf());
}

TEST_F(SkinShopTest, CoolCellShowsTheAdBadgeOnceEnoughAdsWereWatched) {
    SetSkins({{4, "SWORD", "COOL"}});
    MakeShop(SkinShop::ESHOP::SWORD);
    CoolItem* cell = shop->_coolItem;
    cell->id = 4;
    const std::pair<int, bool> counts[] = {{99, false}, {1, true}};  // 99, then 100 in all
    for (const auto& [add, badge] : counts) {
        // The call adds to the stored count, so the limit is tested from both sides: no badge at
        // 99, a badge at 100. The picture goes from half to full opacity along with it, while the
        // status stays LOCKED.
        User::IncreaseSkinCnt(4, add);
        cell->RefreshStatus();
        EXPECT_EQ((*cell)[CoolItem::IMG::Ad]->gameObject()->activeSelf(), badge);
        EXPECT_EQ((*cell)[CoolItem::IMG::Item]->color().a, badge ? 1.0f : 0.5f);
        EXPECT_EQ(cell->status, CoolItem::Status::LOCKED);
    }
    User::SetSkinUnlocked(4);
    // Selecting works although the cell still says LOCKED, so the decision does not rest on the
    // cell's status. In the SWORD shop the choice lands in User::Item, not User::Skin.
    shop->OnSelectCoolItem(4);
    EXPECT_EQ(User::Item(), 4);
    EXPECT_EQ(cell->status, CoolItem::Status::LOCKED);  // until the next refresh
    cell->RefreshStatus();
    EXPECT_FALSE((*cell)[CoolItem::IMG::Ad]->gameObject()->activeSelf());
    EXPECT_TRUE((*cell)[CoolItem::IMG::Active]->gameObject()->activeSelf());
}

// A touch that moves more than 10 pixels snaps the CUTE scroll to the page it moved towards.
TEST_F(SkinShopTest, TouchSnapsTheCutePagesOnlyPastTenPixels) {
    // Eight rows put two cells on the right page; with none there the scroll would be switched
    // off.
    SetSkins(Rows(8, "SKIN", "CUTE"));
    MakeShop(SkinShop::ESHOP::SKIN);
    auto* scroll = shop->_cuteScroll.get();
    struct Case {
        float move;
        float from, to;  // scroll position when the touch begins and where the drag left it
        float end;
        int page;
    };
    const Case cases[] = {
        {8, 0, 0.3f, 0.3f, 1},  // too short: stays
        {40, 0, 0.3f, 1, 2},    // moved forward: page 2
        {-40, 1, 0.8f, 0, 1},   // moved back: page 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        scroll->SetHorizontalNormalizedPosition(c.from);
        engine::Input::Queue(engine::InputEvent::TouchDown(0, {200, 300}));
        Step();
        // Moves the scroll directly in place of drag events; the shop sees just the touch going
        // down and coming up c.move pixels away.
        scroll->SetHorizontalNormalizedPosition(c.to);
        engine::Input::Queue(engine::InputEvent::TouchUp(0, {200 + c.move, 300}));
        // Half a second is enough for the snap to settle. In the short-touch row the scroll stays
        // at 0.3 and the first dot stays lit.
        Step(30);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.end, 1e-3);
        EXPECT_EQ((*shop->_cuteDots)[Legacy::PageDots::IMG::Dot_2]->gameObject()->activeSelf(), c.page == 2);
        EXPECT_EQ((*shop->_cuteDots)[Legacy::PageDots::IMG::Dot_1]->gameObject()->activeSelf(), c.page == 1);
    }
}

// With two or more locked CUTE cells the roulette flashes eight times, waiting 0.2, 0.2, 0.2,
// 0.3, 0.4, 0.5, 0.6 and 0.7 s, never lighting the same cell twice in a row, then unlocks the
// last one lit and opens the new-skin screen.
TEST_F(SkinShopTest, RouletteSlowsDownThenUnlocksTheLastCellLit) {
    SetSkins(Rows(4, "SKIN", "CUTE", 11));
    MakeShop(SkinShop::ESHOP::SKIN);
    for (int i = 0; i < 4; ++i) (*shop->_cuteItemList)[i]->id = 11 + i;
    shop->RefreshItems();
    // Gathers the cells that are still locked, here all four, as the candidates CO_Random picks
    // from.
    shop->RefreshGachaList();
    ASSERT_EQ(shop->_gachaTargetList->size(), 4u);
    // A fixed seed makes the order of cells the same on each run.
    engine::Random::InitState(5);

    // Gives 0 when no cell is lit, the cell's id when one is, and -1 when more are. This relies on
    // ids above 0.
    auto lit = [&] {
        int found = 0;
        for (auto& cell : *shop->_cuteItemList)
            if ((*cell)[CuteItem::IMG::Gatcha]->gameObject()->activeSelf()) found = found ? -1 : cell->id;
        return found;
    };
    for (auto& cell : *shop->_cuteItemList) cell->HideGachaLight();
    const double dt = 0.01;
    shop->StartRoutine(shop->CO_Random());
    EXPECT_TRUE(shop->_inputLock);
    // The first cell is lit as soon as the routine starts, before a frame is stepped, so the first
    // flash is noted here.
    std::vector<double> flashes = {engine::Time::time()};
    std::vector<int> order = {lit()};
    // The waits add up to 3.1 s; 500 frames of 0.01 s allow 5 s, so a routine that never ends
    // fails the test instead of hanging it.
    for (int frame = 0; frame < 500 && shop->_inputLock; ++frame) {
        Step(1, dt);
        const int now = lit();
        // A flash is recognised by a change of the lit id. If the same cell lit twice running, two
        // flashes would merge and the count of 9 below would not be reached.
        if (now > 0 && now != order.back()) {
            flashes.push_back(engine::Time::time());
            order.push_back(now);
        }
        // The end of the last wait has no new light to mark it, so the release of the input lock
        // does: eight lightings and this end make nine times, with eight gaps between them.
        if (!shop->_inputLock) flashes.push_back(engine::Time::time());
    }
    ASSERT_FALSE(shop->_inputLock);
    const double expected[] = {0.2, 0.2, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    ASSERT_EQ(flashes.size(), 9u);
    // Times are sampled once per frame, so a gap may be off by a frame at either end.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(flashes[i + 1] - flashes[i], expected[i], 2 * dt) << i;
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
    const int winner = order.back();
    EXPECT_TRUE(User::IsSkinUnlocked(winner));
    EXPECT_EQ(User::Skin(), winner);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(User::IsDirty());
    Step();
    EXPECT_EQ(loads, (std::vector<std::string>{LegacyScenes::NEW_SKIN}));
}

TEST_F(SkinShopTest, RouletteWithOneOrNoCandidateDoesNotWait) {
    SetSkins({{3, "SKIN", "CUTE"}});
    MakeShop(SkinShop::ESHOP::SKIN);
    shop->_cuteItem->id = 3;
    shop->RefreshItems();
    shop->RefreshGachaList();
    shop->StartRoutine(shop->CO_Random());
    // The lock is already free when StartRoutine returns, so the single candidate was unlocked
    // without waiting a frame.
    EXPECT_FALSE(shop->_inputLock);
    EXPECT_TRUE(User::IsSkinUnlocked(3));

    shop->RefreshGachaList();  // none is locked now
    EXPECT_TRUE(shop->_gachaTargetList->empty());
    // A known value to compare with: a roulette without candidates must leave it at 0.
    User::SetSkin(0);
    shop->StartRoutine(shop->CO_Random());
    EXPECT_FALSE(shop->_inputLock);
    EXPECT_EQ(User::Skin(), 0);
    Step();
    // One load for two runs: the empty roulette opens no new-skin screen.
    EXPECT_EQ(LoadCount(LegacyScenes::NEW_SKIN), 1);
}

TEST_F(SkinShopTest, CloseAndBackKeySaveAndReturnToTheOlderGameScene) {
    MakeShop(SkinShop::ESHOP::SKIN);
    // Gives leaving the shop something to save before the profile is checked.
    User::SetCoin(5);
    engine::Input::Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Step(2);
    EXPECT_FALSE(User::IsDirty());
    EXPECT_EQ(loads, (std::vector<std::string>{LegacyScenes::GAME_SCENE}));
}

TEST_F(SkinShopTest, UnknownOrMissingSkinsAreLogged) {
    SetSkins({{4, "PEN", "COOL"}});
    MakeShop(SkinShop::ESHOP::SKIN);
    // Id 4 has a row whose shop is not supported and id 8 has no row; the two failures log
    // different messages.
    shop->RefreshCurrentSkin(4);
    shop->RefreshCurrentSkin(8);
    EXPECT_TRUE(log->Contains("[SkinShop.RefreshCurrentSkin] 지원하지 않는 상점 입니다. tap: PEN"));
    EXPECT_TRUE(log->Contains("[SkinShop.RefreshCurrentSkin] 해당 스킨 정보를 찾을 수 없습니다. id: 8"));
}

}  // namespace
