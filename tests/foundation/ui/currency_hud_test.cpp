/*
 * Follows a currency display from a wallet change to the final number on screen. A gain sends
 * pieces through the effector and stays pending while the shown value counts up, whereas a
 * decrease, an unfocused display or an inactive object takes the new value at once. Tests set a
 * balance, create the display, step past frame 0 on which refreshes are ignored, then change the
 * wallet and settle. They compare Value, the recorded numbers and the pieces in use.
 */
#include "foundation/ui/currency_hud_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "currency_fixture.h"
#include "engine/ui/text.h"

using namespace currency_test;
using Orbisk::UI::CurrencyEffector;

namespace {

class CurrencyHudTest : public CurrencyWorld {
  protected:
    // Runs frames of 1/60 s until nothing is pending (at most `seconds`).
    template <class Hud>
    void Settle(Hud* hud, double seconds = 5) {
        // The default of 5 seconds allows at most 300 frames. Running out of time is not reported
        // here, so callers check the final value themselves.
        for (int i = 0; i < seconds * 60 && hud->PendingGains() > 0; ++i) Step(1, 1.0 / 60);
    }
    static bool NonDecreasing(const std::vector<int32_t>& v) { return std::is_sorted(v.begin(), v.end()); }
};

TEST_F(CurrencyHudTest, GainCountsUpFromFirstToLastLandingAndEndsExactly) {
    CurrencyEffector* fx = MakeEffector(100);
    // Set before the display exists, so 100 is where it starts and not a gain to animate.
    Wallet<int32_t>::balance = 100;
    CoinHud* hud = MakeHud<CoinHud>(fx);
    auto* label = NewRect("Label", canvas)->gameObject()->AddComponent<engine::Text>();
    hud->_valueTMP = label;
    hud->Refresh(true);
    Step();
    hud->shown.clear();
    Wallet<int32_t>::Set(150);
    EXPECT_EQ(UsedPieces(fx), 30);  // 0.8 x 50 = 40, clamped to 30
    EXPECT_TRUE(hud->shown.empty());
    Step(10, 1.0 / 60);  // the pieces are spreading: nothing counts yet
    EXPECT_EQ(label->text(), "100");
    Settle(hud);
    ASSERT_FALSE(hud->shown.empty());
    // The first recorded number is already above 100: the count does not show its starting value
    // again.
    EXPECT_GT(hud->shown.front(), 100);
    EXPECT_EQ(hud->shown.back(), 150);
    EXPECT_TRUE(NonDecreasing(hud->shown));
    EXPECT_LE(*std::max_element(hud->shown.begin(), hud->shown.end()), 150);
    EXPECT_EQ(label->text(), "150");
    EXPECT_EQ(hud->Value(), 150);
    EXPECT_GT(hud->absorbed, 0);
}

TEST_F(CurrencyHudTest, PieceCountsRoundHalvesToEvenAndClamp) {
    // With a share of 0.8 the products are 800, 0.8, 1.6, 4 and 2.4. They round to 800, 1, 2, 4
    // and 2, and the first is then clamped to 30.
    struct Case {
        int gain, pieces;
    } cases[] = {{1000, 30}, {1, 1}, {2, 2}, {5, 4}, {3, 2}};
    for (auto c : cases) {
        CurrencyEffector* fx = MakeEffector(100);
        Wallet<int32_t>::balance = 0;
        CoinHud* hud = MakeHud<CoinHud>(fx);
        Step();
        Wallet<int32_t>::Set(c.gain);
        EXPECT_EQ(UsedPieces(fx), c.pieces) << c.gain;
        Settle(hud);
        EXPECT_EQ(hud->Value(), c.gain);
        // Switched off so that this round's display takes no part in the next round, which has its
        // own display and effector.
        hud->gameObject()->SetActive(false);
        Step();
    }
}

TEST_F(CurrencyHudTest, TwoGainsCountTogetherAndADecreaseDropsAtOnce) {
    CurrencyEffector* fx = MakeEffector(100);
    Wallet<int32_t>::balance = 100;
    CoinHud* hud = MakeHud<CoinHud>(fx);
    Step();
    Wallet<int32_t>::Set(110);
    Step(3, 1.0 / 60);
    Wallet<int32_t>::Set(130);  // a gain of 20 over the target 110
    // The second gain is measured from the target, not from the number on screen, and it runs
    // beside the first instead of replacing it.
    EXPECT_EQ(hud->PendingGains(), 2u);
    Settle(hud);
    EXPECT_EQ(hud->shown.back(), 130);

    Wallet<int32_t>::Set(200);
    Step(2, 1.0 / 60);
    hud->shown.clear();
    Wallet<int32_t>::Set(0);  // decrease: the pending gain goes on counting
    EXPECT_EQ(hud->PendingGains(), 1u);
    ASSERT_FALSE(hud->shown.empty());
    // Up to 70 of the gain is still uncounted when the balance drops to 0, so subtracting that
    // from the new target could show as little as -70. The display must stop at 0.
    EXPECT_GE(hud->shown.back(), 0);
    Settle(hud);
    EXPECT_EQ(hud->shown.back(), 0);
    for (int v : hud->shown) EXPECT_GE(v, 0);
}

TEST_F(CurrencyHudTest, LastEnabledDisplayAnimatesOthersJump) {
    CurrencyEffector* fx = MakeEffector(100);
    Wallet<int32_t>::balance = 10;
    CoinHud* first = MakeHud<CoinHud>(fx, "first");
    CoinHud* second = MakeHud<CoinHud>(fx, "second");
    OtherCoinHud* other = MakeHud<OtherCoinHud>(nullptr, "other");
    EXPECT_EQ(CoinHud::GetFocusedHUD(typeid(CoinHud)), second);
    EXPECT_EQ(CoinHud::GetFocusedHUD(typeid(OtherCoinHud)), other);
    Step();
    Wallet<int32_t>::Set(50);
    // The display without focus jumps straight to the value, so that one gain is not animated
    // twice.
    EXPECT_EQ(first->Value(), 50);
    EXPECT_EQ(first->PendingGains(), 0u);
    EXPECT_EQ(second->PendingGains(), 1u);
    second->gameObject()->SetActive(false);
    // Focus goes back to the display enabled before it, not to none.
    EXPECT_EQ(CoinHud::GetFocusedHUD(typeid(CoinHud)), first);
}

TEST_F(CurrencyHudTest, OneRefreshPerFrameUnlessForcedAndFrameZeroIsIgnored) {
    Wallet<int32_t>::balance = 0;
    CoinHud* hud = MakeHud<CoinHud>(nullptr);
    hud->_useAbsorbFx = false;
    CoinHud::RefreshAll(typeid(CoinHud), 5, false);  // frame 0: ignored
    EXPECT_EQ(hud->PendingGains(), 0u);
    EXPECT_EQ(hud->Value(), 0);
    Step();
    CoinHud::RefreshAll(typeid(CoinHud), 7, false);
    // No frame passes between these two calls, so the unforced 9 is dropped and the display
    // settles on 7.
    CoinHud::RefreshAll(typeid(CoinHud), 9, false);
    Settle(hud);
    EXPECT_EQ(hud->Value(), 7);
    CoinHud::RefreshAll(typeid(CoinHud), 9, true);
    Settle(hud);
    EXPECT_EQ(hud->Value(), 9);
}

TEST_F(CurrencyHudTest, InactiveObjectTakesTheGainAtOnce) {
    Wallet<int32_t>::balance = 0;
    CoinHud* hud = MakeHud<CoinHud>(nullptr);
    engine::Object* parent = engine::Object::Create("parent");
    hud->transform()->SetParent(parent->transform());
    // The display's own object is still switched on and only its parent is off. That is enough to
    // skip the count, which could not advance while inactive.
    parent->SetActive(false);
    hud->Refresh(40, false);
    EXPECT_EQ(hud->Value(), 40);
    EXPECT_EQ(hud->PendingGains(), 0u);
}

TEST_F(CurrencyHudTest, WithoutEffectorCountsForAQuarterSecondAndBouncesItself) {
    Wallet<int32_t>::balance = 0;
    CoinHud* hud = MakeHud<CoinHud>(nullptr);
    Step();
    Wallet<int32_t>::Set(100);
    Step(1, 0.125);
    // Half of the 0.25 s count has passed, so half of the gain of 100 is shown.
    EXPECT_EQ(hud->shown.back(), 50);
    Step(1, 0.125);
    EXPECT_EQ(hud->shown.back(), 100);
    EXPECT_EQ(hud->PendingGains(), 0u);
    // With no pieces to land, the display calls its own absorb hook during the count.
    EXPECT_EQ(hud->absorbed, 2);
}

TEST_F(CurrencyHudTest, GainNeverWaitsForeverOnTheEffector) {
    // No pieces (a minimum of 0) and an effector that never answers both settle.
    CurrencyEffector* fx = MakeEffector(10);
    Wallet<int32_t>::balance = 0;
    CoinHud* hud = MakeHud<CoinHud>(fx);
    // A minimum and maximum of 0 mean that no piece is ever played, so no landing can start the
    // count.
    hud->SetFxCountInfo(0, 0, 0.8f);
    Step();
    Wallet<int32_t>::Set(10);
    Step(20, 1.0 / 60);
    EXPECT_EQ(hud->Value(), 10);

    hud->SetFxCountInfo(1, 30, 0.8f);
    fx->gameObject()->SetActive(false);  // its plays are refused
    Wallet<int32_t>::Set(20);
    // No answer will come from the switched-off effector. The display gives up after MaxFxWait,
    // and the extra second leaves room for the count that follows.
    Settle(hud, CoinHud::MaxFxWait + 1);
    EXPECT_EQ(hud->Value(), 20);
    EXPECT_EQ(hud->shown.back(), 20);
}

TEST_F(CurrencyHudTest, BigIntegerDisplayTruncatesItsShares) {
    CurrencyEffector* fx = MakeEffector(100);
    BigHud* hud = MakeHud<BigHud>(fx);
    Step();
    Wallet<mpz_class>::Set(2);
    // 1.6 is cut to 1 here, where the int display rounds the same gain to 2.
    EXPECT_EQ(UsedPieces(fx), 1);  // 2 x 8000 / 10000
    Settle(hud);
    fx->HideAllParticle();
    Wallet<mpz_class>::Set(7);
    // The gain is 7 - 2 = 5, and 5 x 8000 / 10000 is 4. Pieces left from the first play were
    // hidden just before, so they are not counted.
    EXPECT_EQ(UsedPieces(fx), 4);
    Settle(hud);
    EXPECT_EQ(hud->Value(), 7);
    mpz_class big("123456789012345678901234567890");
    Wallet<mpz_class>::Set(big);
    Settle(hud);
    // The amount is far beyond 64 bits, so an exact match shows that the count ends on the target
    // itself and not on a rounded share.
    EXPECT_EQ(hud->shown.back(), big);
}

}  // namespace
