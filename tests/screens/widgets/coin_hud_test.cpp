// The coin display: registration, spends and gains, the spread and flight of the pieces, the
// count-up, several displays at once, number format, frame refit and the coin sound.
#include "screens/widgets/coin_hud.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/ui_group.h"
#include "framework/profile/user.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "support/headless_world.h"

using Orbisk::Core::User;
using Script::CoinHud;
using Script::PartialCoin;

namespace {

// CreateWith makes the object with a RectTransform as its transform, which is what makes the
// static_cast valid. Without a parent the object is a root.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent = nullptr) {
    return static_cast<engine::RectTransform*>(
        engine::Object::CreateWith<engine::RectTransform>(name, parent)->transform());
}

// SetUp builds a canvas and one piece template, and MakeHud wires as many displays to them as a
// test needs. The display's own setup runs in its first frame, so a test that wants other field
// values must set them between MakeHud and the first Step.
class CoinHudTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioModule::Install();  // silent backend
        // Registered before any display exists, so that a load by this path finds a short tone and
        // needs no asset on disk.
        engine::Resources::Register<engine::AudioClip>("Sound/velotrace_coin",
                                                       engine::AudioClip::Tone("coin", 0.2f, 880));
        canvas = NewRect("Canvas");
        canvas->SetSizeDelta({1080, 1920});
        piece = NewRect("Piece", canvas);
        auto* p = piece->gameObject()->AddComponent<PartialCoin>();
        p->m_Transform = piece;
        p->m_AdditiveGroup = piece->gameObject()->AddComponent<engine::UIGroup>();
        pieceTemplate = p;
    }

    // A display with its icon at (0, 600) and its spread point at the canvas centre.
    CoinHud* MakeHud() {
        engine::RectTransform* root = NewRect("CoinHud", canvas);
        auto* hud = root->gameObject()->AddComponent<CoinHud>();
        auto* coin = NewRect("Coin", root)->gameObject()->AddComponent<engine::Text>();
        auto* fx = NewRect("FXCoin", root)->gameObject()->AddComponent<engine::Text>();
        // Entry 0 is the number the tests read. Entry 1 is the effect text, which stays disabled
        // after registration.
        hud->m_Tmp = {coin, fx};
        hud->m_IconCoin = NewRect("Icon", canvas);
        hud->m_IconCoin->SetAnchoredPosition({0, 600});
        hud->m_SpreadCoinCenter = NewRect("Center", canvas);
        hud->m_PoolRoot = NewRect("Pool", canvas);
        hud->m_OriginPartial = pieceTemplate;
        // Straight lines from 0 to 1 keep progress equal to elapsed time, so half the time is half
        // the way.
        hud->m_SpreadCoinCurve = engine::Curve::Linear(0, 0, 1, 1);
        hud->m_AbsorbCoinCurve = engine::Curve::Linear(0, 0, 1, 1);
        hud->audioSource = root->gameObject()->AddComponent<engine::AudioSource>();
        // Off, so that a playing source can only mean that something started it, as the arrival
        // test needs. The bump clip below is kept from starting by itself for the same reason.
        hud->audioSource->playOnAwake = false;
        auto clip = std::make_shared<engine::AnimationClip>("Bump");
        clip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 1, 0.3f, 1.2f));
        hud->m_IconCoinAnim = hud->m_IconCoin->gameObject()->AddComponent<engine::ClipPlayer>();
        hud->m_IconCoinAnim->playAutomatically = false;
        hud->m_IconCoinAnim->AddClip(clip);
        return hud;
    }
    static engine::Text* CoinText(CoinHud* hud) { return hud->m_Tmp[0].get(); }
    static int ActivePieces(CoinHud* hud) {
        int n = 0;
        // Null entries are skipped, and each active piece adds one.
        for (auto& p : hud->m_PartialList) n += p && p->gameObject()->activeSelf();
        return n;
    }
    // Reads the number back from its text without the separators: "1,234" gives 1234. std::stoi
    // throws on a text without digits, so call this only once a number has been written.
    static int Shown(CoinHud* hud) {
        std::string s = CoinText(hud)->text();
        std::erase(s, ',');
        return std::stoi(s);
    }
    // Steps frames until no piece is out and the number shows the balance (at most 5 s).
    void Settle(CoinHud* hud) {
        // Both conditions are needed because the pieces and the count-up end at different times.
        // Reaching the 300 frames is not reported, so callers check the final state themselves.
        for (int i = 0; i < 300 && (ActivePieces(hud) > 0 || Shown(hud) != User::Coin()); ++i) Step();
    }

    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* piece = nullptr;
    PartialCoin* pieceTemplate = nullptr;
};

TEST_F(CoinHudTest, StartsHiddenBuildsItsPoolAndRegistersOneFrameLater) {
    User::SetCoin(120);
    CoinHud* hud = MakeHud();
    // Taken before the display's first frame, so the later checks count only what the displays
    // add.
    size_t listeners = User::OnChangedCoinEvent().Count();
    Step();  // first frame: the pool, then one frame's wait
    EXPECT_FALSE(CoinText(hud)->enabled());
    EXPECT_FALSE(hud->m_Tmp[1]->enabled());
    ASSERT_EQ(hud->m_PartialList.size(), 35u);
    for (auto& p : hud->m_PartialList) {
        // An idle piece is inactive, sits under the pool root and is parked far outside the canvas
        // at x = 100000.
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_EQ(p->transform()->parent(), hud->m_PoolRoot.get());
        EXPECT_FLOAT_EQ(p->transform()->localPosition().x, 100000);
    }
    // The pool exists after the first frame, but the display joins the list and shows its number
    // only after the second. This is why the other tests begin with Step(2).
    EXPECT_TRUE(CoinHud::hudList().empty());
    Step();
    EXPECT_TRUE(CoinText(hud)->enabled());
    EXPECT_FALSE(hud->m_Tmp[1]->enabled());
    EXPECT_EQ(CoinText(hud)->text(), "120");
    EXPECT_EQ(hud->m_PrevCoin, 120);
    EXPECT_EQ(User::OnChangedCoinEvent().Count(), listeners + 1);

    CoinHud* second = MakeHud();
    Step(2);
    EXPECT_EQ(CoinHud::hudList().size(), 2u);
    // The listener belongs to the class, not to a display: the first display adds it, the second
    // shares it, and it goes when the last one is destroyed.
    EXPECT_EQ(User::OnChangedCoinEvent().Count(), listeners + 1);  // one static listener
    engine::Object::Destroy(hud->gameObject());
    Step();
    EXPECT_EQ(User::OnChangedCoinEvent().Count(), listeners + 1);
    engine::Object::Destroy(second->gameObject());
    Step();
    EXPECT_TRUE(CoinHud::hudList().empty());
    EXPECT_EQ(User::OnChangedCoinEvent().Count(), listeners);
}

TEST_F(CoinHudTest, SpendsUnchangedBalancesAndInactiveGainsWriteAtOnce) {
    User::SetCoin(500);
    CoinHud* hud = MakeHud();
    Step(2);
    // A spend of 300 is written in the same call, with no pieces and no count-up.
    User::SetCoin(200);
    EXPECT_EQ(CoinText(hud)->text(), "200");
    User::SetCoin(200);
    EXPECT_EQ(CoinText(hud)->text(), "200");
    EXPECT_EQ(ActivePieces(hud), 0);
    // An inactive display stays registered and still follows the balance, but a gain is written
    // straight away because nothing on it would be seen moving.
    hud->gameObject()->SetActive(false);
    User::SetCoin(900);
    EXPECT_EQ(CoinText(hud)->text(), "900");
    EXPECT_EQ(ActivePieces(hud), 0);
}

TEST_F(CoinHudTest, GainSpreadsOnePiecePerCoinUpToThePoolAndCountsToTheBalance) {
    // A gain of 3 sends 3 pieces out, and a gain of 1000 is capped by the pool at 35.
    for (int gain : {3, 1000}) {
        User::SetCoin(100);
        CoinHud* hud = MakeHud();
        Step(2);
        User::SetCoin(100 + gain);
        EXPECT_EQ(ActivePieces(hud), std::min(gain, 35)) << gain;
        EXPECT_EQ(Shown(hud), 100);
        Step(15);  // the spread (0.25 s) is over, the count waits 0.5 s more
        EXPECT_EQ(Shown(hud), 100) << gain;
        int last = 100;
        bool counted = false;
        // The number may never step back, and at least one value between start and target must be
        // seen, so a jump straight to the total would not pass. For a gain of 3 that value is 101
        // or 102.
        for (int i = 0; i < 300 && Shown(hud) != 100 + gain; ++i) {
            Step();
            EXPECT_GE(Shown(hud), last);
            counted |= Shown(hud) > 100 && Shown(hud) < 100 + gain;
            last = Shown(hud);
        }
        EXPECT_EQ(Shown(hud), 100 + gain);
        EXPECT_TRUE(counted) << gain;
        Settle(hud);
        EXPECT_EQ(ActivePieces(hud), 0);
        // Removed at once rather than at the end of a frame, so the next pass starts with its own
        // display as the only one.
        engine::Object::DestroyImmediate(hud->gameObject());
    }
}

TEST_F(CoinHudTest, PiecesSpreadFromTheCentreAndLandOnTheIcon) {
    CoinHud* hud = MakeHud();
    Step(2);
    User::SetCoin(10);
    PartialCoin* first = hud->m_PartialList[0].get();
    // Pieces start at scale 0 and grow to 0.7 while they spread.
    EXPECT_FLOAT_EQ(first->LocalScale().x, 0);
    Step(15);  // 0.25 s spread done
    // The spread point is the canvas centre, so the length of the position is the distance
    // travelled. It must lie between 50 and 250, with a little slack for rounding.
    float d = first->AnchoredPosition().magnitude();
    EXPECT_GE(d, 50 - 0.01f);
    EXPECT_LE(d, 250 + 0.01f);
    EXPECT_NEAR(first->LocalScale().x, 0.7f, 0.01f);
    bool bumped = false;
    // The bump lasts only 0.3 s, so it is looked for in every frame and not just after the piece
    // has landed.
    for (int i = 0; i < 120 && first->gameObject()->activeSelf(); ++i) {
        Step();
        bumped |= hud->m_IconCoinAnim->isPlaying();
    }
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(hud->m_IconCoinAnim->isPlaying() || bumped);
    // The loop stops on the frame in which the first piece goes inactive, so its sound has only
    // just begun.
    EXPECT_TRUE(hud->audioSource->isPlaying());  // the coin sound
}

TEST_F(CoinHudTest, EqualDistancesMakeEveryPieceFlyTheLongestTime) {
    CoinHud* hud = MakeHud();
    // With both distance limits at 100 the pieces form a ring around the icon, and each has
    // exactly 100 to fly. The nearest and the farthest piece are then equal, leaving a range of
    // zero to scale flight times by, and the expected answer is the longest time, 1.5 s.
    hud->m_IconCoin->SetAnchoredPosition({0, 0});  // the icon at the spread point
    hud->m_SpreadCoinMinDistance = hud->m_SpreadCoinMaxDistance = 100;
    Step(2);
    User::SetCoin(5);
    Step(15);  // spread over
    // 84 frames are 1.4 s with all five still flying, and 12 more make 1.6 s, past the end.
    Step(84);  // 1.4 s of flight
    EXPECT_EQ(ActivePieces(hud), 5);
    Step(12);  // past 1.5 s
    EXPECT_EQ(ActivePieces(hud), 0);
}

TEST_F(CoinHudTest, OnlyTheNewestLiveDisplayAnimates) {
    User::SetCoin(10);
    CoinHud* game = MakeHud();
    Step(2);
    CoinHud* shop = MakeHud();
    Step(2);
    // Both displays hear the same gain of 50. The older writes 60 at once, while the newer sends
    // out its 35 pieces and still shows 10.
    User::SetCoin(60);
    EXPECT_EQ(CoinText(game)->text(), "60");
    EXPECT_EQ(ActivePieces(game), 0);
    EXPECT_EQ(ActivePieces(shop), 35);
    EXPECT_EQ(CoinText(shop)->text(), "10");
    Settle(shop);

    engine::Object::Destroy(shop->gameObject());
    Step();
    // With the newer display gone, the older one is the newest alive and animates again: a gain of
    // 10 gives 10 pieces.
    User::SetCoin(70);
    EXPECT_EQ(ActivePieces(game), 10);
    Settle(game);
    EXPECT_EQ(CoinText(game)->text(), "70");
}

TEST_F(CoinHudTest, SecondGainDuringTheCountRestartsFromTheNumberShown) {
    CoinHud* hud = MakeHud();
    Step(2);
    User::SetCoin(100);
    // 75 frames are 1.25 s: 0.25 s of spread, 0.5 s of pause and the first 0.5 s of counting.
    Step(15 + 30 + 30);  // spread, pause, half of the count-up
    int mid = Shown(hud);
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 100);
    // The new count starts from the number on screen, not from the earlier target of 100. As mid
    // is below 100, the gain is over 200 and takes the whole pool, including pieces still out from
    // the first gain.
    User::SetCoin(300);
    EXPECT_EQ(hud->m_PrevCoin, mid);
    EXPECT_EQ(ActivePieces(hud), 35);
    Step(15 + 30);
    EXPECT_EQ(Shown(hud), mid);  // nothing jumps back to the old start
    Settle(hud);
    EXPECT_EQ(Shown(hud), 300);
}

TEST_F(CoinHudTest, NumberIsGroupedInThousands) {
    CoinHud* hud = MakeHud();
    const std::pair<int, const char*> cases[] = {{0, "0"},        {7, "7"},          {999, "999"},
                                                 {1000, "1,000"}, {65536, "65,536"}, {1234567, "1,234,567"}};
    for (auto [coin, text] : cases) {
        hud->SetCoinText(coin);
        EXPECT_EQ(CoinText(hud)->text(), text);
        // Writing a number also stores it as the start of the next count-up, so the two cannot
        // drift apart.
        EXPECT_EQ(hud->m_PrevCoin, coin);
    }
}

TEST_F(CoinHudTest, FrameFollowsTheTextWidthWithinItsLimits) {
    CoinHud* hud = MakeHud();
    hud->m_Fram = NewRect("Frame", canvas);
    // The starting width of 100 is below the minimum, so even the first case has to change it. The
    // height of 80 must survive every refit.
    hud->m_Fram->SetSizeDelta({100, 80});
    engine::Text* text = CoinText(hud);
    text->fontSize = 30;
    Step(2);  // registered
    hud->SetCoinText(5);
    // Measured after the text is written, because the cases subtract it to hit an exact total: a
    // text 20 wide with a factor of 180 gives 200.
    float w = text->preferredWidth();
    ASSERT_GT(w, 0);

    struct Case {
        float factor;
        float width;
        bool bestFit;
    } cases[] = {
        {0, 160, false},        // narrower than the minimum
        {200 - w, 200, false},  // within the limits: text width + factor
        {256 - w, 256, false},  // exactly the maximum
        {300 - w, 256, true},   // too wide: the maximum, and the text shrinks
    };
    for (const Case& c : cases) {
        hud->m_FrameFactor = c.factor;
        // Writing the same number again still asks for a refit, which is done in the next frame
        // and clears the flag.
        hud->SetCoinText(5);
        Step();
        EXPECT_NEAR(hud->m_Fram->size().x, c.width, 0.01) << c.factor;
        EXPECT_FLOAT_EQ(hud->m_Fram->size().y, 80);
        EXPECT_EQ(text->resizeTextForBestFit, c.bestFit) << c.factor;
        EXPECT_FALSE(hud->m_NeedRefreshFrameRect);
    }
}

TEST_F(CoinHudTest, MutedEffectsStopTheSourceOnEachArrival) {
    Script::Cache::AppCache::LoadFromFile();
    // True turns the effects off here, as the stopped source at the end shows.
    Script::Helper::ETCHelper::OnOffSfxOptionOn(true);
    ASSERT_TRUE(Script::Helper::ETCHelper::ReturnSfxOption());
    CoinHud* hud = MakeHud();
    // The 30 s tone outlasts the 5 s that Settle can take, so if it is silent afterwards it was
    // stopped and did not simply run out.
    hud->audioSource->clip = engine::AudioClip::Tone("long", 30, 440);
    Step(2);
    hud->audioSource->Play();
    ASSERT_TRUE(hud->audioSource->isPlaying());
    // One coin means one piece and therefore a single arrival.
    User::SetCoin(1);
    Settle(hud);
    EXPECT_FALSE(hud->audioSource->isPlaying());
}

TEST_F(CoinHudTest, SpreadCentreTakesAWorldPositionWithoutZ) {
    CoinHud* hud = MakeHud();
    // x and y are taken over as world coordinates, and the 9 is dropped.
    hud->SetSpreadCenter_WorldPosition_WithoutZ({30, 40, 9});
    EXPECT_FLOAT_EQ(hud->m_SpreadCoinCenter->position().x, 30);
    EXPECT_FLOAT_EQ(hud->m_SpreadCoinCenter->position().y, 40);
    EXPECT_FLOAT_EQ(hud->m_SpreadCoinCenter->anchoredPosition3D().z, 0);
    hud->m_SpreadCoinCenter.reset();
    hud->SetSpreadCenter_WorldPosition_WithoutZ({1, 2, 3});  // nothing without the point
}

TEST_F(CoinHudTest, WithoutATemplateAGainOnlyCountsUp) {
    User::SetCoin(5);
    CoinHud* hud = MakeHud();
    // Cleared before the first frame, since the pool is built from the template then.
    hud->m_OriginPartial.reset();
    Step(2);
    EXPECT_TRUE(hud->m_PartialList.empty());
    User::SetCoin(50);
    // With an empty pool no piece is ever active, so this waits for the number alone.
    Settle(hud);
    EXPECT_EQ(CoinText(hud)->text(), "50");
}

TEST_F(CoinHudTest, PieceParksClampsItsAlphaAndToleratesAMissingRectangle) {
    pieceTemplate->SetAnchoredPosition({5, 6});
    // Alpha is clamped to 0..1: 3 becomes 1 and -1 becomes 0.
    pieceTemplate->SetAdditiveAlpha(3);
    EXPECT_FLOAT_EQ(pieceTemplate->m_AdditiveGroup->alpha, 1);
    pieceTemplate->SetAdditiveAlpha(-1);
    EXPECT_FLOAT_EQ(pieceTemplate->m_AdditiveGroup->alpha, 0);
    // Raised from 0 first, so the 0 checked below is known to come from Initialize.
    pieceTemplate->SetAdditiveAlpha(0.5f);
    pieceTemplate->Initialize();
    EXPECT_EQ(pieceTemplate->LocalScale(), (engine::Vector3{1, 1, 0}));
    EXPECT_FLOAT_EQ(piece->localPosition().x, 100000);
    EXPECT_FLOAT_EQ(pieceTemplate->m_AdditiveGroup->alpha, 0);

    // Without its rectangle a piece ignores a new position and reports zero for position and
    // scale.
    pieceTemplate->m_Transform.reset();
    pieceTemplate->SetAnchoredPosition({1, 1});
    EXPECT_EQ(pieceTemplate->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(pieceTemplate->LocalScale(), (engine::Vector3{0, 0, 0}));
    pieceTemplate->m_AdditiveGroup->alpha = 0.5f;
    pieceTemplate->Initialize();  // nothing without the rectangle
    EXPECT_FLOAT_EQ(pieceTemplate->m_AdditiveGroup->alpha, 0.5f);
}

}  // namespace
