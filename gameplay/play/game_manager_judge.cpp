// GameManager: the band walk of section and arc edges, the combo and its pop-ups, and the stars.
#include <cmath>

#include "framework/statics/extension_method.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "sdk/haptic_patterns.h"

namespace Script {

namespace {

// The first four bands take their word from the locale table by position. Later ones show the
// `Word` of the band itself, so `i` must be a valid index.
std::string BandWord(const std::vector<JudgeInfo>& bands, int i) {
    static const char* keys[] = {"INGAME_PERFECT", "INGAME_GREAT", "INGAME_GOOD", "INGAME_FAIL"};
    if (i < 4) return Orbisk::Statics::ExtensionMethod::Locale(keys[i]);
    return bands[i].Word;
}

// The band a miss falls in (the widths add up), or -1 beyond them all.
template <class Width>
int BandOf(const std::vector<JudgeInfo>& bands, float miss, Width width) {
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        if (miss <= width(bands[i])) return i;
        // What is left is measured against the next width: with widths 0.1 and 0.2, a miss of 0.25
        // leaves 0.15 and lands in band 1.
        miss -= width(bands[i]);
    }
    return -1;
}

}  // namespace

void GameManager::Judge(int, float distance, float targetDistance) {
    const int band = BandOf(judgeInfoList, std::fabs(targetDistance - distance),
                            [](const JudgeInfo& j) { return j.Distance; });
    // A miss beyond the bands ends the combo but shows no pop-up and leaves `totalFailCount`
    // alone.
    if (band < 0) {
        perfectCombo = 0;
        return;
    }
    ShowJudgement(band);
}

void GameManager::JudgeRotate(int, float ratio) {
    // Overshoot and undershoot weigh the same: ratios 0.9 and 1.1 both miss by 0.1.
    const int band = BandOf(judgeInfoList, std::fabs(1 - ratio), [](const JudgeInfo& j) { return j.Ratio; });
    if (band < 0) {
        perfectCombo = 0;
        HapticEmphasis(0.175f, 0);
        return;
    }
    ShowJudgement(band);
    HapticEmphasis(0.05f, 0);
}

void GameManager::ShowJudgement(int band) {
    const std::string word = BandWord(judgeInfoList, band);
    std::string text = word;
    if (band == 0) {
        ++perfectCombo;
        ++perfectCount;
        // The first perfect shows the bare word, the second adds "x2", and the encouragement comes
        // at 3, 6, 9 and so on.
        if (perfectCombo >= 2) {
            text = word + "\n<size=120>x" + std::to_string(perfectCombo) + "</size>";
            if (perfectCombo % 3 == 0 && encourage) encourage->Show(3);
        }
    } else {
        perfectCombo = 0;
        if (band == static_cast<int>(judgeInfoList.size()) - 1) ++totalFailCount;
    }
    if (scorePool)
        scorePool->SetJudge(judgeInfoList[band].AnimIndex, text,
                            penRoot ? penRoot->position() : engine::Vector3::zero());
}

void GameManager::CalulateScore() {
    // Without a maximum the share is 0, hence no stars. 17 perfects of 20 give 0.85, which earns
    // 2.5.
    const double share = perfectMaxCount > 0 ? static_cast<double>(perfectCount) / perfectMaxCount : 0.0;
    if (share >= 1)
        starCount = 3;
    else if (share >= 0.85)
        starCount = 2.5;
    else if (share >= 0.7)
        starCount = 2;
    else if (share >= 0.55)
        starCount = 1.5;
    else if (share >= 0.4)
        starCount = 1;
    else
        starCount = 0;
}

}  // namespace Script
