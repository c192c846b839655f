// The gallery's lock states from the clear records under both play flows, what a photo shows of
// its record (looks, stars, picture) and the locked toast's count.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "gallery_fixture.h"
#include "meta/gallery/config.h"

namespace gallery_test {
namespace {

using Script::GalleryPhoto;

TEST_F(GalleryTest, FlowBOpensOneChapterPerSixClearsWithAllItsPhotos) {
    MakeSettings(3, 8);
    SetFlow(2);
    struct Case {
        int clears;  // in total, first clears in order
        std::vector<bool> locked;
    };
    for (Case c : {Case{0, {false, true, true}}, Case{5, {false, true, true}}, Case{6, {false, false, true}},
                   Case{7, {false, false, true}}, Case{12, {false, false, false}}}) {
        SCOPED_TRACE(c.clears);
        ClearFirst(c.clears);
        Build();
        Init(0);
        std::vector<bool> locked;
        for (int chapter = 1; chapter <= 3; ++chapter) {
            locked.push_back(gallery->IsLockChapter(chapter));
            // Every photo follows its chapter; none is a next target.
            for (const auto& photo : gallery->groupDatas[chapter - 1]->PhotoDatas) {
                EXPECT_FALSE(photo.IsNextUnlockTarget);
                if (photo.StarCount < 0) {
                    EXPECT_EQ(photo.IsLock, locked.back());
                }
            }
        }
        EXPECT_EQ(locked, c.locked);
    }
}

TEST_F(GalleryTest, FlowBPagesShowTheirLocksAndTheDiaryToastCountsTheMissingClears) {
    MakeSettings(3, 8);
    SetFlow(2);
    ClearFirst(7);
    Build();
    Init(1);
    EXPECT_TRUE(PageOpen(0));
    EXPECT_TRUE(PageOpen(1));
    EXPECT_FALSE(gallery->IsLockChapter(2));
    EXPECT_TRUE(gallery->IsLockChapter(3));
    EXPECT_EQ(Look(0, 7), "Hide");  // cleared
    EXPECT_EQ(Look(0, 8), "Play");  // open and not cleared
    EXPECT_EQ(Look(1, 1), "Play");  // chapter 2: open in flow B with all its photos
    EXPECT_EQ(Look(1, 8), "Play");

    gallery->ChangeGallery(true);  // chapter 3: the diary
    Step(40);
    EXPECT_FALSE(PageOpen(2));
    EXPECT_TRUE(gallery->chapterLock->activeSelf());
    ViewOf(2)->btnNotice->Press();
    EXPECT_EQ(LastToast(), "Clear 5 more levels");  // 2 x 6 - 7
    EXPECT_TRUE(taps.empty());
}

TEST_F(GalleryTest, FlowAOpensTheTargetLevelMarksTheNextAndFreezesTheRest) {
    MakeSettings(3, 8, 1);
    SetFlow(1);
    ClearFirst(2);
    Clear(1, 4, 1.5);  // a clear out of order stays open
    Build();
    Init(0);
    ASSERT_TRUE(PageOpen(0));
    EXPECT_EQ(Look(0, 1), "Hide");
    EXPECT_EQ(Look(0, 2), "Hide");
    EXPECT_EQ(Look(0, 3), "Play");        // the first level without a clear
    EXPECT_EQ(Look(0, 4), "Hide");        // cleared
    EXPECT_EQ(Look(0, 5), "LockFreeze");  // target + 2: frozen
    EXPECT_EQ(Look(0, 8), "LockFreeze");
    EXPECT_EQ(Look(0, 9), "Play");  // the special level is always open
    EXPECT_TRUE(Photo(0, 5)->isLocked);
    EXPECT_FALSE(Photo(0, 3)->isLocked);

    // The next target is the one after the target (here it is cleared, so it shows open).
    const auto& record = *gallery->groupDatas[0];
    EXPECT_TRUE(record.PhotoDatas[4].IsLock);
    EXPECT_FALSE(record.PhotoDatas[4].IsNextUnlockTarget);
    EXPECT_FALSE(record.PhotoDatas[3].IsLock);

    // Chapters after the target chapter show their diary.
    EXPECT_TRUE(gallery->IsLockChapter(2));
    EXPECT_TRUE(gallery->IsLockChapter(3));
    EXPECT_FALSE(PageOpen(1));
}

TEST_F(GalleryTest, FlowANextTargetShowsTheWaitingLock) {
    MakeSettings(2, 8);
    SetFlow(1);
    ClearFirst(2);
    Build();
    Init(0);
    EXPECT_EQ(Look(0, 3), "Play");
    EXPECT_EQ(Look(0, 4), "Lock");
    EXPECT_EQ(Look(0, 5), "LockFreeze");
}

TEST_F(GalleryTest, AClearedPhotoShowsItsStarsAndPicture) {
    MakeSettings(1, 8);
    SetFlow(2);
    Clear(1, 1, 0);
    Clear(1, 2, 2.5, true);
    Clear(1, 3, 3);
    Build();
    Init(0);
    struct Case {
        int level;
        std::vector<float> fills;
    };
    for (Case c : {Case{1, {0, 0, 0}}, Case{2, {1, 1, 0.5f}}, Case{3, {1, 1, 1}}}) {
        GalleryPhoto* p = Photo(0, c.level);
        std::vector<float> fills;
        for (auto& s : p->starFillList) fills.push_back(s->fillAmount());
        EXPECT_EQ(fills, c.fills) << c.level;
        EXPECT_TRUE(p->panelActive->activeSelf());  // 0 stars still shows the cleared contents
        EXPECT_EQ(Look(0, c.level), "Hide");
    }
    // Only level 2 has a capture: shown at the mask's height, keeping the picture's shape.
    GalleryPhoto* withPicture = Photo(0, 2);
    ASSERT_NE(withPicture->capture->texture(), nullptr);
    EXPECT_EQ(withPicture->capture->texture()->width(), Script::Config::CAPTURE_WIDTH);
    EXPECT_TRUE(withPicture->mask->activeSelf());
    const engine::Vector2 size = withPicture->capture->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(size.y, 170);
    EXPECT_NEAR(size.x, 170.0f / 512 * 407, 1e-3);
    EXPECT_FALSE(Photo(0, 1)->mask->activeSelf());
    EXPECT_EQ(Photo(0, 1)->capture->texture(), nullptr);
    // Not cleared: the playable look, no cleared contents.
    EXPECT_FALSE(Photo(0, 4)->panelActive->activeSelf());
    EXPECT_EQ(Look(0, 4), "Play");
}

TEST_F(GalleryTest, CaptureFilesThatAreMissingEmptyOrNotPicturesGiveNoPicture) {
    MakeSettings(1, 8);
    const std::string path = Script::Config::GetLevelCapturePath(101);
    EXPECT_EQ(Script::Gallery::LoadCaptureTex(101), nullptr);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, ""));
    EXPECT_EQ(Script::Gallery::LoadCaptureTex(101), nullptr);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "not a png at all"));
    EXPECT_EQ(Script::Gallery::LoadCaptureTex(101), nullptr);
    engine::Texture small(20, 30);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, small.EncodeToPNG()));
    auto tex = Script::Gallery::LoadCaptureTex(101);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 20);  // the decoded size wins
    EXPECT_EQ(tex->height(), 30);

    // A cleared photo whose capture does not decode keeps its stars.
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "broken"));
    Clear(1, 1, 2);
    Build();
    Init(0);
    EXPECT_EQ(Photo(0, 1)->capture->texture(), nullptr);
    EXPECT_TRUE(Photo(0, 1)->panelActive->activeSelf());
    EXPECT_EQ(Photo(0, 1)->starFillList[1]->fillAmount(), 1);
}

TEST_F(GalleryTest, ARecordShorterThanThePageLeavesTheExtraPhotosFrozen) {
    MakeSettings(1, 4);  // 4 levels, no special: 4 records on a page of 9 views
    SetFlow(2);
    Build(9);
    Init(0);
    EXPECT_EQ(Look(0, 4), "Play");
    for (int level = 5; level <= 9; ++level) {
        EXPECT_EQ(Look(0, level), "LockFreeze") << level;
        EXPECT_TRUE(Photo(0, level)->isLocked);
    }
}

TEST_F(GalleryTest, LockedPhotoToastCountsTheClearsStillMissing) {
    MakeSettings(2, 8);
    SetFlow(1);
    ClearFirst(2);
    Build();
    Init(0);
    // Flow A: the clears from the first level up to the tapped one.
    Photo(0, 6)->btn->Press();
    EXPECT_EQ(LastToast(), "Clear " + std::to_string(gallery->NeedMoreClearCount(0, 5)) + " more levels");
    EXPECT_GT(gallery->NeedMoreClearCount(0, 5), 0);
    EXPECT_TRUE(taps.empty());

    // A count of 0 or less shows "?".
    SetFlow(2);
    EXPECT_LE(gallery->NeedMoreClearCount(0, 0), 0);
    gallery->ShowNoticeNeedUnlock(0, 0);
    EXPECT_EQ(LastToast(), "Clear ? more levels");
    gallery->ShowNoticeNeedUnlock(2, 0);
    EXPECT_EQ(LastToast(), "Clear 10 more levels");  // 2 x 6 - 2
}

}  // namespace
}  // namespace gallery_test
