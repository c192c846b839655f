#pragma once
// `GameSettings`: the game's settings asset: global play factors, judge bands, the chapter
// lists of the three game flows, the bonus chapter and one drawing-space template per pen type.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "gameplay/level/chapter_settings.h"
#include "gameplay/level/judge_info.h"
#include "gameplay/level/object_template.h"
#include "gameplay/progress/drawing_pen_type.h"

namespace Script {

class GameSettings : public engine::Tracked {
  public:
    std::string path;  // the resource it was read from ("" when made in code)

    static constexpr int BONUS_CHAPTER_CONDITION = 10000;  // chapter numbers above 9999: bonus

    /* AUTHORED */
    float drawingSpeed = 1.5f;  // world units per second
    float brushScaleFactor = 1;
    float brushDrawIntervalFactor = 1;
    engine::Color dotColor = engine::Color::black();
    std::vector<JudgeInfo> judgeInfoList;  // Perfect, Great, Good, Fail, ...
    int flow = 2;                          // 2: list B, 3: list C, else list A (also for an empty list)
    std::vector<std::shared_ptr<ChapterSettings>> chapterList;
    std::vector<std::shared_ptr<ChapterSettings>> chapterList_B;
    std::vector<std::shared_ptr<ChapterSettings>> chapterList_C;
    std::shared_ptr<ChapterSettings> bonusLevel;
    std::vector<ObjectTemplate> drawingSpaceList;  // roots carry the drawing space

    // Chapters past the end of the flow's list wrap round; above 9999 the bonus chapter.
    std::shared_ptr<ChapterSettings> GetChapterSettings(int chapter) const;
    int ChapterCount() const;
    // Takes `flow` from the remote switch "GAME_FLOW" when it exists.
    void UpdateFlow();
    // -1 when the chapter or the level is missing.
    int GetLevelKey(int chapter, int level) const;
    // The first drawing-space template of that pen type; an empty reference when none.
    ObjectTemplate GetDrawingSpace(DrawingPenType penType) const;

  private:
    const std::vector<std::shared_ptr<ChapterSettings>>& FlowList() const;
};

}  // namespace Script
