#pragma once
// Fixture of the gallery tests: a headless 540 x 960 world with the gallery on a screen canvas
// (pages one screen wide), a pool of three page views built like the scene's (photos with their
// lock-overlay animator, diary, flying photos), arrows, page dots and particles, over settings of
// small chapters (level keys chapter x 100 + level, a special level when asked) and the save
// groups of an empty private folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "gameplay/level/game_settings.h"
#include "meta/gallery/gallery.h"
#include "tests/meta/chapter_settings.h"
#include "tests/screens/screen_world.h"

namespace gallery_test {

class GalleryTest : public testing_support::ScreenWorld {
  public:
    static constexpr float kPage = 540;  // page width: the screen

  protected:
    void SetUp() override;

    // Chapters of `levels` regular levels each, the first `withSpecial` with a special level.
    void MakeSettings(int chapters, int levels, int withSpecial = 0);
    // Play flow B (2) or A (any other value); read when the records are built.
    void SetFlow(int flow);
    // The gallery and its pool; `photos` photo views per page (default: levels + 1).
    void Build(int photos = -1);
    // Runs the set-up routine to its end, centred on `chapterIndex`.
    void Init(int chapterIndex);
    void Clear(int chapter, int level, double stars = 3, bool withCapture = false);
    // First clears of the first n regular levels, chapter after chapter.
    void ClearFirst(int n);

    // Starts a routine on the gallery and steps until it ends.
    bool Run(engine::Routine r, int limit = 2000);
    // Plays scripted touches to their end (and one frame more).
    void Play(std::shared_ptr<engine::ScriptedInput> input);

    // The view showing page p (nullptr when the pool has none).
    Script::GalleryPhotoGroup* ViewOf(int page) const;
    Script::GalleryPhoto* Photo(int page, int level) const;
    // The lock overlay's state after the frame, named after its trigger: "Hide", "Lock",
    // "LockFreeze", "Play", "Unlock" ("Idle" before any).
    std::string Look(int page, int level) const;
    // Screen centre (pixels, bottom-left origin) of photo `level` of the centred page.
    engine::Vector2 PhotoOnScreen(int level) const;
    bool PageOpen(int page) const;

    std::shared_ptr<Script::GameSettings> settings;
    Script::Gallery* gallery = nullptr;
    std::vector<Script::GalleryPhotoGroup*> views;
    std::vector<std::pair<int, int>> taps;  // photo taps reported (chapter, level)
    int levelsPerChapter = 0;
};

}  // namespace gallery_test
