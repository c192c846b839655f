/*
 * Checks that a clip player moves curve values onto an object, its children, its UI group and its
 * image. The tests build a small object tree, add an in-memory clip, then either pose it directly
 * with SampleAt or start it with Play and advance the headless world in fixed frames. Since time
 * moves just through Step, a frame count converts straight into clip time: 30 frames are half a
 * second. Tests that cross an end or an event step one or more frames past it, so rounding in the
 * summed frame times can't decide the result.
 */
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "support/headless_world.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;

// MakeTarget must run before a test touches player, which is null until then. A further call
// points it at the newest target, so the earlier player is no longer reachable through the
// fixture.
class ClipPlayerTest : public testing_support::HeadlessWorld {
  protected:
    // Scale x from 0 to 1 over one second; child "Bar" moves from y 0 to 10.
    static std::shared_ptr<AnimationClip> Grow(AnimWrapMode wrap = AnimWrapMode::Default) {
        auto clip = std::make_shared<AnimationClip>("Grow");
        // The empty path addresses the object that holds the player; "Bar" is looked up below it.
        // Linear takes start time, start value, end time, end value.
        clip->SetCurve("", AnimProperty::LocalScaleX, Curve::Linear(0, 0, 1, 1));
        clip->SetCurve("Bar", AnimProperty::LocalPositionY, Curve::Linear(0, 0, 1, 10));
        clip->wrapMode = wrap;
        return clip;
    }
    Object* MakeTarget(bool autoPlay = false) {
        Object* o = Object::Create("Panel");
        Object::Create("Bar", o->transform());
        player = o->AddComponent<ClipPlayer>();
        player->playAutomatically = autoPlay;
        return o;
    }
    float ScaleX(Object* o) { return o->transform()->localScale().x; }
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaySamplesAtOnceThenFollowsTheGameClockAndStopsAtTheEnd) {
    Object* o = MakeTarget();
    player->AddClip(Grow(), "Grow");
    // Starting from 5 makes both effects visible: x drops to 0 on Play, before a frame has run,
    // while y keeps its 5.
    o->transform()->SetLocalScale({5, 5, 5});
    ASSERT_TRUE(player->Play("Grow"));
    EXPECT_FLOAT_EQ(ScaleX(o), 0);
    EXPECT_FLOAT_EQ(o->transform()->localScale().y, 5);  // unkeyed axes untouched
    Step(30, kDt);
    EXPECT_NEAR(ScaleX(o), 0.5f, 1e-4f);
    EXPECT_NEAR(o->transform()->Find("Bar")->localPosition().y, 5, 1e-3f);
    EXPECT_TRUE(player->isPlaying());
    // 61 frames make about 1.017 s, past the one-second clip, so x rests on the last key's value
    // and the default wrap mode ends playback.
    Step(31, kDt);
    EXPECT_FLOAT_EQ(ScaleX(o), 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->Play("Missing"));
}

TEST_F(ClipPlayerTest, WrapModesAndSpeed) {
    // Expected values follow from frames / 60 * speed. 75 frames give 1.25 s, which Loop wraps to
    // 0.25 and PingPong folds back to 0.75. At speed 2, 15 frames reach 0.5 and 31 frames pass the
    // end. ClampForever holds the last value yet still counts as playing.
    struct Case {
        AnimWrapMode wrap;
        float speed;
        int frames;
        float expectedScale;
        bool playing;
    } cases[] = {
        {AnimWrapMode::Loop, 1, 75, 0.25f, true},     {AnimWrapMode::PingPong, 1, 75, 0.75f, true},
        {AnimWrapMode::ClampForever, 1, 75, 1, true}, {AnimWrapMode::Once, 2, 15, 0.5f, true},
        {AnimWrapMode::Once, 2, 31, 1, false},
    };
    for (const auto& c : cases) {
        Object* o = MakeTarget();
        player->AddClip(Grow(c.wrap), "Grow");
        // The state exists as soon as the clip is added, so speed can be set before Play.
        player->GetState("Grow")->speed = c.speed;
        player->Play("Grow");
        Step(c.frames, kDt);
        EXPECT_NEAR(ScaleX(o), c.expectedScale, 1e-3f) << static_cast<int>(c.wrap) << " x" << c.speed;
        EXPECT_EQ(player->isPlaying(), c.playing) << static_cast<int>(c.wrap);
        Object::DestroyImmediate(o);
    }
}

TEST_F(ClipPlayerTest, EventAtTheEndDeactivatesAndActivationReplaysFromTheStart) {
    Object* o = MakeTarget(true);
    auto clip = Grow();
    int midEvents = 0;
    clip->AddEvent({0.5f, [&](Object*) { ++midEvents; }});
    clip->AddEvent(AnimationEvent::Deactivate(1));
    player->AddClip(clip, "Grow");
    o->SetActive(false);
    // The clip was added after the object was already active, so the off and on switch is what
    // triggers the automatic play.
    o->SetActive(true);  // plays the current clip
    EXPECT_TRUE(player->IsPlaying("Grow"));
    // 0.75 s: past the event at 0.5, short of the one at the clip's end.
    Step(45, kDt);
    EXPECT_EQ(midEvents, 1);
    EXPECT_TRUE(o->activeSelf());
    Step(20, kDt);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(player->isPlaying());
    // Reactivation rewinds and samples at once, so x reads 0 without a Step. The next 31 frames
    // then pass 0.5 s and fire the middle event a second time.
    o->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(o), 0);
    Step(31, kDt);
    EXPECT_EQ(midEvents, 2);
}

TEST_F(ClipPlayerTest, SampleAtShowsThePoseAtOnceAndSetCurrentPicksTheAutoClip) {
    Object* o = MakeTarget();
    auto shrink = std::make_shared<AnimationClip>("Shrink");
    shrink->SetCurve("", AnimProperty::LocalScaleX, Curve::Linear(0, 1, 0.5f, 0));
    player->AddClip(Grow(), "Grow");
    player->AddClip(shrink, "Shrink");
    // The first clip added becomes the current one; adding a second does not replace it.
    EXPECT_EQ(player->clip()->name, "Grow");
    ASSERT_TRUE(player->SetCurrent("Shrink"));
    player->Play();
    EXPECT_TRUE(player->IsPlaying("Shrink"));
    EXPECT_FALSE(player->IsPlaying("Grow"));
    // The time is a fraction of the clip's length, so 1 means 0.5 s for this half-second clip,
    // where x has shrunk to 0.
    player->SampleAt("Shrink", 1);
    EXPECT_FLOAT_EQ(ScaleX(o), 0);
    player->SampleAt("Grow", 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(o), 0.25f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(o), 0.25f);  // stopping keeps the pose
}

TEST_F(ClipPlayerTest, ActiveCurveSwitchesAChildAndEulerCurvesTurnIt) {
    Object* o = MakeTarget();
    auto clip = std::make_shared<AnimationClip>("Blink");
    Curve on;  // stepped: off, then on from 0.5 s
    // An infinite tangent holds the left key's value until the next key instead of blending, which
    // an on/off property needs.
    on.SetKeys({Keyframe(0, 0, 0, INFINITY), Keyframe(0.5f, 1, INFINITY, 0)});
    clip->SetCurve("Bar", AnimProperty::Active, on);
    clip->SetCurve("Bar", AnimProperty::LocalEulerZ, Curve::Linear(0, 0, 1, 90));
    player->AddClip(clip, "Blink");
    player->Play("Blink");
    // Play has already switched "Bar" off here, so this also relies on Find reaching an inactive
    // child.
    Transform* bar = o->transform()->Find("Bar");
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // 40 frames are 2/3 s: past the switch at 0.5 s, and 2/3 of 90 degrees is 60.
    Step(40, kDt);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_NEAR(bar->localEulerAngles().z, 60, 0.1f);
}

TEST_F(ClipPlayerTest, FadeClipDrivesGroupAlphaAndFlagsAtSetTimes) {
    Object* cover = Object::CreateWith<RectTransform>("Cover");
    auto* group = cover->AddComponent<UIGroup>();
    auto* player = cover->AddComponent<ClipPlayer>();
    player->playAutomatically = false;
    // Fade out over 0.5 s: catches touches until the very end, never interactable meanwhile.
    auto clip = std::make_shared<AnimationClip>("Fade_Out");
    clip->SetCurve("", AnimProperty::GroupAlpha, Curve::Linear(0, 1, 0.5f, 0));
    Curve blocks;
    blocks.SetKeys({Keyframe(0, 1, 0, INFINITY), Keyframe(0.5f, 0, INFINITY, 0)});
    clip->SetCurve("", AnimProperty::GroupBlocksRaycasts, blocks);
    clip->SetCurve("", AnimProperty::GroupInteractable, Curve::Constant(0, 0.5f, 0));
    player->AddClip(clip, "Fade_Out");

    struct {
        float normalizedTime, alpha;
        bool blocks;
    } samples[] = {{0, 1, true}, {0.5f, 0.5f, true}, {0.9f, 0.1f, true}, {1, 0, false}};
    for (const auto& s : samples) {
        // An impossible alpha before each sample proves that SampleAt wrote the value, rather than
        // leaving the previous round's.
        group->alpha = -1;
        ASSERT_TRUE(player->SampleAt("Fade_Out", s.normalizedTime));
        EXPECT_NEAR(group->alpha, s.alpha, 1e-5f) << s.normalizedTime;
        EXPECT_EQ(group->blocksRaycasts, s.blocks) << s.normalizedTime;
        EXPECT_FALSE(group->interactable);
    }

    player->Play("Fade_Out");
    Step(15, kDt);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(group->blocksRaycasts);
    Step(16, kDt);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(ClipPlayerTest, ColourAndFillCurvesReachTheGraphic) {
    Object* star = Object::CreateWith<RectTransform>("Star");
    auto* image = star->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    auto* player = star->AddComponent<ClipPlayer>();
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->SetCurve("", AnimProperty::ColorA, Curve::Linear(0, 0, 1, 1));
    // Red and alpha have curves, green and blue have none, so the image must keep its own 0.4 and
    // 0.6.
    clip->SetCurve("", AnimProperty::ColorR, Curve::Constant(0, 1, 1));
    clip->SetCurve("", AnimProperty::FillAmount, Curve::Linear(0, 0, 1, 1));
    player->AddClip(clip, "Pop");
    player->SampleAt("Pop", 0.25f);
    EXPECT_EQ(image->color(), Color(1, 0.4f, 0.6f, 0.25f));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

}  // namespace
}  // namespace engine
