// What the director asks of the gallery at a level's end: the new photo's place and picture
// (only a clear at least as good replaces it; the pooled page is found from either side), the
// hide and scale-up of the other photos, the next photo's unlock and the chapter-unlock show.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "gallery_fixture.h"
#include "gameplay/play/game_manager.h"
#include "screens/panels/panel_gallery.h"

namespace gallery_test {
namespace {

TEST_F(GalleryTest, UpdatePhotoDataTakesOnlyAClearAtLeastAsGoodAndReloadsItsPicture) {
    MakeSettings(2, 8);
    SetFlow(2);
    Clear(1, 1, 2);
    Build();
    Init(0);
    auto& photo = gallery->groupDatas[0]->PhotoDatas[0];
    EXPECT_EQ(photo.CaptureTex, nullptr);

    // A better clear with its capture: the stars, the picture, and the page shows it.
    Clear(1, 1, 3, true);
    gallery->UpdatePhotoData(101);
    EXPECT_EQ(photo.StarCount, 3);
    ASSERT_NE(photo.CaptureTex, nullptr);
    Step();
    EXPECT_EQ(Photo(0, 1)->capture->texture(), photo.CaptureTex.get());
    EXPECT_EQ(Photo(0, 1)->starFillList[2]->fillAmount(), 1);

    // Equal stars reload the picture; fewer (a record the store did not take) change nothing.
    const auto before = photo.CaptureTex;
    gallery->UpdatePhotoData(101);
    EXPECT_NE(photo.CaptureTex, before);
    photo.StarCount = 3.5;  // as if a better clear were shown already
    const auto kept = photo.CaptureTex;
    gallery->UpdatePhotoData(101);
    EXPECT_EQ(photo.CaptureTex, kept);
    EXPECT_EQ(photo.StarCount, 3.5);

    // Keys without a record, or records without a photo, do nothing.
    gallery->UpdatePhotoData(999);
    gallery->UpdatePhotoData(201);
}

TEST_F(GalleryTest, UpdatePhotoDataRefreshesOnlyAPooledViewOfThatChapter) {
    MakeSettings(4, 8);
    SetFlow(2);
    ClearFirst(18);  // every chapter open
    Build();
    Init(0);
    // Paged ahead to chapter 4: the pool holds pages 2, 3 and 4. Chapter 1 is before the pool.
    gallery->LookImmediate(3);
    Step();
    Clear(1, 1, 3, true);
    gallery->UpdatePhotoData(101);
    Step();
    EXPECT_NE(gallery->groupDatas[0]->PhotoDatas[0].CaptureTex, nullptr);  // the record takes it
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i]->photoList[0]->capture->texture(), nullptr) << i;

    // Once the gallery is centred on chapter 1 again, its page shows the new picture.
    gallery->RefreshChapterIndex(1);
    gallery->RefreshContents(true, false, -1);
    Step();
    EXPECT_NE(Photo(0, 1)->capture->texture(), nullptr);
}

TEST_F(GalleryTest, TheNewPhotosPlaceAndTheOtherPhotosHideAndPopUpAgain) {
    MakeSettings(2, 8);
    SetFlow(2);
    Build();
    Init(0);
    engine::Vector3 at;
    EXPECT_TRUE(gallery->GetPhotoWorldPosition_FromTargetChapter(3, at));
    EXPECT_EQ(at, Photo(0, 3)->WorldPosition());
    EXPECT_FALSE(gallery->GetPhotoWorldPosition_FromTargetChapter(-1, at));
    EXPECT_EQ(at, engine::Vector3::zero());
    EXPECT_FALSE(gallery->GetPhotoWorldPosition_FromTargetChapter(20, at));

    gallery->PlayHide_AllPhoto_FromTargetChapter_Without(3);
    Step(10);
    EXPECT_EQ(Photo(0, 3)->transform()->localScale().x, 1);
    EXPECT_EQ(Photo(0, 2)->transform()->localScale().x, 0);
    EXPECT_EQ(Photo(0, 9)->transform()->localScale().x, 0);

    // The cascade pops the others up one after another, 0.1 s apart, the finished one excepted.
    gallery->PlayScaleUp_AllPhoto_FromTargetChapter_Without(3, 0.1f);
    Step(3);
    EXPECT_GT(Photo(0, 1)->transform()->localScale().x, 0);
    EXPECT_EQ(Photo(0, 2)->transform()->localScale().x, 0);
    Step(60);
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(Photo(0, level)->transform()->localScale().x, 1) << level;
}

TEST_F(GalleryTest, UnlockingTheNextPhotoOpensItAndWakesTheOneAfter) {
    MakeSettings(1, 8);
    SetFlow(1);
    ClearFirst(2);
    Build();
    Init(0);
    ASSERT_EQ(Look(0, 4), "Lock");
    // Level 3 was just cleared: the director unlocks level 4.
    Clear(1, 3);
    gallery->UpdatePhotoData(103);
    EXPECT_TRUE(gallery->UnlockTargetChapterPhoto(4));
    Step();
    EXPECT_EQ(Look(0, 4), "Unlock");
    EXPECT_EQ(Look(0, 5), "Lock");  // no longer frozen
    const auto& record = *gallery->groupDatas[0];
    EXPECT_FALSE(record.PhotoDatas[3].IsLock);
    EXPECT_TRUE(record.PhotoDatas[4].IsNextUnlockTarget);

    // A photo that shows open refuses; so do levels outside the page.
    EXPECT_FALSE(gallery->UnlockTargetChapterPhoto(4));
    EXPECT_FALSE(gallery->UnlockTargetChapterPhoto(1));
    EXPECT_FALSE(gallery->UnlockTargetChapterPhoto(-1));
    EXPECT_FALSE(gallery->UnlockTargetChapterPhoto(30));
}

TEST_F(GalleryTest, ChapterUnlockOnAnOpenOrUnknownChapterReportsFalseAtOnce) {
    MakeSettings(2, 8);
    SetFlow(2);
    Build();
    Init(0);
    for (int chapter : {1, 5}) {
        std::vector<bool> reports;
        auto handle = gallery->StartRoutine(
            gallery->CoroutineUnlockChapter(chapter, [&](bool r) { reports.push_back(r); }));
        EXPECT_FALSE(handle.IsRunning()) << chapter;
        EXPECT_EQ(reports, std::vector<bool>{false}) << chapter;
    }
    EXPECT_EQ(gallery->targetChapterIndex, 0);
}

class ChapterUnlockTest : public GalleryTest {
  protected:
    // Plays the unlock of chapter 2 from page 0; the frames until it reports and until it ends.
    void Unlock() {
        Build();
        Init(0);
        ASSERT_TRUE(gallery->IsLockChapter(2));
        ASSERT_FALSE(PageOpen(1));
        auto handle = gallery->StartRoutine(gallery->CoroutineUnlockChapter(2, [&](bool r) {
            reports.push_back(r);
            reportedAt = frames;
        }));
        while (handle.IsRunning() && frames < 2000) {
            Step();
            ++frames;
            if (frames == 2) midShow = gallery->diaryGroup_2->layer;
        }
    }
    std::vector<bool> reports;
    int frames = 0, reportedAt = -1, midShow = -1;
};

TEST_F(ChapterUnlockTest, FlowBOpensEveryPhotoAndFliesThemToTheirPlaces) {
    engine::Layers::SetName(12, "OverlayUI");
    MakeSettings(2, 8);
    SetFlow(2);
    ClearFirst(5);  // the sixth clear, just made, unlocks chapter 2 at the level's end
    Unlock();
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(gallery->targetChapterIndex, 1);
    EXPECT_FALSE(gallery->IsLockChapter(2));
    EXPECT_EQ(midShow, 12);  // the diaries draw over the dimmed screen meanwhile
    // It reports after the 0.45 s glide; the show then lasts 0.25 + 2.5 + 0.75 + 0.25 +
    // 8 x 0.05 + d + 0.25 seconds, d in 0.15..0.25.
    EXPECT_NEAR(reportedAt / 60.0, 0.45, 0.05);
    const double show = (frames - reportedAt) / 60.0;
    EXPECT_GE(show, 0.25 + 2.5 + 0.75 + 0.25 + 8 * 0.05 + 0.15 + 0.25 - 0.05);
    EXPECT_LE(show, 0.25 + 2.5 + 0.75 + 0.25 + 8 * 0.05 + 0.25 + 0.25 + 0.25);  // a frame per wait at most

    Script::GalleryPhotoGroup* page = ViewOf(1);
    EXPECT_EQ(page->photoContents->alpha, 1);
    EXPECT_TRUE(page->photoContents->interactable);
    for (size_t i = 0; i < page->dummyList.size(); ++i) {
        const engine::Vector3 gap =
            page->dummyList[i]->position() - page->photoList[i]->rectTransform->position();
        EXPECT_LT(gap.magnitude(), 1e-3f) << i;
        EXPECT_FALSE(page->dummyOriginList[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(page->diaryAnim->GetCurrentStateInfo().name, "Remove");
    EXPECT_FALSE(page->shelf->activeSelf());
    for (const auto& photo : gallery->groupDatas[1]->PhotoDatas) EXPECT_FALSE(photo.IsLock);
    Step(30);
    EXPECT_EQ(page->dummyContentsFade->Alpha(), 0);  // the flying photos faded away
    EXPECT_EQ(Look(1, 2), "Play");
}

TEST_F(ChapterUnlockTest, FlowAOpensTheFirstPhotoAndMarksTheSecond) {
    MakeSettings(2, 8);
    SetFlow(1);
    ClearFirst(8);
    Unlock();
    EXPECT_EQ(reports, std::vector<bool>{true});
    const auto& record = *gallery->groupDatas[1];
    EXPECT_FALSE(record.PhotoDatas[0].IsLock);
    EXPECT_TRUE(record.PhotoDatas[1].IsNextUnlockTarget);
    EXPECT_TRUE(record.PhotoDatas[2].IsLock);
    EXPECT_EQ(Look(1, 1), "Play");
    EXPECT_EQ(Look(1, 2), "Lock");
    EXPECT_EQ(Look(1, 3), "LockFreeze");
    // Without the overlay layer the diaries keep their own.
    EXPECT_EQ(midShow, 0);
}

TEST_F(GalleryTest, TheLabelShowsTheGalleryOverlayOnlyOnTheWayBackToAnOpenChapter) {
    MakeSettings(2, 8);
    SetFlow(2);
    Build();
    engine::Object* gmObject = engine::Object::Create("GameManager");
    gmObject->SetActive(false);
    auto* gm = gmObject->AddComponent<Script::GameManager>();
    gallery->gameManager = gm;
    auto* panel = engine::Object::Create("PanelGallery")->AddComponent<Script::PanelGallery>();
    panel->gameObject()->SetActive(false);
    gallery->panelGallery = panel;
    Init(0);
    struct Case {
        Script::GameManager::State state;
        int page;
        bool shown;
    };
    for (Case c : {Case{Script::GameManager::State::Lobby, 0, false},
                   Case{Script::GameManager::State::Finish, 1, false},
                   Case{Script::GameManager::State::ToGallery, 0, true}}) {
        panel->gameObject()->SetActive(false);
        gm->currentState = c.state;
        gallery->RefreshChapterIndex(c.page + 1);
        gallery->RefreshLabel(true);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.shown) << static_cast<int>(c.state);
        EXPECT_EQ(gallery->chapterLock->activeSelf(), c.page == 1);
    }
}

}  // namespace
}  // namespace gallery_test
