#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "support/headless_world.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;

class ClipPlayerTest : public testing_support::HeadlessWorld {
protected:
    // Scale x from 0 to 1 over one second; child "Bar" moves from y 0 to 10.
    static std::shared_ptr<AnimationClip> Grow(AnimWrapMode wrap = AnimWrapMode::Default) {
        auto clip = std::make_shared<AnimationClip>("Grow");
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
    o->transform()->SetLocalScale({5, 5, 5});
    ASSERT_TRUE(player->Play("Grow"));
    EXPECT_FLOAT_EQ(ScaleX(o), 0);
    EXPECT_FLOAT_EQ(o->transform()->localScale().y, 5);  // unkeyed axes untouched
    Step(30, kDt);
    EXPECT_NEAR(ScaleX(o), 0.5f, 1e-4f);
    EXPECT_NEAR(o->transform()->Find("Bar")->localPosition().y, 5, 1e-3f);
    EXPECT_TRUE(player->isPlaying());
    Step(31, kDt);
    EXPECT_FLOAT_EQ(ScaleX(o), 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->Play("Missing"));
}

TEST_F(ClipPlayerTest, WrapModesAndSpeed) {
    struct Case {
        AnimWrapMode wrap;
        float speed;
        int frames;
        float expectedScale;
        bool playing;
    } cases[] = {
        {AnimWrapMode::Loop, 1, 75, 0.25f, true},
        {AnimWrapMode::PingPong, 1, 75, 0.75f, true},
        {AnimWrapMode::ClampForever, 1, 75, 1, true},
        {AnimWrapMode::Once, 2, 15, 0.5f, true},
        {AnimWrapMode::Once, 2, 31, 1, false},
    };
    for (const auto& c : cases) {
        Object* o = MakeTarget();
        player->AddClip(Grow(c.wrap), "Grow");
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
    o->SetActive(true);  // plays the current clip
    EXPECT_TRUE(player->IsPlaying("Grow"));
    Step(45, kDt);
    EXPECT_EQ(midEvents, 1);
    EXPECT_TRUE(o->activeSelf());
    Step(20, kDt);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(player->isPlaying());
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
    EXPECT_EQ(player->clip()->name, "Grow");
    ASSERT_TRUE(player->SetCurrent("Shrink"));
    player->Play();
    EXPECT_TRUE(player->IsPlaying("Shrink"));
    EXPECT_FALSE(player->IsPlaying("Grow"));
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
    on.SetKeys({Keyframe(0, 0, 0, INFINITY), Keyframe(0.5f, 1, INFINITY, 0)});
    clip->SetCurve("Bar", AnimProperty::Active, on);
    clip->SetCurve("Bar", AnimProperty::LocalEulerZ, Curve::Linear(0, 0, 1, 90));
    player->AddClip(clip, "Blink");
    player->Play("Blink");
    Transform* bar = o->transform()->Find("Bar");
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    Step(40, kDt);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_NEAR(bar->localEulerAngles().z, 60, 0.1f);
}

}  // namespace
}  // namespace engine
