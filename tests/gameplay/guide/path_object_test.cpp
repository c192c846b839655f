/*
 * Tests a PathObject on a live object in a headless world: its fade-out, and how it behaves
 * without its parts. Make builds the object, with or without transform, group and image, and gives
 * it a straight fade curve. Step then advances frames of a set length, while RunningRoutineCount
 * tells whether the fade still runs.
 */
#include "gameplay/guide/path_object.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/headless_world.h"

namespace {
using engine::Object;
using Script::PathObject;

class PathObjectTest : public testing_support::HeadlessWorld {
  protected:
    PathObject* Make(bool withParts = true) {
        Object* o = Object::CreateWith<engine::RectTransform>("Dot");
        auto* p = o->AddComponent<PathObject>();
        if (withParts) {
            p->trans = static_cast<engine::RectTransform*>(o->transform());
            p->group = o->AddComponent<engine::UIGroup>();
            p->dot = o->AddComponent<engine::Image>();
        }
        p->fadeOutCurve = engine::Curve::Linear(0, 0, 1, 1);
        return p;
    }
};

TEST_F(PathObjectTest, FadeOutRunsOverWhatIsLeftOfItsLength) {
    struct Case {
        const char* name;
        float startAlpha;
        int frames;  // of 0.05 s until alpha 0
    } cases[] = {
        {"from full", 1, 5}, {"from half", 0.5f, 3},  // starts halfway through the 0.25 s
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PathObject* p = Make();
        p->group->alpha = k.startAlpha;
        Step(1, 0.05);  // the frame the fade starts in has this delta
        p->PlayFadeOut();
        // The time already used plus one frame, over 0.25 s: from alpha 0.5 that is (0.125 + 0.05)
        // / 0.25 = 0.7, so 0.3 is left, then 0.1, then 0 on the third frame.
        const float first = 1 - (0.25f * (1 - k.startAlpha) + 0.05f) / 0.25f;
        EXPECT_NEAR(p->group->alpha, first, 1e-4);
        for (int i = 1; i < k.frames; ++i) {
            EXPECT_GT(p->group->alpha, 0);
            Step(1, 0.05);
        }
        EXPECT_NEAR(p->group->alpha, 0, 1e-4);
        Step(1, 0.05);
        EXPECT_EQ(p->RunningRoutineCount(), 0);
    }
}

TEST_F(PathObjectTest, FadeEndsWhenTheGroupGoes) {
    PathObject* p = Make();
    p->group->alpha = 1;
    p->PlayFadeOut();
    // Only the group component goes; the PathObject lives on, so its routine must notice the loss
    // itself.
    Object::Destroy(p->group.get());
    Step(2, 0.01);
    EXPECT_EQ(p->RunningRoutineCount(), 0);
}

TEST_F(PathObjectTest, MissingPartsAreTolerated) {
    PathObject* p = Make(false);
    p->gameObject()->transform()->SetPosition({3, 4, 0});
    EXPECT_EQ(p->WorldPosition(), engine::Vector3());
    EXPECT_TRUE(p->WorldRotation() == engine::Quaternion::identity());
    // Without trans the write is dropped, and the object stays at (3, 4, 0).
    p->SetWorldPosition({1, 1, 1});
    EXPECT_EQ(p->transform()->position(), engine::Vector3(3, 4, 0));
    p->SetAlpha(1);
    p->Initialize(0.5f, engine::Color::red());
    EXPECT_EQ(p->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    p->PlayFadeOut();
    EXPECT_EQ(p->RunningRoutineCount(), 0);
}

}  // namespace
