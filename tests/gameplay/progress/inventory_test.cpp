/*
 * Checks unlocking of pens, equipping of skins, ad counts and the starter pack against a small
 * skin table. The state lies in two places: User holds skin ownership and the equipped pen skin,
 * while the inventory group of AppCache holds unlocked pens, new pens and the equipped frame.
 * Tests tell saved from unsaved changes by reloading that group or by asking User whether it is
 * dirty. The busCalls list of the base fixture shows which equip keys were raised, and a refused
 * or failed equip must leave it empty.
 */
#include <gtest/gtest.h>

#include "framework/profile/user.h"
#include "framework/statics/skin.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/inventory_helper.h"
#include "gameplay/progress/user_data_util.h"
#include "progress_fixture.h"
#include "sdk/analytics_play.h"

namespace {
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::EShopType;
using Orbisk::Statics::ETapType;
using Orbisk::Statics::Skin;
using Script::DrawingPenType;
using Script::GlobalEventType;
using Script::UserDataUtil;
using Script::Cache::AppCache;
using Script::Helper::InventoryHelper;

// Gives each test the same skin rows, an inventory loaded from an empty folder and a recorder in
// place of the analytics.
class InventoryTest : public progress_testing::ProgressTest {
  protected:
    void SetUp() override {
        // Has to come first, since it sets up the world and the private folder that the steps
        // below work in.
        ProgressTest::SetUp();
        // Pen skins 12 and 13, accessory 20, frames 40 and 41, a skin of no slot, and ad-priced rows.
        Table<Skin>(R"({"id":"id"})",
                    {
                        R"({"id":12,"cost":100,"price_type":0,"shop":"PEN","tap":"SKIN"})",
                        R"({"id":13,"cost":100,"price_type":0,"shop":"PEN","tap":"SKIN"})",
                        R"({"id":20,"cost":5,"price_type":1,"shop":"PEN","tap":"ACC"})",
                        R"({"id":21,"cost":9,"price_type":2,"shop":"PEN","tap":"ACC"})",
                        R"({"id":40,"cost":10,"price_type":0,"shop":"THEME","tap":"FRAME"})",
                        R"({"id":41,"cost":10,"price_type":0,"shop":"THEME","tap":"SKIN"})",
                        R"({"id":50,"cost":10,"price_type":0,"shop":"FRAME","tap":"FRAME"})",
                    });
        // Without this load there would be no inventory group for the helpers to change.
        AppCache::LoadFromFile();
        play = std::make_shared<sdk::RecordingPlayAnalytics>();
        sdk::PlayAnalytics::SetInstance(play);
    }
    std::shared_ptr<sdk::RecordingPlayAnalytics> play;
    // Returns the table's own row, so tests can compare results by pointer.
    const Skin* Row(int id) { return DataBase::Get<Skin>(id); }
    // Replaces the cached groups with what is on disk, so unsaved changes are lost as a side
    // effect. Fetch the group again after each load rather than keeping the reference.
    Script::Cache::InventoryDataGroup& Reloaded() {
        AppCache::LoadFromFile();
        return *AppCache::Instance().InventoryInfo();
    }
};

TEST_F(InventoryTest, UnlockedPensAreMarkedNewOnce) {
    // Pens are stored by their numeric value: Glitter is 0 and Neon is 1.
    EXPECT_TRUE(InventoryHelper::AddUnlockPen(DrawingPenType::Glitter, true));
    EXPECT_EQ(Reloaded().unlockedPenList, std::vector<int>{0});
    EXPECT_EQ(Reloaded().newPenList, std::vector<int>{0});
    EXPECT_TRUE(play->DesignEvents().empty());  // the first pen is no new unlock
    EXPECT_TRUE(InventoryHelper::AddUnlockPen(DrawingPenType::Neon, true));
    // Repeating an unlock succeeds but changes nothing: the event list keeps one entry and neither
    // pen list gains a second 1.
    EXPECT_TRUE(InventoryHelper::AddUnlockPen(DrawingPenType::Neon, true));  // already unlocked
    EXPECT_EQ(play->DesignEvents(), std::vector<std::string>{"Tutorial:Newunlock01:Open"});
    EXPECT_EQ(Reloaded().unlockedPenList, (std::vector<int>{0, 1}));
    EXPECT_EQ(Reloaded().newPenList, (std::vector<int>{0, 1}));
    EXPECT_TRUE(InventoryHelper::IsUnlockedPen(DrawingPenType::Neon));
    EXPECT_FALSE(InventoryHelper::IsUnlockedPen(DrawingPenType::Star));

    // Asking uses up the mark: the first call answers true and removes pen 1 from the new list, so
    // the second answers false. The reload below shows that the removal was also written, while
    // the unlock stays.
    EXPECT_TRUE(InventoryHelper::IsNewPen(DrawingPenType::Neon));
    EXPECT_FALSE(InventoryHelper::IsNewPen(DrawingPenType::Neon));
    EXPECT_EQ(Reloaded().newPenList, std::vector<int>{0});
    EXPECT_EQ(Reloaded().unlockedPenList, (std::vector<int>{0, 1}));

    // Without `save` only memory changes.
    EXPECT_TRUE(InventoryHelper::AddUnlockPen(DrawingPenType::Star, false));
    // Star was in memory until this reload brought back the saved list.
    EXPECT_EQ(Reloaded().unlockedPenList, (std::vector<int>{0, 1}));
}

TEST_F(InventoryTest, UnknownPenIsRefused) {
    EXPECT_FALSE(InventoryHelper::AddUnlockPen(DrawingPenType::Unknown, true));
    EXPECT_FALSE(InventoryHelper::IsUnlockedPen(DrawingPenType::Unknown));
    EXPECT_FALSE(InventoryHelper::IsNewPen(DrawingPenType::Unknown));
    // Saving was requested, so an empty folder shows that the refusal came before any write.
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(InventoryTest, FailedWritesAreReported) {
    // Saved while the file is still writable, so Marker, pen 8, is already marked new when the
    // writes start to fail.
    InventoryHelper::AddUnlockPen(DrawingPenType::Marker, true);
    // Owning frame 40 rules out ownership as the reason for the refused equip further down.
    User::SetSkinUnlocked(40);
    BlockGroupFile("UnlockItemDataGroup");
    EXPECT_FALSE(InventoryHelper::AddUnlockPen(DrawingPenType::Jewel, true));
    EXPECT_TRUE(InventoryHelper::IsUnlockedPen(DrawingPenType::Jewel));  // kept in memory
    // The new mark survives a failed write, so the pen is still shown as new later.
    EXPECT_FALSE(InventoryHelper::IsNewPen(DrawingPenType::Marker));
    // Both marks remain: 8 because its removal could not be saved, and 9 because Jewel was added
    // in memory before its write failed.
    EXPECT_EQ(AppCache::Instance().InventoryInfo()->newPenList, (std::vector<int>{8, 9}));
    // The key is raised after a successful save, so a failed one returns false and listeners hear
    // nothing.
    EXPECT_FALSE(InventoryHelper::EquipFrame(40, true));
    EXPECT_TRUE(busCalls.empty());
}

TEST_F(InventoryTest, EquipRefusesUnownedAndNonPositiveIds) {
    // The three equip functions share one signature, which lets a single loop put them through the
    // same refusals.
    struct Case {
        const char* name;
        bool (*equip)(int, bool);
    } cases[] = {{"frame", InventoryHelper::EquipFrame},
                 {"pen skin", InventoryHelper::EquipPenSkin},
                 {"pen acc", InventoryHelper::EquipPenAcc}};
    for (const auto& c : cases) {
        EXPECT_FALSE(c.equip(0, true)) << c.name;
        EXPECT_FALSE(c.equip(-1, true)) << c.name;
        EXPECT_FALSE(c.equip(12, true)) << c.name;  // not owned
    }
    EXPECT_TRUE(busCalls.empty());
    // -1 stands for an empty slot.
    EXPECT_EQ(InventoryHelper::GetEquippedFrameId(), -1);
    EXPECT_EQ(InventoryHelper::GetEquippedPenSkinId(), -1);
    EXPECT_EQ(InventoryHelper::GetEquippedPenAccId(), -1);
}

TEST_F(InventoryTest, EquipChangesItsSlotAndRaisesItsKey) {
    for (int id : {12, 20, 40}) User::SetSkinUnlocked(id);
    // Clears the dirty flag left by the unlocks, so that the flag seen after the next equip comes
    // from that equip.
    User::Save();
    // Skipping the save does not silence the bus: EQUIP_PEN_SKIN is still the first key in
    // busCalls below.
    EXPECT_TRUE(InventoryHelper::EquipPenSkin(12, false));
    EXPECT_EQ(User::Skin(), 12);
    EXPECT_TRUE(User::IsDirty());  // not saved
    EXPECT_TRUE(InventoryHelper::EquipPenAcc(20, true));
    EXPECT_FALSE(User::IsDirty());
    EXPECT_TRUE(InventoryHelper::EquipFrame(40, true));
    // The frame is kept in the inventory group and not in the profile, so it is checked through a
    // reload.
    EXPECT_EQ(Reloaded().equippedFrameId, 40);
    EXPECT_EQ(busCalls, (std::vector<int>{GlobalEventType::EQUIP_PEN_SKIN, GlobalEventType::EQUIP_PEN_ACC,
                                          GlobalEventType::EQUIP_THEME_FRAME}));
    EXPECT_EQ(InventoryHelper::GetEquippedFrame(), Row(40));
}

TEST_F(InventoryTest, SlotsOfSkinRows) {
    for (int id : {13, 20, 40}) User::SetSkinUnlocked(id);
    // The row's shop and tap choose the slot: PEN with SKIN for 13, PEN with ACC for 20, and THEME
    // with FRAME for 40.
    UserDataUtil::SelectSkin(Row(13), false);
    UserDataUtil::SelectSkin(Row(20), false);
    UserDataUtil::SelectSkin(Row(40), false);
    UserDataUtil::SelectSkin(Row(50), false);  // no slot
    struct Case {
        EShopType shop;
        ETapType tap;
        int id;  // 0: none
    } cases[] = {
        {EShopType::PEN, ETapType::SKIN, 13},    {EShopType::PEN, ETapType::ACC, 20},
        {EShopType::THEME, ETapType::FRAME, 40}, {EShopType::THEME, ETapType::SKIN, 40},
        {EShopType::PEN, ETapType::FRAME, 0},    {EShopType::FRAME, ETapType::FRAME, 0},
        {EShopType::Unknown, ETapType::SKIN, 0},
    };
    for (const auto& c : cases) {
        const Skin* skin = UserDataUtil::GetSkin(c.shop, c.tap);
        EXPECT_EQ(skin ? skin->id : 0, c.id) << int(c.shop) << "/" << int(c.tap);
    }
    EXPECT_TRUE(log->Contains("[UserDataUtil.GetSkin] skinId:40"));
    EXPECT_TRUE(UserDataUtil::IsSelectedSkin(Row(13)));
    EXPECT_FALSE(UserDataUtil::IsSelectedSkin(Row(12)));
    // Row 41 belongs to the same slot as the equipped 40, so the slot alone is not enough; the id
    // has to match.
    EXPECT_TRUE(UserDataUtil::IsSelectedSkin(Row(41)) == false);
    EXPECT_FALSE(UserDataUtil::IsSelectedSkin(Row(50)));
    EXPECT_FALSE(UserDataUtil::IsSelectedSkin(nullptr));
}

TEST_F(InventoryTest, WatchedAdsCountOnlyForAdAndShadowPricedSkins) {
    // The three rows get the same count of 3, so the price type alone makes the difference: 0
    // reports no ads, while 1 and 2 report the 3.
    for (int id : {12, 20, 21}) User::IncreaseSkinCnt(id, 3);
    EXPECT_EQ(UserDataUtil::GetWatchedAdsCount(Row(12)), 0);
    EXPECT_EQ(UserDataUtil::GetWatchedAdsCount(Row(20)), 3);
    EXPECT_EQ(UserDataUtil::GetWatchedAdsCount(Row(21)), 3);
    EXPECT_EQ(UserDataUtil::GetWatchedAdsCount(nullptr), 0);
}

TEST_F(InventoryTest, StarterPackIsGrantedOnce) {
    // The list mixes good ids with an empty entry and with 99, which has no row. Neither stops the
    // walk, as 13 at the end is still granted.
    Remote({{"STARTER_SKIN_PACK", "12,,40,99,13"}});
    UserDataUtil::InitStarterPack();
    for (int id : {12, 13, 40}) EXPECT_TRUE(User::IsSkinUnlocked(id)) << id;
    EXPECT_EQ(User::Skin(), 13);  // a later id of the same slot wins
    EXPECT_EQ(Reloaded().equippedFrameId, 40);
    EXPECT_TRUE(log->Contains("b :  12"));
    EXPECT_TRUE(
        log->Contains("[UserDataUtil.InitStarterPack] 해당 스킨 정보를 찾을 수 없습니다. skinId: 99"));
    // The grant saves the profile itself, with no Save call from the test.
    EXPECT_FALSE(User::IsDirty());

    // The player's later choice is not undone at the next start.
    User::SetSkinUnlocked(12);
    InventoryHelper::EquipPenSkin(12, true);
    // The first grant and the equip above raised keys, so the list is emptied to show that the
    // second start raises none.
    busCalls.clear();
    UserDataUtil::InitStarterPack();
    EXPECT_EQ(User::Skin(), 12);
    EXPECT_TRUE(busCalls.empty());
}

TEST_F(InventoryTest, StarterPackWithoutValueDoesNothing) {
    Remote({{"STARTER_SKIN_PACK", ""}});
    UserDataUtil::InitStarterPack();
    EXPECT_EQ(User::Skin(), -1);
    EXPECT_TRUE(busCalls.empty());
}

}  // namespace
