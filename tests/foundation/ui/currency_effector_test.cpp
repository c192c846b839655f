/*
 * Plays the coin effect without a display driving it and counts pieces taken, pieces landed and
 * callbacks run. Each test builds an effector, changes its fields if needed, calls Init to create
 * the pool, then Play, and steps frames so the pieces can spread, fly to the absorb centre and be
 * freed. Together the tests cover how the pool grows, which pieces are chosen, when the callbacks
 * come, and what hiding or copying an effector does to plays under way.
 */
#include "foundation/ui/currency_effector.h"

#include <gtest/gtest.h>

#include "currency_fixture.h"

using namespace currency_test;
using Orbisk::UI::CurrencyEffector;

namespace {

class CurrencyEffectorTest : public CurrencyWorld {};

TEST_F(CurrencyEffectorTest, InitFillsThePoolWithParkedPieces) {
    CurrencyEffector* fx = MakeEffector(10);
    fx->Init();
    ASSERT_TRUE(fx->_particleList.has_value());
    EXPECT_EQ(fx->_particleList->size(), 10u);
    for (auto& p : *fx->_particleList) {
        // A free piece is parked far off the canvas and fully transparent instead of being
        // deactivated, so its place and alpha are both checked.
        EXPECT_EQ(p->AnchoredPosition(), engine::Vector2(100000, 0));
        EXPECT_EQ(p->Alpha(), 0.0f);
        EXPECT_FALSE(p->IsUsed());
    }
    ASSERT_NE(fx->CalcSupportRTF(), nullptr);
    EXPECT_FALSE(fx->CalcSupportRTF()->gameObject()->activeSelf());
}

TEST_F(CurrencyEffectorTest, ShortPlayWithoutBatchesAndEveryPieceLands) {
    CurrencyEffector* fx = MakeEffector(5);
    // With batches off, the pool cannot grow to meet a request for 8, so the play goes on with the
    // 5 pieces it has.
    fx->_autoGenerate = false;
    fx->Init();
    int landed = 0;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    float minT = -1, maxT = -1;
    int calls = 0;
    fx->Play(
        8, [&](float a, float b) { minT = a, maxT = b, ++calls; }, nullptr);
    EXPECT_EQ(UsedPieces(fx), 5);
    Step(60, 1.0 / 60);
    // The answer comes once for the whole play, not once per piece, and carries the shortest and
    // longest absorb times.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(minT, fx->_absorb_MinTimeLength);
    EXPECT_FLOAT_EQ(maxT, fx->_absorb_MaxTimeLength);
    Step(60, 1.0 / 60);
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(UsedPieces(fx), 0);
}

TEST_F(CurrencyEffectorTest, OnePieceTakesTheLongestAbsorbAndFinishIsCalledAfterItLands) {
    CurrencyEffector* fx = MakeEffector(3);
    fx->Init();
    std::vector<float> got;
    bool finished = false;
    int landed = 0;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    fx->Play(
        1,
        [&](float a, float b) {
            got = {a, b};
        },
        [&] {
            finished = true;
            // Checked inside the callback because the order matters: a finish that ran before the
            // landing would see 0 here. The flag tested at the end proves that the callback ran at
            // all.
            EXPECT_EQ(landed, 1);
        },
        nullptr);
    Step(90, 1.0 / 60);
    EXPECT_EQ(got, (std::vector<float>{0.7f, 0.7f}));
    EXPECT_TRUE(finished);
}

TEST_F(CurrencyEffectorTest, NoFreePieceAnswersAtOnceWithZeros) {
    CurrencyEffector* fx = MakeEffector(0);
    fx->_autoGenerate = false;
    fx->Init();
    int landed = 0;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    std::vector<float> got;
    fx->Play(
        3,
        [&](float a, float b) {
            got = {a, b};
        },
        nullptr);
    // No frame has been stepped, so the zeros were handed over inside Play itself. A caller
    // waiting for the answer is therefore not left hanging when the pool is empty.
    EXPECT_EQ(got, (std::vector<float>{0, 0}));
    // A request for 0 pieces differs from finding none free: its callback is not run at all.
    int calls = 0;
    fx->Play(
        0, [&](float, float) { ++calls; }, nullptr);
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(landed, 0);
}

TEST_F(CurrencyEffectorTest, BatchesStopAtTheMaximum) {
    CurrencyEffector* fx = MakeEffector(120);
    fx->_autoGenerateMaxCount = 150;
    fx->Init();
    fx->Play(200, {}, nullptr);
    // The pool grows from 120 to the maximum of 150 and no further, so 50 of the 200 requested
    // pieces are dropped.
    EXPECT_EQ(fx->_particleList->size(), 150u);
    EXPECT_EQ(UsedPieces(fx), 150);
    EXPECT_EQ(fx->LastUsedPartialIndex(), 149);
}

TEST_F(CurrencyEffectorTest, SecondPlayTakesOtherPiecesAfterTheLastExamined) {
    CurrencyEffector* fx = MakeEffector(10);
    fx->Init();
    fx->Play(4, {}, nullptr);
    EXPECT_EQ(fx->LastUsedPartialIndex(), 4);  // the choice begins after index 0
    fx->Play(3, {}, nullptr);
    // The first play took indices 1 to 4 and the second 5 to 7, leaving the pieces in flight
    // alone.
    EXPECT_EQ(UsedPieces(fx), 7);
    EXPECT_EQ(fx->LastUsedPartialIndex(), 7);
}

TEST_F(CurrencyEffectorTest, HideAllEndsPlaysWithoutCallbacks) {
    CurrencyEffector* fx = MakeEffector(10);
    fx->Init();
    int calls = 0, landed = 0;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    fx->Play(
        6, [&](float, float) { ++calls; }, nullptr);
    Step(5);
    fx->HideAllParticle();
    EXPECT_EQ(UsedPieces(fx), 0);
    // Long enough for the play to have ended by itself, so a callback that was only delayed would
    // show up here.
    Step(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(landed, 0);
    (*fx->_particleList)[2] = nullptr;
    // An empty slot must be reported by its index and skipped, not dereferenced.
    fx->HideAllParticle();
    EXPECT_TRUE(log->Contains("[CurrencyEffector - HideAllParticle] Effector's ParticleList[2] is null !"));
}

TEST_F(CurrencyEffectorTest, ZeroAbsorbTimeLandsAtItsStart) {
    CurrencyEffector* fx = MakeEffector(4);
    fx->_absorb_MinTimeLength = 0;
    fx->_absorb_MaxTimeLength = 0;
    fx->Init();
    int landed = 0;
    bool answered = false;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    fx->Play(
        2,
        [&](float, float) {
            answered = true;
            // With no flight time, the landings come before the answer to the same play.
            EXPECT_EQ(landed, 2);  // both landed as their flights started
        },
        nullptr);
    Step(40, 1.0 / 60);
    EXPECT_TRUE(answered);
    EXPECT_EQ(landed, 2);
}

TEST_F(CurrencyEffectorTest, EmptyAuthoredPoolStillMakesABatch) {
    CurrencyEffector* fx = MakeEffector(0);
    fx->Init();
    ASSERT_TRUE(fx->_particleList.has_value());
    EXPECT_TRUE(fx->_particleList->empty());
    std::vector<float> got;
    fx->Play(
        3,
        [&](float a, float b) {
            got = {a, b};
        },
        nullptr);
    // Even an empty pool grows by a full batch of 50 when only 3 pieces are needed.
    EXPECT_EQ(fx->_particleList->size(), 50u);
    EXPECT_EQ(UsedPieces(fx), 3);
    // The pool was empty, so the choice begins at index 0 and takes 0, 1 and 2; a pool that
    // already has pieces begins at 1.
    EXPECT_EQ(fx->LastUsedPartialIndex(), 2);
    Step(60, 1.0 / 60);
    ASSERT_EQ(got.size(), 2u);
    // A longest time above 0 tells a real play from the zeros given when no piece is free.
    EXPECT_GT(got[1], 0.0f);
}

TEST_F(CurrencyEffectorTest, CopyOfALiveEffectorStartsIdle) {
    CurrencyEffector* fx = MakeEffector(6);
    CoinHud* hud = MakeHud<CoinHud>(fx);  // listens to the effector's landings
    fx->Init();
    int landed = 0;
    fx->OnAbsorbParticle().Add([&] { ++landed; });
    fx->Play(4, {}, nullptr);
    Step(5);  // pieces in flight
    engine::Object* copyObject = engine::Object::Instantiate(fx->gameObject(), canvas);
    auto* copy = copyObject->GetComponent<CurrencyEffector>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->OnAbsorbParticle().Empty());
    EXPECT_EQ(copy->LastUsedPartialIndex(), 0);
    ASSERT_EQ(copy->_particleList->size(), 6u);
    // The original has 4 pieces in flight, but the copies of those pieces must come up free, as no
    // play on the copy would ever release them.
    EXPECT_EQ(UsedPieces(copy), 0);
    for (auto& p : *copy->_particleList) EXPECT_EQ(p->gameObject()->transform()->parent(), copy->transform());
    ASSERT_NE(copy->CalcSupportRTF(), nullptr);
    EXPECT_EQ(copy->CalcSupportRTF()->parent(), copy->transform());

    // The display that listened to the original goes away; the copy plays on its own.
    engine::Object::Destroy(hud->gameObject());
    Step();
    // Had the copy kept the original's listener, its 3 pieces would raise landed from 4 to 7.
    copy->Play(3, {}, nullptr);
    Step(90, 1.0 / 60);
    EXPECT_EQ(landed, 4);  // only the original's own pieces reached its listener
    EXPECT_EQ(UsedPieces(copy), 0);
    EXPECT_EQ(UsedPieces(fx), 0);
}

}  // namespace
