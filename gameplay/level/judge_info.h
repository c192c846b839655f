#pragma once
// `JudgeInfo`: one judge band of the game settings. Bands are cumulative widths walked in order;
// band 0 is Perfect and the last band counts as a fail.
#include <string>

namespace Script {

struct JudgeInfo {
    float Distance = 0;  // band width in world units (straight and spline edges)
    float Ratio = 0;     // band width as a share of the arc's sweep (arc edges)
    std::string Word;    // shown for bands from index 4 on
    int AnimIndex = 0;   // which judgement pop-up plays
};

}  // namespace Script
