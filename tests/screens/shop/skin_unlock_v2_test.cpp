// The shadow-reward popup: the gauge rising from the old count to the new one (not full, and
// full with the item found), the claim through a rewarded ad (watched, refused, failed), the
// give-up button, closes ignored while a claim runs, and the missing item and icon.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/progress/inventory_helper.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/widgets/toast.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

using Orbisk::Core::User;
constexpr int kGalaxy = 10;  // a shadow-reward pen skin of the shipped table

// The base fixture supplies the state these tests share: shadow is the open popup, closes counts
// its close calls, and newSkin, ads and log hold what a claim leads to. One Step() is a frame of
// 1/60 s, so every wait below is written as frames.
class ShadowPopupTest : public ShopTest {
  protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Remote values are texts. A 1 s rise is 60 frames and a 1.5 s claim wait is 90, which the
        // step counts in the tests rely on.
        SetRemote({{"SHADOW_REWARD_INC_DURATION", "1"}, {"SHADOW_REWARD_CLAIM_WAIT", "1.5"}});
    }
    // The dark copy of the icon shrinks as the gauge grows: its fill is 0.85 - 0.7 * ratio, from
    // 0.85 at empty down to 0.15 at full.
    float Cover() const { return shadow->IMG_IconBlack->fillAmount(); }
    float Gauge() const { return shadow->IMG_Gauge->fillAmount(); }
    std::string Percent() const { return shadow->TMP_GaugePercent->text(); }
    bool NoButton() const {
        return !Shown(shadow->BTN_Next.get()) && !Shown(shadow->BTN_Get.get()) &&
               !Shown(shadow->BTN_LostIt.get());
    }
    // A full gauge for a fresh item, then Get tapped.
    void ClaimFromFull() {
        // An ASSERT here leaves only this helper, not the test that called it, so after a failure
        // the caller still runs on.
        ASSERT_NE(OpenShadowPopup(kGalaxy, 2, 3, 3), nullptr);
        ASSERT_TRUE(StepUntil([&] { return Shown(shadow->BTN_Get.get()); }));
        shadow->BTN_Get->Press();
        ASSERT_TRUE(shadow->IsClaiming());
        // The placement name ends with the item's id, 10 here.
        EXPECT_EQ(ads->rewardedPlacements.back(), "shadow_open10");
    }
};

TEST_F(ShadowPopupTest, OneOfThreeToTwoRisesOverTheDurationThenOffersNext) {
    ASSERT_NE(OpenShadowPopup(kGalaxy, 1, 2, 3), nullptr);
    EXPECT_EQ(shadow->TMP_Title->text(), "Unlocking Pen Skin");
    EXPECT_EQ(shadow->IMG_Icon->sprite, shadow->IMG_IconBlack->sprite);
    ASSERT_NE(shadow->IMG_Icon->sprite, nullptr);
    // One third gives 0.85 - 0.2333 = 0.6167.
    EXPECT_NEAR(Cover(), 0.85f - 0.7f / 3, 1e-5);
    // The percentage is cut, not rounded: 1/3 shows 33, and 2/3 later shows 66, not 67.
    EXPECT_EQ(Percent(), "33%");
    EXPECT_TRUE(shadow->OBJ_Gauge->activeSelf());
    EXPECT_FALSE(shadow->OBJ_HighLight->activeSelf());
    EXPECT_TRUE(NoButton());
    EXPECT_EQ(CountEvent("popup_shadow_reward"), 1);

    Step(30 + 30);  // 0.5 s of waiting, half of the 1 s rise
    // Halfway the gauge should be near 0.5. The bounds 0.433 and 0.617 leave room for a frame more
    // or less, yet rule out both the start and the target.
    EXPECT_GT(Gauge(), 1.0f / 3 + 0.1f);
    EXPECT_LT(Gauge(), 2.0f / 3 - 0.05f);
    EXPECT_TRUE(NoButton());
    // The 30 frames left of the rise, plus one to spare against rounding of the summed frame
    // times.
    Step(31);  // the rise is over: 2 of 3
    EXPECT_NEAR(Gauge(), 2.0f / 3, 1e-5);
    EXPECT_EQ(Percent(), "66%");
    EXPECT_NEAR(Cover(), 0.85f - 0.7f * 2 / 3, 1e-5);
    EXPECT_TRUE(NoButton());
    // 15 frames make the 0.25 s, again with one to spare.
    Step(16);  // 0.25 s later
    EXPECT_TRUE(Shown(shadow->BTN_Next.get()));
    EXPECT_FALSE(Shown(shadow->BTN_Get.get()));
    EXPECT_FALSE(User::IsSkinFound(kGalaxy));
    EXPECT_FALSE(User::IsDirty());  // saved

    shadow->BTN_Next->Press();
    EXPECT_EQ(closes, 1);
}

TEST_F(ShadowPopupTest, TwoOfThreeToFullFindsTheItemAndOffersTheClaimThenGivingUp) {
    ASSERT_NE(OpenShadowPopup(kGalaxy, 2, 3, 3), nullptr);
    EXPECT_EQ(Percent(), "66%");
    ASSERT_TRUE(StepUntil([&] { return !NoButton(); }));
    EXPECT_EQ(Percent(), "100%");
    EXPECT_NEAR(Cover(), 0.15f, 1e-5);
    // Found and unlocked are separate marks: filling the gauge sets the first, and only a claim
    // sets the second.
    EXPECT_TRUE(User::IsSkinFound(kGalaxy));
    EXPECT_FALSE(User::IsDirty());
    EXPECT_FALSE(shadow->OBJ_Gauge->activeSelf());
    EXPECT_TRUE(shadow->OBJ_HighLight->activeSelf());
    EXPECT_TRUE(shadow->OBJ_FindFx->activeSelf());
    EXPECT_TRUE(Shown(shadow->BTN_Get.get()));
    EXPECT_FALSE(Shown(shadow->BTN_LostIt.get()));
    EXPECT_FALSE(Shown(shadow->BTN_Next.get()));

    // 89 frames are 1.483 s, just short of the wait, and two more reach 1.517 s, just past it.
    Step(89);  // the claim wait is 1.5 s
    EXPECT_FALSE(Shown(shadow->BTN_LostIt.get()));
    Step(2);
    EXPECT_TRUE(Shown(shadow->BTN_LostIt.get()));
    shadow->BTN_LostIt->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(User::IsSkinUnlocked(kGalaxy));  // found, still to be claimed in the shop
}

TEST_F(ShadowPopupTest, AWatchedClaimOwnsEquipsAndPresentsTheItem) {
    ClaimFromFull();
    EXPECT_EQ(CountEvent("ad_rewarded"), 2);  // prompt, start
    AnswerAd(Code::REWARED);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(newSkin); }, 10));
    Step();
    EXPECT_TRUE(User::IsSkinUnlocked(kGalaxy));
    EXPECT_EQ(Script::Helper::InventoryHelper::GetEquippedPenSkinId(), kGalaxy);
    EXPECT_TRUE(User::IsRewardShown());
    EXPECT_FALSE(User::IsDirty());
    // The popup stays open beneath the new-item popup and closes only once that one does.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(NewSkin_v2::StartParam::NewSkin->id, kGalaxy);
    EXPECT_EQ(newSkin->TMP_Title->text(), "New Pen Skin!");

    // Closing the new-item popup closes this one too, and unloads the new-item scene.
    newSkin->BTN_Close->Press();
    ASSERT_TRUE(StepUntil([&] { return closes > 0; }, 10));
    EXPECT_EQ(closes, 1);
    Step(2);
    EXPECT_FALSE(Loaded(NewSkin_v2::SCENE_NAME));
    EXPECT_FALSE(shadow->IsClaiming());
}

TEST_F(ShadowPopupTest, AnUnwatchedClaimShowsTheFailureToastAndCloses) {
    struct Case {
        Code code;
        bool toast;
    };
    // SUCCESS without a reward closes the popup silently, while the other three codes also leave a
    // toast message.
    for (Case c : {Case{Code::SUCCESS, false}, Case{Code::CANCEL, true}, Case{Code::FAIL, true},
                   Case{Code::TIME_OUT, true}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // The close count and the reserved toast text outlive a pass, so both are reset or the
        // next case would read the last one's result.
        closes = 0;
        Script::Toast::reservedMessage().clear();
        ClaimFromFull();
        AnswerAd(c.code);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(!Script::Toast::reservedMessage().empty(), c.toast);
        EXPECT_FALSE(User::IsSkinUnlocked(kGalaxy));
        // The found mark was saved when the gauge filled, so an unwatched ad costs the player the
        // claim but not the item.
        EXPECT_TRUE(User::IsSkinFound(kGalaxy));
        EXPECT_FALSE(Loaded(NewSkin_v2::SCENE_NAME));
        // Each pass opens its own popup, so the old scene has to be gone before the next
        // ClaimFromFull.
        engine::SceneManager::UnloadScene(SkinUnlock_v2::SCENE_NAME);
        Step(2);
    }
}

TEST_F(ShadowPopupTest, ClosesAreIgnoredWhileAClaimRuns) {
    ClaimFromFull();
    // The result is not checked on purpose of the test: whether or not the give-up button appears
    // during a claim, pressing it must do nothing. The limit of 200 is well beyond the 90 frames
    // of the claim wait.
    StepUntil([&] { return Shown(shadow->BTN_LostIt.get()); }, 200);
    shadow->BTN_LostIt->Press();
    shadow->OnClose();
    EXPECT_EQ(closes, 0);
    shadow->BTN_Get->Press();  // a second claim does not start
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u);
    AnswerAd(Code::FAIL);
    EXPECT_EQ(closes, 1);
    shadow->OnClose();  // afterwards a close goes through again
    EXPECT_EQ(closes, 2);
}

TEST_F(ShadowPopupTest, ADurationThatIsNotAWholeNumberJumpsToTheTarget) {
    // With 4 of 10 the gauge does not fill, so Next is the button expected, whatever the claim
    // wait holds.
    SetRemote({{"SHADOW_REWARD_INC_DURATION", "0.5"}, {"SHADOW_REWARD_CLAIM_WAIT", "x"}});
    ASSERT_NE(OpenShadowPopup(kGalaxy, 0, 4, 10), nullptr);
    EXPECT_EQ(Percent(), "0%");
    // 31 frames are one past the 0.5 s of waiting. A real rise of 0.5 s would barely have started
    // by then, so 40% proves the jump.
    Step(31);
    EXPECT_EQ(Percent(), "40%");
    Step(16);
    EXPECT_TRUE(Shown(shadow->BTN_Next.get()));
}

TEST_F(ShadowPopupTest, AMissingItemOrIconClosesAtOnce) {
    // No item has the id -5. The scene still opens and returns a popup, which then logs the reason
    // and closes itself.
    ASSERT_NE(OpenShadowPopup(-5, 0, 1, 3), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log->Contains("[SkinUnlock_v2.Start] 스킨 정보가 없습니다."));
    engine::SceneManager::UnloadScene(SkinUnlock_v2::SCENE_NAME);
    Step(2);

    // The icon path starts with this value, so the item is found but its picture is not.
    SetRemote({{"RESOURCE_PATH_SKIN_THUMBNAIL", "Nowhere"}});
    ASSERT_NE(OpenShadowPopup(kGalaxy, 0, 1, 3), nullptr);
    // closes was not reset, so 2 means exactly one more close.
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(
        log->Contains("[SkinUnlock_v2.Start] 스킨의 아이콘을 찾을 수 없습니다. skinId: 10,  thumbnail: "
                      "Nowhere/PEN/SKIN/icon_skin_galaxy"));
}

}  // namespace
}  // namespace shop_test
