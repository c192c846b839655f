// The controller's small parts on their own: the pop-up pool, the praise words, the touch area,
// the notebook's holders and slots, and the magic-pen button.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/play/encourage.h"
#include "gameplay/play/env_note.h"
#include "gameplay/play/magic_pen.h"
#include "gameplay/play/score_pool.h"
#include "support/headless_world.h"

namespace {

using engine::Object;
using engine::Vector3;

class WidgetsTest : public testing_support::HeadlessWorld {};

// Builds a pool and, unless templates is 0, the pop-up set as its origin. The pop-up gets an empty
// clip under each name in CLIP_NAMES, since the test below looks clips up by name, and its FX
// object is a child of the pop-up itself.
Script::ScorePool* MakePool(int templates = 1) {
    Object* root = Object::Create("Pool");
    auto* pool = root->AddComponent<Script::ScorePool>();
    if (templates) {
        Object* pop = Object::CreateWith<engine::RectTransform>("Pop", root->transform());
        auto* score = pop->AddComponent<Script::ScoreObject>();
        score->tmp = pop->AddComponent<engine::Text>();
        score->anim = pop->AddComponent<engine::ClipPlayer>();
        for (const char* clip : Script::ScoreObject::CLIP_NAMES)
            score->anim->AddClip(std::make_shared<engine::AnimationClip>(clip));
        score->panelFX = Object::Create("FX", pop->transform());
        pool->origin = score;
    }
    return pool;
}

TEST_F(WidgetsTest, PopupsAreUsedInTurnPushedInFromTheSidesAndKeptInTheLockArea) {
    // A square screen with orthographicSize 5 shows x and y from -5 to 5, so a world x sits at (x
    // + 5) / 10 of the view. The expected positions below depend on both numbers.
    engine::Screen::SetResolution(100, 100);
    Object* cam = Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;  // 10 x 10 on a square screen
    Script::ScorePool* pool = MakePool();
    pool->Initialize(3, 6, 12.6f);
    ASSERT_EQ(pool->list->size(), 3u);
    for (auto& p : *pool->list) EXPECT_FALSE(p->gameObject()->activeSelf());
    pool->Initialize(2, 6, 12.6f);  // a smaller request keeps the pool
    EXPECT_EQ(pool->list->size(), 3u);

    // x = -4 lies at 0.1 of the view and x = 4 at 0.9, both inside the outer 17.5 %, so they are
    // pushed in to -1.2 and 1.2. x = 2.9 lies at 0.79 and stays. A height of 9 comes down to 12.6
    // / 2 = 6.3. Animation 9 ends at Combo_Appear_5, while 0 and -1 both take the mini clip.
    struct Case {
        Vector3 at, placed;
        int anim;
        const char* clip;
    } cases[] = {
        {{0.5f, 1, 0}, {0.5f, 1, 0}, 2, "Combo_Appear_2"},
        {{-4.0f, 1, 0}, {-1.2f, 1, 0}, 9, "Combo_Appear_5"},  // left 17.5 % of the view
        {{4.0f, 1, 0}, {1.2f, 1, 0}, -1, "Combo_Appear_Mini"},
        {{2.9f, 9, 0}, {2.9f, 6.3f, 0}, 0, "Combo_Appear_Mini"},  // clamped to half of 12.6
    };
    // Counts the pop-ups shown so far; modulo 3 it gives the entry that SetJudge must have used,
    // so the fourth case looks at entry 0 again.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        pool->SetJudge(c.anim, "hi", c.at);
        Script::ScoreObject* used = (*pool->list)[i++ % 3];
        EXPECT_TRUE(used->gameObject()->activeSelf());
        EXPECT_TRUE(used->panelFX->activeSelf());
        EXPECT_NEAR(used->transform()->position().x, c.placed.x, 1e-5);
        EXPECT_NEAR(used->transform()->position().y, c.placed.y, 1e-5);
        EXPECT_EQ(used->anim->clip()->name, c.clip);
        EXPECT_TRUE(used->anim->IsPlaying(c.clip));
    }
    EXPECT_EQ(pool->targetIndex, 1);  // the fourth went back to the first
    // Initializing with the size the pool already has still matters: it hides the pop-ups left
    // showing and rewinds the index from 1 to 0.
    pool->Initialize(3, 6, 12.6f);
    for (auto& p : *pool->list) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(pool->targetIndex, 0);
}

TEST_F(WidgetsTest, PraiseNeverRepeatsAWordInARow) {
    Object* o = Object::Create("Encourage");
    auto* e = o->AddComponent<Script::Encourage>();
    e->encourage = o->AddComponent<engine::Text>();
    e->anim = o->AddComponent<engine::ClipPlayer>();
    for (const char* clip : Script::Encourage::CLIP_NAME_LIST)
        e->anim->AddClip(std::make_shared<engine::AnimationClip>(clip));
    // Starts empty, so the first pass also checks that Show sets some text.
    std::string prev;
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        e->Show(3);
        EXPECT_NE(e->encourage->text(), prev);
        prev = e->encourage->text();
        seen.insert(prev);
        EXPECT_EQ(e->anim->clip()->name, "Encourage_4");
    }
    // Sixty calls are ample for each of the four words to turn up, and a fifth word would fail the
    // check as well.
    EXPECT_EQ(seen.size(), 4u);
    // This overload takes the word from the caller. The number 3 gave Encourage_4 above, but 12
    // stops at Encourage_5.
    e->Show("Wow", 12);
    EXPECT_EQ(e->anim->clip()->name, "Encourage_5");
}

TEST_F(WidgetsTest, TheNotebookShowsTheHolderForThePenCountAndSeatsPens) {
    Object* root = Object::Create("Note");
    auto* note = root->AddComponent<Script::EnvNote>();
    for (int k = 0; k < 3; ++k)
        note->holderList.push_back(Object::Create("H" + std::to_string(k), root->transform()));
    note->holderList[1] = nullptr;  // a missing layout
    // Slot 0 is real and slot 1 is null, so index 1 tests an empty slot and index 5 an index past
    // the end.
    note->penPosList = {Object::Create("S0", root->transform())->transform(), nullptr};
    note->penPosList[0]->SetPosition({1, 2, 0});
    // Writes one character per holder: '-' for null, '1' for active, '0' for inactive. "0-1" means
    // that the third holder alone is showing.
    auto active = [&] {
        std::string s;
        for (auto& h : note->holderList) s += !h ? '-' : h->activeSelf() ? '1' : '0';
        return s;
    };
    // With the middle holder null, 2 pens still show the first holder; 9 pens show the last one,
    // as 3 do. The rows share one notebook, so 0 comes last to prove that the holder left on by 9
    // is switched off.
    struct Case {
        int pens;
        const char* shown;
    } cases[] = {{1, "1-0"}, {2, "1-0"}, {3, "0-1"}, {9, "0-1"}, {0, "0-0"}};
    for (const Case& c : cases) {
        note->SetPenHolder(c.pens);
        EXPECT_EQ(active(), c.shown) << c.pens;
    }
    Object* penObject = Object::CreateWith<engine::RectTransform>("Pen");
    auto* pen = penObject->AddComponent<Script::NeonPen>();
    // A scale other than one, so that the reset done by SetPen can be seen at the end.
    penObject->transform()->SetLocalScale({3, 3, 3});
    note->SetPen(pen, 1);  // a missing slot
    note->SetPen(pen, 5);  // out of range
    EXPECT_EQ(penObject->transform()->parent(), nullptr);
    // Seating moves the pen under the slot, puts it at the slot's position and sets its local
    // scale back to one.
    note->SetPen(pen, 0);
    EXPECT_EQ(penObject->transform()->parent(), note->penPosList[0].get());
    EXPECT_EQ(penObject->transform()->position(), Vector3(1, 2, 0));
    EXPECT_EQ(penObject->transform()->localScale(), Vector3::one());
}

TEST_F(WidgetsTest, TheMagicPenButtonShowsForTenSecondsAndLogsWhatIsMissing) {
    Object* o = Object::CreateWith<engine::RectTransform>("MagicPen");
    auto* magic = o->AddComponent<MagicPen>();
    // The fields are filled in one at a time, so each call gets as far as the next null field and
    // logs it.
    magic->Hide(false);
    EXPECT_TRUE(log->Contains("[MagicPen - Hide] btnMagicPen is null!"));
    magic->btnMagicPen = o->AddComponent<engine::Button>();
    magic->Show();
    EXPECT_TRUE(log->Contains("[MagicPen - Show] anim is null!"));
    magic->anim = o->AddComponent<engine::Animator>();
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* t : {"SHOW", "HIDE", "HIDEIMMEDIATE"})
        c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    c->AddState("Idle");
    magic->anim->SetController(c);
    magic->recTrans = static_cast<engine::RectTransform*>(o->transform());
    magic->Show();
    // One routine in total, so the earlier Show that stopped at the null anim has left none
    // running beside it.
    EXPECT_EQ(magic->RunningRoutineCount(), 1);
    // 599 steps of 1/60 s make 9.98 s, just short of the ten seconds; three more reach 10.03 s and
    // the routine has ended.
    Step(599, 1.0 / 60);
    EXPECT_EQ(magic->RunningRoutineCount(), 1);
    Step(3, 1.0 / 60);
    EXPECT_EQ(magic->RunningRoutineCount(), 0);
    // The flag changes the height alone: y is -405 for true and -250 for false, with x at -96 in
    // both.
    magic->ChangePosition(true);
    EXPECT_EQ(magic->recTrans->anchoredPosition(), engine::Vector2(-96, -405));
    magic->ChangePosition(false);
    EXPECT_EQ(magic->recTrans->anchoredPosition(), engine::Vector2(-96, -250));
}

}  // namespace
