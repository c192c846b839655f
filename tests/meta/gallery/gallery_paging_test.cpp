// Paging the gallery: the pooled pages' layout, drags (flings and slow drags, through the event
// system and at the drag's end), the arrows, the page dots and text, the auto-scroll glide, and
// a photo tap starting its level.
#include <gtest/gtest.h>

#include "gallery_fixture.h"

namespace gallery_test {
namespace {

class PagingTest : public GalleryTest {
  protected:
    void SetUp() override {
        GalleryTest::SetUp();
        MakeSettings(3, 8, 3);
        SetFlow(2);
        ClearFirst(12);  // every chapter open
        Build();
        Init(0);
    }
    float ContentX() const { return gallery->contents->anchoredPosition().x; }
    // Ends a drag with the content at `x` moving at `velocity`.
    void EndDragAt(float x, float velocity) {
        gallery->contents->SetAnchoredPosition({x, 0});
        gallery->scroll->SetVelocity({velocity, 0});
        gallery->OnEndDrag();
    }
    std::string CurrentDots() const {
        std::string s;
        for (auto& dot : gallery->naviList) s += dot->sprite == gallery->naviSprites[1] ? "*" : ".";
        return s;
    }
};

TEST_F(PagingTest, PoolViewsSitAroundTheCentredPageAndPastTheEndAreParked) {
    EXPECT_EQ(gallery->contents->sizeDelta().x, 3 * kPage);
    EXPECT_EQ(views[0]->AnchoredPositionX(), 0);
    EXPECT_EQ(views[1]->AnchoredPositionX(), kPage);
    EXPECT_EQ(views[2]->AnchoredPositionX(), 2 * kPage);
    EXPECT_EQ(gallery->targetGroup.get(), views[0]);

    gallery->LookImmediate(2);  // the pool starts one page before: pages 1, 2 and a parked view
    EXPECT_EQ(views[0]->AnchoredPositionX(), kPage);
    EXPECT_EQ(views[1]->AnchoredPositionX(), 2 * kPage);
    EXPECT_EQ(views[2]->AnchoredPositionX(), Script::Gallery::PARKED_X);
    EXPECT_EQ(gallery->targetGroup.get(), views[1]);
    EXPECT_EQ(ContentX(), -2 * kPage);  // looked at at once
    EXPECT_EQ(gallery->pageInfo->text(), "3/3");
    EXPECT_EQ(gallery->chapterLabel->text(), "<size=150>#3</size>");
}

TEST_F(PagingTest, DragEndsChooseThePageByVelocityOrByTheNearestPage) {
    struct Case {
        const char* name;
        int from;
        float x;  // content position at the end, in pages from the current one (negative: right)
        float v;
        int to;
    };
    const Case cases[] = {
        {"fling to the next page", 1, -0.1f, -1500, 2},
        {"fling to the previous page", 1, 0.1f, 1000, 0},
        {"fling past the last page stays", 2, -0.2f, -3000, 2},
        {"fling before the first page stays", 0, 0.2f, 3000, 0},
        {"slow drag past half way", 0, -0.6f, -200, 1},
        {"slow drag back past half way", 1, 0.7f, 900, 0},
        {"slow short drag stays", 1, -0.3f, -999, 1},
        {"exactly between two pages stays", 1, -0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gallery->LookImmediate(c.from);
        Step(60);
        const float base = -kPage * static_cast<float>(c.from);
        EndDragAt(base + c.x * kPage, c.v);
        EXPECT_EQ(gallery->targetChapterIndex, c.to);
        Step(60);  // the glide ends on the chosen page
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.to));
        EXPECT_TRUE(gallery->scroll->enabled());
    }
}

TEST_F(PagingTest, ASwipeOverTheScreenTurnsThePage) {
    auto swipe = std::make_shared<engine::ScriptedInput>();
    swipe->Drag(0, {450, 300}, {150, 300}, 6);  // fast, leftwards: the next page
    Play(swipe);
    EXPECT_EQ(gallery->targetChapterIndex, 1);
    Step(60);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_EQ(gallery->pageInfo->text(), "2/3");
    EXPECT_TRUE(taps.empty());  // a drag over a photo is no tap

    auto back = std::make_shared<engine::ScriptedInput>();
    back->Drag(0, {100, 300}, {480, 300}, 6);
    Play(back);
    EXPECT_EQ(gallery->targetChapterIndex, 0);
}

TEST_F(PagingTest, AutoScrollGlidesOnePageInItsFocusingTime) {
    gallery->ChangeGallery(true);
    EXPECT_FALSE(gallery->scroll->enabled());
    EXPECT_EQ(ContentX(), 0);
    Step(13);  // 0.2167 s of 0.45 s, an ease in and out: part way
    EXPECT_LT(ContentX(), -0.1f * kPage);
    EXPECT_GT(ContentX(), -0.9f * kPage);
    Step(15);  // 0.4667 s
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_TRUE(gallery->scroll->enabled());
}

TEST_F(PagingTest, ArrowsTurnOnePageClampedAndShowOnlyWhereThereIsAPage) {
    EXPECT_FALSE(gallery->leftDragBtn->gameObject()->activeSelf());
    EXPECT_TRUE(gallery->rightDragBtn->gameObject()->activeSelf());
    EXPECT_EQ(CurrentDots(), "*..");
    EXPECT_EQ(gallery->pageInfo->text(), "1/3");

    gallery->ChangeGallery(true);
    EXPECT_EQ(gallery->targetChapterIndex, 1);
    EXPECT_TRUE(gallery->leftDragBtn->gameObject()->activeSelf());
    EXPECT_EQ(CurrentDots(), ".*.");
    gallery->ChangeGallery(true);
    EXPECT_EQ(gallery->targetChapterIndex, 2);
    EXPECT_FALSE(gallery->rightDragBtn->gameObject()->activeSelf());
    EXPECT_EQ(CurrentDots(), "..*");
    gallery->ChangeGallery(true);  // clamped
    EXPECT_EQ(gallery->targetChapterIndex, 2);
    Step(60);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);

    gallery->ChangeGallery(false);
    gallery->ChangeGallery(false);
    EXPECT_EQ(gallery->targetChapterIndex, 0);
    EXPECT_FALSE(gallery->leftDragBtn->gameObject()->activeSelf());
    Step(60);
    EXPECT_FLOAT_EQ(ContentX(), 0);

    // The director holds the arrows for a moment after a tap.
    gallery->DragButtonHold(false);
    EXPECT_FALSE(gallery->rightDragBtn->interactable());
    gallery->DragButtonHold(true);
    EXPECT_TRUE(gallery->rightDragBtn->interactable());
}

TEST_F(PagingTest, ParticlesFollowThePage) {
    gallery->ChangeGallery(true);  // page 1: chapter 1's level 8 is cleared
    EXPECT_FALSE(gallery->leftSpecialParticle->isPlaying());
    EXPECT_TRUE(gallery->middleSpecialParticle->isPlaying());
    gallery->ChangeGallery(false);
    EXPECT_TRUE(gallery->leftSpecialParticle->isPlaying());
    EXPECT_FALSE(gallery->middleSpecialParticle->isPlaying());
    EXPECT_TRUE(gallery->specialLevel->activeSelf());
}

TEST_F(PagingTest, TappingAnOpenPhotoStartsItsLevelAndOnlyThat) {
    gallery->LookImmediate(1);
    Step();
    auto tap = std::make_shared<engine::ScriptedInput>();
    tap->Tap(0, PhotoOnScreen(3));
    Play(tap);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(2, 3));

    // The director turns input off when it accepts a tap.
    gallery->SetInteractable(false);
    auto again = std::make_shared<engine::ScriptedInput>();
    again->Tap(0, PhotoOnScreen(4));
    Play(again);
    EXPECT_EQ(taps.size(), 1u);
    gallery->SetInteractable(true);
    gallery->SetAlpha(3);
    EXPECT_EQ(gallery->Alpha(), 1);
}

class SingleChapterTest : public GalleryTest {};

TEST_F(SingleChapterTest, OneChapterHidesTheRightArrowAndMarksTheLastDot) {
    MakeSettings(1, 8);
    SetFlow(2);
    Clear(1, 8);
    Build();
    Init(0);
    gallery->RefreshNaviButton();
    EXPECT_FALSE(gallery->rightDragBtn->gameObject()->activeSelf());
    EXPECT_FALSE(gallery->leftDragBtn->gameObject()->activeSelf());
    EXPECT_EQ(gallery->naviList[2]->sprite, gallery->naviSprites[1]);
    EXPECT_EQ(gallery->naviList[0]->sprite, gallery->naviSprites[0]);

    gallery->middleSpecialParticle->Play();
    gallery->contents->SetAnchoredPosition({-300, 0});
    gallery->scroll->SetVelocity({-2000, 0});
    gallery->OnEndDrag();
    EXPECT_EQ(gallery->targetChapterIndex, 0);
    EXPECT_FALSE(gallery->middleSpecialParticle->isPlaying());
}

}  // namespace
}  // namespace gallery_test
