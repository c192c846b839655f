/*
 * Fades and pulses the colour of a material, a sprite and a UI graphic, stepping the world's clock
 * and reading the colour back after chosen frames. Tweens are started through TweenUtil, which
 * returns a handle for stopping the tween or asking whether it is still valid.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/util/tween_util.h"
#include "support/headless_world.h"

using engine::Color;
using Orbisk::Util::TweenUtil;

namespace {

class TweenColorTest : public testing_support::HeadlessWorld {};

TEST_F(TweenColorTest, MaterialFadeEndsExactlyAndDiesWithTheMaterial) {
    auto mat = std::make_shared<engine::Material>();
    int called = 0;
    TweenUtil::TweenColor(mat.get(), Color(1, 1, 1, 1), Color(1, 1, 1, 0), false, 2.0,
                          [&](int) { ++called; });
    EXPECT_EQ(mat->color(), Color(1, 1, 1, 1));  // explicit start at once
    Step(1, 1.0);
    EXPECT_FLOAT_EQ(mat->color().a, 0.5f);
    Step(1, 1.0);
    EXPECT_EQ(mat->color().a, 0.0f);
    EXPECT_EQ(called, 1);

    auto loop = TweenUtil::LoopColor(mat.get(), Color(0, 0, 0, 1), true, 1.0);
    Step(1, 0.25);
    EXPECT_TRUE(loop.IsValid());
    // Drops the test's only owning pointer. The loop was given a raw pointer, and by the next
    // frame it has to have ended.
    mat.reset();
    Step();
    EXPECT_FALSE(loop.IsValid());
}

TEST_F(TweenColorTest, SpriteLoopPulsesAndOvershootsUnclamped) {
    engine::Object* o = engine::Object::Create("s");
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->color = Color(0, 0, 0, 1);
    auto loop = TweenUtil::LoopColor(sr, Color(1, 0, 0, 1), true, 1.0);
    // One loop period goes to the target colour and back, so the target is reached at half of it.
    Step(1, 0.5);
    EXPECT_EQ(sr->color, Color(1, 0, 0, 1));
    Step(1, 0.5);
    EXPECT_EQ(sr->color, Color(0, 0, 0, 1));
    // Stopped so that it no longer writes to the sprite the next tween uses.
    loop.Stop();

    // The start lies one second ahead, so after 0.5 seconds progress is -0.5 and red is 0.5 + 0.5
    // * -0.5 = 0.25, below the start colour.
    TweenUtil::Params ahead(TweenUtil::TimeType::Scale, engine::Time::time() + 1);
    ahead.secDuration = 1;
    auto t = TweenUtil::TweenColor(sr, Color(0.5f, 0, 0, 1), Color(1, 0, 0, 1), ahead);
    Step(1, 0.5);
    EXPECT_FLOAT_EQ(sr->color.r, 0.25f);
    t.Stop();
}

// Counts calls of the overridable colour setter.
class CountingGraphic : public engine::Graphic {
  public:
    void SetColor(Color c) override {
        ++sets;
        Graphic::SetColor(c);
    }
    int sets = 0;
};

TEST_F(TweenColorTest, GraphicGoesThroughItsOwnSetter) {
    engine::Object* o = engine::Object::CreateWith<engine::RectTransform>("g");
    auto* g = o->AddComponent<CountingGraphic>();
    int called = 0;
    TweenUtil::TweenColor(g, Color(1, 1, 1, 0), false, 2.0, [&](int) { ++called; });
    Step(1, 1.0);
    EXPECT_FLOAT_EQ(g->color().a, 0.5f);
    Step(1, 1.0);
    EXPECT_EQ(g->color().a, 0.0f);
    EXPECT_EQ(called, 1);
    // A tween that wrote the colour without going through the virtual setter would leave this
    // count too low.
    EXPECT_EQ(g->sets, 3);
    // An empty reference throws at the call itself, before a tween is started.
    EXPECT_THROW(TweenUtil::TweenColor(engine::Ref<engine::Graphic>{}, Color(), false, 1.0),
                 Orbisk::Util::TweenException);
}

}  // namespace
