#pragma once
// Fixture of the panel tests: a headless world with empty tables, a fresh profile, the save
// groups loaded from an empty private folder, a small level catalogue and the event bus.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_catalogue.h"
#include "gameplay/progress/level_helper.h"
#include "support/headless_world.h"

namespace panels_testing {

// Chapters of `levels` regular levels each (keys chapter x 100 + level).
class FixedCatalogue : public Script::LevelCatalogue {
  public:
    FixedCatalogue(int chapters, int levels) {
        for (int c = 1; c <= chapters; ++c) {
            std::vector<int> row;
            for (int l = 1; l <= levels; ++l) row.push_back(c * 100 + l);
            rows_.push_back(row);
        }
    }
    int ChapterCount() const override { return static_cast<int>(rows_.size()); }
    int GetLevelCount(int chapter) const override {
        const auto* r = GetLevelKeyListFromChapter(chapter);
        return r ? static_cast<int>(r->size()) : -1;
    }
    const std::vector<int>* GetLevelKeyListFromChapter(int chapter) const override {
        return chapter >= 1 && chapter <= ChapterCount() ? &rows_[chapter - 1] : nullptr;
    }
    int GetLevelKeyFromChapterLevel(int chapter, int level) const override {
        const auto* r = GetLevelKeyListFromChapter(chapter);
        return r && level >= 1 && level <= static_cast<int>(r->size()) ? (*r)[level - 1] : -1;
    }

  private:
    std::vector<std::vector<int>> rows_;
};

class PanelsTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Orbisk::Core::User::Init();
        Script::Cache::AppCache::LoadFromFile();
        Script::Helper::LevelHelper::SetCatalogue(&catalogue);
        Script::GlobalEvent::Initialize();
    }
    // Clears of chapter 1's first n levels.
    static void Clear(int n) {
        for (int l = 1; l <= n; ++l)
            Script::Helper::LevelHelper::AddClear(1 + (l - 1) / 8, 1 + (l - 1) % 8, 3, false);
    }
    static engine::Object* Node(const std::string& name, engine::Transform* parent = nullptr,
                                engine::Vector2 size = {100, 100}) {
        return engine::UIBuilder::Node(name, parent, size);
    }

    FixedCatalogue catalogue{3, 8};
};

}  // namespace panels_testing
