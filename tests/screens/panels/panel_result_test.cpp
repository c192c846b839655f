// The result panel: stars that fill (whole ones at once, the partial one after the animations),
// the next-unlock bar rising, wrapping past full with the icon animation, or shown at once;
// coin texts, the capture's size and the group on and off.
#include "screens/panels/panel_result.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/core/time.h"
#include "panels_fixture.h"

using Script::PanelResult;

namespace {

// Builds the panel in code with three stars, a result effect and the next-unlock bar. The curves
// are straight lines, so the tests can work out a fill from the elapsed time alone.
class PanelResultTest : public panels_testing::PanelsTest {
  protected:
    // A frame of 5 ms keeps the rounding of waits to whole frames well inside the 0.02 s
    // tolerances; 0.125 s is exactly 25 frames.
    static constexpr double kDt = 0.005;

    void SetUp() override {
        PanelsTest::SetUp();
        root = Node("PanelResult");
        panel = root->AddComponent<PanelResult>();
        panel->group = root->AddComponent<engine::UIGroup>();
        for (int i = 0; i < 3; ++i) {
            engine::Object* star = Node("Star" + std::to_string(i), root->transform());
            auto* anim = star->AddComponent<engine::ClipPlayer>();
            anim->playAutomatically = false;
            auto clip = std::make_shared<engine::AnimationClip>("Pop");
            clip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 0, 0.1f, 1));
            anim->AddClip(clip);
            panel->starAnims.push_back(anim);
            panel->starFillList.push_back(Node("Fill", star->transform())->AddComponent<engine::Image>());
            auto* fx = Node("FX", star->transform())->AddComponent<engine::Particles>();
            panel->starFXList.push_back(fx);
        }
        // With this identity curve, half of the time gives half of the fill.
        panel->starFillCurve = engine::Curve::Linear(0, 0, 1, 1);
        panel->resultFX = Node("ResultFX", root->transform())->AddComponent<engine::Particles>();
        // The flag and the Stop keep the effect silent, so a later isPlaying can only come from
        // the panel itself.
        panel->resultFX->main.playOnAwake = false;
        panel->resultFX->Stop();

        engine::Object* bar = Node("NextUnlock", root->transform());
        panel->panelNextUnlock = bar;
        panel->nextUnlockFill = Node("Fill", bar->transform())->AddComponent<engine::Image>();
        panel->nextUnlockFillText = Node("Text", bar->transform())->AddComponent<engine::Text>();
        auto* icon = Node("Icon", bar->transform())->AddComponent<engine::ClipPlayer>();
        icon->playAutomatically = false;
        auto iconClip = std::make_shared<engine::AnimationClip>("Icon");
        // The clip runs for a full second, far longer than a frame, so a loop that polls isPlaying
        // once a frame can't miss its start.
        iconClip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 1, 1, 2));
        icon->AddClip(iconClip);
        panel->nextUnlockIconAnim = icon;
        panel->nextUnlockCurve = engine::Curve::Linear(0, 0, 1, 1);
        // Runs after the references above are wired. The buttons and the background image are
        // still unset here, so Initialize has to accept them as null.
        panel->Initialize(false);
        Step();
    }
    float Fill(int i) const { return panel->starFillList[i]->fillAmount(); }
    float BarFill() const { return panel->nextUnlockFill->fillAmount(); }

    engine::Object* root = nullptr;
    PanelResult* panel = nullptr;
};

// 2.5 stars means two whole ones and a third that ends half full. The third stays empty until
// about 0.5 s, then fills for 0.25 s, and the result effect follows.
TEST_F(PanelResultTest, WholeStarsFillAtOnceAndThePartialStarAfterTheAnimations) {
    struct Sample {
        double at;  // seconds after the start
        float third;
        bool fx;
    };
    const double start = engine::Time::time();
    // StartRoutine runs the coroutine up to its first wait, so the checks below hold without a
    // single Step.
    panel->StartRoutine(panel->CoroutineShowStar(2.5));
    EXPECT_EQ(Fill(0), 1);
    EXPECT_EQ(Fill(1), 1);
    EXPECT_EQ(Fill(2), 0);
    EXPECT_TRUE(panel->starFXList[0]->main.playOnAwake);
    EXPECT_FALSE(panel->starFXList[2]->main.playOnAwake);
    EXPECT_TRUE(panel->starAnims[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->starAnims[1]->gameObject()->activeSelf());  // 0.125 s later

    // The partial fill runs from 0.5 s to 0.75 s towards 0.5. At 0.625 s it is halfway, hence
    // 0.25, and at 0.76 s it is done and the result effect plays.
    const Sample samples[] = {{0.2, 0, false}, {0.49, 0, false}, {0.625, 0.25f, false}, {0.76, 0.5f, true}};
    // Every sample is timed from the same start, so they must stay in rising order. The 1e-9
    // absorbs rounding in the summed clock, which could otherwise cost one more frame.
    for (const Sample& s : samples) {
        while (engine::Time::time() - start < s.at - 1e-9) Step(1, kDt);
        EXPECT_NEAR(Fill(2), s.third, 0.02) << s.at;
        EXPECT_EQ(panel->resultFX->isPlaying(), s.fx) << s.at;
    }
    // The samples allow 0.02, but the end value must be the target itself and not the last step
    // before it.
    EXPECT_FLOAT_EQ(Fill(2), 0.5f);
    for (auto& a : panel->starAnims) EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(PanelResultTest, StarCountsPickTheirTargetStar) {
    struct Case {
        double stars;
        float fills[3];
        double fxAfter;  // the result effect plays this long after the start
    };
    // The star that fills slowly is the one holding the fraction: 1.5 leaves the first star full
    // and brings the second to 0.5. With 3 no star is left to fill, so the 0.25 s of filling drop
    // out and the effect comes at 0.5 s. With 0 that time is still spent, though every star stays
    // empty.
    const Case cases[] = {
        {3, {1, 1, 1}, 0.5},  // no target: 0.125 s after the last gap
        {0, {0, 0, 0}, 0.75},
        {1.5, {1, 0.5f, 0}, 0.75},
    };
    for (const Case& c : cases) {
        // Switching the group off stops the result effect of the previous case, which would
        // otherwise still be playing when the check for silence comes.
        panel->ActiveGroup(false);
        const double start = engine::Time::time();
        panel->StartRoutine(panel->CoroutineShowStar(c.stars));
        while (engine::Time::time() - start < c.fxAfter - 0.02) Step(1, kDt);
        // The effect is checked 0.02 s before and after its expected time, so it must start within
        // that window of about eight frames.
        EXPECT_FALSE(panel->resultFX->isPlaying()) << c.stars;
        while (engine::Time::time() - start < c.fxAfter + 0.02) Step(1, kDt);
        EXPECT_TRUE(panel->resultFX->isPlaying()) << c.stars;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Fill(i), c.fills[i]) << c.stars << " star " << i;
    }
}

TEST_F(PanelResultTest, NextUnlockBarRisesWrapsOrShowsAtOnce) {
    struct Case {
        const char* name;
        int levels, cleared;  // flow A chapters of `levels`; clears counted from chapter 1 level 1
        float prevFill;
        bool isNewClear;
        std::vector<std::pair<double, float>> fills;  // (seconds after start, fill)
        double iconAt;                                // -1: never
    };
    // The target is the share of the current chapter that is cleared. In "rises" 3 of 4 gives
    // 0.75, reached from 0.5 in about 0.2 s after a wait of 0.5 s. In "wraps" 6 clears of 5 levels
    // leave 1 of 5 in chapter 2, so the bar goes from 0.8 to full by 0.6 s, starts the icon, then
    // climbs from 0 to 0.2. An equal fill on a new clear also wraps, while a replay shows its 0.25
    // at once and ignores the previous fill.
    const Case cases[] = {
        {"rises", 4, 3, 0.5f, true, {{0.0, 0.5f}, {0.49, 0.5f}, {0.6, 0.625f}, {0.75, 0.75f}}, -1},
        {"wraps", 5, 6, 0.8f, true, {{0.0, 0.8f}, {0.55, 0.9f}, {0.65, 0.1f}, {0.75, 0.2f}}, 0.6},
        {"equal wraps", 4, 2, 0.5f, true, {{0.0, 0.5f}, {0.55, 0.75f}, {0.7, 0.45f}, {0.75, 0.5f}}, 0.6},
        {"replay", 4, 1, 0.5f, false, {{0.0, 0.25f}, {0.75, 0.25f}}, -1},
    };
    Script::Helper::ETCHelper::PlayFlow = 1;
    for (const Case& c : cases) {
        panels_testing::FixedCatalogue cat(3, c.levels);
        Script::Helper::LevelHelper::SetCatalogue(&cat);
        // Clears would otherwise add up from case to case and shift the expected share.
        Script::Cache::AppCache::Reset();
        Script::Cache::AppCache::LoadFromFile();
        // Turns a running count into chapter and level: with 5 levels, i = 5 gives chapter 2,
        // level 1.
        for (int i = 0; i < c.cleared; ++i)
            Script::Helper::LevelHelper::AddClear(1 + i / c.levels, 1 + i % c.levels, 3, false);
        // The icon clip lasts 1 s and starts at 0.6 s, so after a wrapping case it can still be
        // playing here and would be taken for the start in the next case.
        panel->nextUnlockIconAnim->Stop();
        // Hidden first, so the check after the start proves that the routine itself shows the bar.
        panel->panelNextUnlock->SetActive(false);

        const double start = engine::Time::time();
        auto handle = panel->StartRoutine(panel->CoroutineShowNextUnlock(c.prevFill, c.isNewClear, 0));
        EXPECT_TRUE(panel->panelNextUnlock->activeSelf()) << c.name;
        double iconSeen = -1;
        size_t next = 0;
        // Goes on until the routine has ended and every sample is read, since a replay may finish
        // long before its last sample is due.
        while (handle.IsRunning() || next < c.fills.size()) {
            const double at = engine::Time::time() - start;
            if (iconSeen < 0 && panel->nextUnlockIconAnim->isPlaying()) iconSeen = at;
            // A sample is read on the first frame at or after its time, at most one per frame.
            if (next < c.fills.size() && at >= c.fills[next].first - 1e-9) {
                EXPECT_NEAR(BarFill(), c.fills[next].second, 0.03) << c.name << " at " << at;
                ++next;
            }
            // Gives up after 2 s, so a routine that never ends fails the check below instead of
            // hanging the suite.
            if (at > 2) break;
            Step(1, kDt);
        }
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        if (c.iconAt < 0)
            EXPECT_LT(iconSeen, 0) << c.name;
        else
            EXPECT_NEAR(iconSeen, c.iconAt, 0.02) << c.name;
        EXPECT_EQ(panel->nextUnlockFillText->text(),
                  std::to_string(static_cast<int>(std::round(c.fills.back().second * 100))) + "%");
    }
    // The catalogue of each case lives only for one turn of the loop, so the helper must be
    // pointed back at the fixture's own.
    Script::Helper::LevelHelper::SetCatalogue(&catalogue);
}

TEST_F(PanelResultTest, NextUnlockBarHidesWhenTheLobbyHadNothing) {
    panel->panelNextUnlock->SetActive(true);
    // A previous fill of -1 stands for no bar to show; the routine must end inside StartRoutine,
    // as no Step follows.
    auto handle = panel->StartRoutine(panel->CoroutineShowNextUnlock(-1, true, 0));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(panel->panelNextUnlock->activeSelf());
}

TEST_F(PanelResultTest, CoinTextsCaptureSizeAndPercentText) {
    panel->getCoin = Node("Get", root->transform())->AddComponent<engine::Text>();
    panel->claimAdsCoin = Node("Claim", root->transform())->AddComponent<engine::Text>();
    // The second text offers three times the coins: 3 x 35 = 105.
    panel->SetCoinText(35);
    EXPECT_EQ(panel->getCoin->text(), "<sprite=0>+35");
    EXPECT_EQ(panel->claimAdsCoin->text(), "<sprite=0>+105");

    panel->capture = Node("Capture", root->transform(), {300, 600})->AddComponent<engine::RawImage>();
    // The height stays at 600 and the width follows the texture's shape: 600 x 407 / 512 = 476.95.
    panel->SetCapture(std::make_shared<engine::Texture>(407, 512));
    EXPECT_NEAR(panel->capture->rectTransform()->rect().width, 476.95f, 0.01f);
    EXPECT_FLOAT_EQ(panel->capture->rectTransform()->rect().height, 600);
    EXPECT_NE(panel->capture->texture(), nullptr);
    panel->SetCapture(nullptr);
    EXPECT_EQ(panel->capture->texture(), nullptr);

    // The percentage is rounded, not cut: 42.6 becomes 43.
    panel->SetNextUnlockFill(0.426f);
    EXPECT_EQ(panel->nextUnlockFillText->text(), "43%");
}

TEST_F(PanelResultTest, GroupOffStopsTheEffectsAndFadeOutEndsWithTheGroupOff) {
    panel->ActiveGroup(true);
    EXPECT_TRUE(panel->group->blocksRaycasts);
    panel->resultFX->Play();
    panel->ActiveGroup(false);
    EXPECT_FALSE(panel->resultFX->isPlaying());
    for (auto& fx : panel->starFXList) EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(panel->group->alpha, 0);

    panel->ActiveGroup(true);
    // The fade takes 25 frames. After 12 the group is still about half visible and must still
    // accept input; after 32 it is over, and only then is the group off.
    auto handle = panel->StartRoutine(panel->CoroutinePlayHide(0.125f));
    Step(12, kDt);
    EXPECT_GT(panel->group->alpha, 0.4f);
    EXPECT_TRUE(panel->group->interactable);
    Step(20, kDt);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(panel->group->alpha, 0);
    EXPECT_FALSE(panel->group->interactable);
}

TEST_F(PanelResultTest, InitializeHidesStarsButtonsAndBarAndPicksTheBackground) {
    panel->btnGetCoin = Node("BtnGet", root->transform())->AddComponent<engine::Button>();
    panel->btnClaimAdsCoin = Node("BtnClaim", root->transform())->AddComponent<engine::Button>();
    panel->caputreBackground = Node("Paper", root->transform())->AddComponent<engine::Image>();
    // The two sprites differ in size, so the rectangle check also shows that the image was resized
    // to the chosen one.
    auto light = engine::Sprite::Create(std::make_shared<engine::Texture>(40, 50));
    auto dark = engine::Sprite::Create(std::make_shared<engine::Texture>(60, 70));
    panel->backgroundSprites = {light, dark};
    panel->panelNextUnlock->SetActive(true);
    // True picks the second sprite of the list and false the first.
    panel->Initialize(true);
    EXPECT_EQ(panel->caputreBackground->sprite, dark);
    EXPECT_EQ(panel->caputreBackground->rectTransform()->rect().size(), engine::Vector2(60, 70));
    EXPECT_FALSE(panel->btnGetCoin->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnClaimAdsCoin->gameObject()->activeSelf());
    EXPECT_FALSE(panel->panelNextUnlock->activeSelf());
    for (auto& a : panel->starAnims) EXPECT_FALSE(a->gameObject()->activeSelf());
    panel->Initialize(false);
    EXPECT_EQ(panel->caputreBackground->sprite, light);
}

}  // namespace
