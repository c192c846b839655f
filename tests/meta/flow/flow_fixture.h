#pragma once
// Fixture of the director tests: a headless world with a director wired to a level controller
// (not playing a level), the result, special-level, gallery and unlock panels, a recording
// gallery stand-in, ads answered by the test, recording analytics and settings of small chapters
// (level keys chapter x 100 + level; a special level after the regular ones when asked).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/flow/app_manager.h"
#include "meta/gallery/i_gallery.h"
#include "tests/meta/chapter_settings.h"
#include "tests/screens/ads_world.h"

namespace flow_test {

using AppState = Script::AppManager::State;
using GState = Script::GameManager::State;
using Code = Orbisk::Ads::Code;
using testing_support::ScriptedAds;

// The gallery as the director sees it: records the calls and answers as the test says.
class FakeGallery : public Script::IGallery {
  public:
    std::vector<std::string> calls;
    bool photoUnlocks = true;    // UnlockTargetChapterPhoto's answer
    bool chapterUnlocks = true;  // CoroutineUnlockChapter's report
    bool lockedChapter = true;   // IsLockChapter's answer
    bool hasPhotoPlace = false;  // GetPhotoWorldPosition_FromTargetChapter's answer
    float alpha = 0;
    bool interactable = false;
    engine::UIEvent<> left, right;
    std::function<void(int, int)> photoTap;

    int Count(const std::string& call) const;

    void ChangeGallerySpecialParticle(bool isLeft, bool isPlay) override;
    engine::Routine CoroutineInitialize(float, const Script::GameSettings*, int chapterIndex) override;
    void InitGallerySpecialParticle() override { calls.push_back("InitGallerySpecialParticle"); }
    void RegiestOnEvent(std::function<void(int, int)> cb) override { photoTap = std::move(cb); }
    engine::UIEvent<>& OnClickLeftDragBtn() override { return left; }
    engine::UIEvent<>& OnClickRightDragBtn() override { return right; }
    void SetPhotoFrame(const std::shared_ptr<engine::Sprite>&) override { calls.push_back("SetPhotoFrame"); }
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    void SetInteractable(bool on) override { interactable = on; }
    void DragButtonHold(bool hold) override {
        calls.push_back(hold ? "DragButtonHold(true)" : "DragButtonHold(false)");
    }
    void ChangeGallery(bool isRight) override {
        calls.push_back(isRight ? "ChangeGallery(right)" : "ChangeGallery(left)");
    }
    void RefreshNavi() override {}
    void RefreshNaviButton() override {}
    void RefreshLabel(bool) override {}
    void PlayShow_Info(bool) override {}
    void PlayHide_Info(bool) override {}
    void StopSpecialLevelParticle() override {}
    void RefreshSpecialLevelPhoto() override { calls.push_back("RefreshSpecialLevelPhoto"); }
    bool GetPhotoWorldPosition_FromTargetChapter(int, engine::Vector3& p) override;
    void UpdatePhotoData(int levelKey) override {
        calls.push_back("UpdatePhotoData(" + std::to_string(levelKey) + ")");
    }
    void PlayHide_AllPhoto_FromTargetChapter_Without(int) override {}
    void PlayScaleUp_AllPhoto_FromTargetChapter_Without(int, float) override {}
    void RefreshChapterIndex(int chapter) override {
        calls.push_back("RefreshChapterIndex(" + std::to_string(chapter) + ")");
    }
    void RefreshContents(bool, bool, int) override { calls.push_back("RefreshContents"); }
    bool UnlockTargetChapterPhoto(int level) override;
    bool IsLockChapter(int) override { return lockedChapter; }
    void LookImmediate(int chapterIndex) override {
        calls.push_back("LookImmediate(" + std::to_string(chapterIndex) + ")");
    }
    engine::Routine CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) override;
};

class FlowTest : public testing_support::AdsWorld {
  protected:
    void SetUp() override;

    // Chapters of `levels` regular levels each, the first `withSpecial` of them with a special level.
    void MakeSettings(int chapters, int levels, int withSpecial = 0);
    // The director and everything it is wired to; created after the settings.
    void Build(bool withGallery = true);
    // First clears (3 stars, saved) of the first n regular levels, chapter after chapter.
    void ClearFirst(int n);
    void Clear(int chapter, int level, double stars = 3);

    // Starts a routine on the director and steps until it ends (at most `limit` frames).
    bool Run(engine::Routine r, int limit = 2000);

    std::shared_ptr<Script::GameSettings> settings;
    Script::AppManager* director = nullptr;
    Script::GameManager* gm = nullptr;
    FakeGallery* gallery = nullptr;
    Script::PanelResult* result = nullptr;
    Script::PanelGallery* panelGallery = nullptr;
    PanelSpecialLevelPopUp* popup = nullptr;
    int levelsPerChapter = 0;
};

}  // namespace flow_test
