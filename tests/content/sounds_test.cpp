// The shipped sounds: every clip the game plays by path is a real WAV file that loads, is audible
// without clipping, and has a length that suits its use; music loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/resources.h"
#include "support/headless_world.h"

namespace {

class SoundsTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioModule::Install();  // the WAV loader, on the silent backend
    }
};

float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data()) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST_F(SoundsTest, EveryNamedClipIsAnAudibleWavOfTheRightLength) {
    struct Case {
        const char* path;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"Sound/velotrace_btn", 0.05f, 0.4f},      {"Sound/velotrace_coin", 0.1f, 0.8f},
        {"Sound/velotrace_star", 0.2f, 1.5f},      {"Sound/velotrace_gaugeup", 0.3f, 2},
        {"Sound/velotrace_getskin", 0.5f, 2.5f},   {"Sound/velotrace_confetti1", 0.3f, 2},
        {"Sound/velotrace_confetti2", 0.5f, 2.5f}, {"Sound/velotrace_magicpen", 0.5f, 2},
        {"Sound/velotrace_levelend", 0.8f, 3},     {"Sound/velotrace_unlock", 0.5f, 2},
        {"Sound/velotrace_picture", 0.5f, 2.5f},   {"Sound/Sound_MakerPen", 0.2f, 1},
        {"Sound/BGM/velotrace_BGM_1", 15, 45},     {"Sound/BGM/velotrace_BGM_2", 15, 45},
        {"Sound/BGM/velotrace_BGM_3", 15, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = engine::Resources::Load<engine::AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        const float peak = Peak(*clip);
        EXPECT_GT(peak, 0.1f);   // audible
        EXPECT_LT(peak, 0.95f);  // headroom: never clipped
    }
}

// Sounds that start again at their end (music, the pen's stroke) must not jump at the seam, and
// one-shot effects must end in silence.
TEST_F(SoundsTest, LoopsJoinSmoothlyAndEffectsEndInSilence) {
    for (const char* path : {"Sound/BGM/velotrace_BGM_1", "Sound/BGM/velotrace_BGM_2",
                             "Sound/BGM/velotrace_BGM_3", "Sound/Sound_MakerPen"}) {
        SCOPED_TRACE(path);
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        const auto& d = clip->data();
        ASSERT_GT(d.size(), 4u);
        // The step across the seam is of the size of an ordinary step inside the clip.
        double mean = 0;
        for (size_t i = 1; i < d.size(); ++i) mean += std::fabs(d[i] - d[i - 1]);
        mean /= static_cast<double>(d.size() - 1);
        EXPECT_LE(std::fabs(d.front() - d.back()), 6 * mean);
    }
    for (const char* path : {"Sound/velotrace_btn", "Sound/velotrace_star", "Sound/velotrace_levelend"}) {
        SCOPED_TRACE(path);
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(std::fabs(clip->data().back()), 0.01f);
    }
}

}  // namespace
