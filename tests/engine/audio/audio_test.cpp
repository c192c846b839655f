/*
 * Checks sound from file bytes to mixed samples: decoding WAV data, mixing voices, and driving
 * both through the audio source component. The WAV tests build files in memory, sound or damaged,
 * and decode them. The mixer test calls Mix by hand and reads interleaved stereo output. The
 * source tests install the audio module in a headless world, where the silent backend moves voices
 * forward with the frame clock, so Step plays sound without a device; the mix test instead pulls a
 * single frame out of the shared mixer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "support/headless_world.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;

// A RIFF WAV: `fmt ` chunk, optional extra chunk, then `data` (its size may lie, to cut a file).
std::string Wav(const std::vector<int16_t>& samples, int channels, int rate, int bits = 16,
                const std::string& extra = "", int64_t dataSizeOverride = -1) {
    // RIFF numbers are little-endian, so the low byte goes first.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
    // Format tag 1 is plain PCM. The byte rate and block size follow from the arguments, so a test
    // that passes 8 bits or 0 channels gets a header that agrees with itself, while the samples
    // stay 16-bit.
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
                      u32(rate * channels * bits / 8) + u16(channels * bits / 8) + u16(bits);
    // A negative override means the true size. The RIFF size below still counts the bytes really
    // present.
    uint32_t dataSize = dataSizeOverride >= 0 ? static_cast<uint32_t>(dataSizeOverride) : data.size();
    std::string body = "WAVE" + fmt + extra + "data" + u32(dataSize) + data;
    return "RIFF" + u32(body.size()) + body;
}

TEST(WavTest, DecodesSixteenBitPcm) {
    std::string error;
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1.
    auto mono = AudioClip::FromWav(Wav({0, 16384, -32768, 32767}, 1, 8000), "beep", &error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->samples(), 4);
    EXPECT_EQ(mono->frequency(), 8000);
    EXPECT_FLOAT_EQ(mono->length(), 4.0f / 8000);
    EXPECT_FLOAT_EQ(mono->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(mono->data()[2], -1.0f);

    // An odd-sized chunk before the data is padded to an even length.
    std::string list = std::string("LIST") + std::string{3, 0, 0, 0} + "abc" + std::string(1, '\0');
    // samples() counts frames, not values: four values over two channels make 2. The data is
    // interleaved, so index 3 is the second channel of the second frame.
    auto stereo = AudioClip::FromWav(Wav({100, -100, 200, -200}, 2, 44100, 16, list), "s", &error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->data()[3], -200 / 32768.0f);

    // A data chunk that claims more than the file holds keeps the whole frames there are.
    auto cut = AudioClip::FromWav(Wav({1, 2, 3}, 1, 8000, 16, "", 1000), "cut", &error);
    // The header claims 1000 bytes but 6 follow, which is three mono frames.
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->samples(), 3);
}

TEST(WavTest, RefusesWhatIsNotSixteenBitPcm) {
    std::string good = Wav({1, 2}, 1, 8000);
    // The cuts rely on the layout Wav writes: 12 bytes of RIFF header, 24 of format chunk, then
    // data from offset 36. Cutting at 24 leaves 4 of the 16 format bytes, and joining the first 12
    // bytes to offset 36 drops the format chunk.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"not riff", "RIFX" + good.substr(4), "not a RIFF WAVE file"},
        {"eight bit", Wav({1, 2}, 1, 8000, 8), "not 16-bit"},
        {"zero channels", Wav({1, 2}, 0, 8000), "bad format values"},
        {"no data", good.substr(0, 36), "no data chunk"},
        {"data first", "RIFF" + good.substr(4, 4) + "WAVE" + good.substr(36), "data before format"},
        {"short format", good.substr(0, 24), "short format chunk"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, "x", &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(MixerTest, ResamplesAppliesGainsAndLimitsRealVoicesByPriority) {
    // Output at 48000 Hz with room for one heard voice, so the two voices started below compete.
    // The lower priority number wins: 10 is heard and 200 is not.
    AudioMixer mixer(48000, 1);
    auto ramp = AudioClip::Create("ramp", 3, 1, 24000);
    float ramp_data[] = {0, 0.5f, 1};
    ramp->SetData(ramp_data, 3, 0);
    VoiceParams p;
    p.gainLeft = 1;
    p.gainRight = 0.5f;
    p.priority = 10;
    VoiceId rampId = mixer.Start(ramp, p);
    auto loud = AudioClip::Create("loud", 100, 1, 48000);
    std::vector<float> ones(100, 1.0f);
    loud->SetData(ones.data(), ones.size(), 0);
    VoiceParams low;
    low.priority = 200;
    VoiceId lowId = mixer.Start(loud, low);

    float out[8];
    mixer.Mix(out, 4);
    // Half-rate clip: every source frame spans two output frames, interpolated.
    float expected[] = {0, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[i * 2], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[i * 2 + 1], expected[i] * 0.5f) << i;
    }
    // The low-priority voice was not heard but kept its time.
    EXPECT_NEAR(mixer.Status(lowId).position, 4.0 / 48000, 1e-9);
    // The ramp has three source frames at half rate, so it covers six output frames and ends two
    // frames into this block. The waiting voice doesn't step in for the rest, which leaves frame 3
    // silent.
    mixer.Mix(out, 4);
    EXPECT_FALSE(mixer.Status(rampId).exists);
    EXPECT_FLOAT_EQ(out[6], 0);  // voices heard are chosen per block
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // the ramp ended, so the other voice is heard now
}

class AudioSourceTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        // The world has to exist before the module is installed and the speaker object is created.
        HeadlessWorld::SetUp();
        AudioModule::Install();
        second = Constant("second", 1.0f, 0.5f);
        Object* o = Object::Create("Speaker");
        source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = second;
    }
    // A clip of constant samples, mono at 8000 Hz.
    static std::shared_ptr<AudioClip> Constant(const char* name, float seconds, float value) {
        auto clip = AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
        std::vector<float> v(clip->samples(), value);
        clip->SetData(v.data(), v.size(), 0);
        return clip;
    }
    std::shared_ptr<AudioClip> second;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SilentBackendFollowsTheFrameClock) {
    EXPECT_STREQ(AudioModule::BackendName(), "silent");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Step(30, kDt);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    // 59 frames are just short of the one-second clip and 61 are just past it. Once the clip ends,
    // time() goes back to 0.
    Step(29, kDt);
    EXPECT_TRUE(source->isPlaying());
    Step(2, kDt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, DelayCountsAsPlayingAndPushesTheEndBack) {
    source->PlayDelayed(0.5f);
    // 20 frames are 0.33 s, still inside the delay. 60 frames make 1 s, of which 0.5 s is clip, so
    // the end moves from 1 s to 1.5 s.
    Step(20, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    Step(40, kDt);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    Step(29, kDt);
    EXPECT_TRUE(source->isPlaying());
    Step(2, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPitchPauseAndClipChange) {
    source->loop = true;
    source->Play();
    // 1.5 s of a looping one-second clip leaves the position at 0.5.
    Step(90, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(30, kDt);
    source->Play();  // resumes where it paused
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->loop = false;
    source->pitch = 2;
    Step(1, kDt);  // settings reach the mixer after LateUpdate
    Step(14, kDt);
    // The first frame still runs at the old pitch and adds one kDt; the next 14 run at double
    // speed and add 28.
    EXPECT_NEAR(source->time(), 0.5f + 28 * kDt + kDt, 2e-3f);
    Step(10, kDt);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 1;
    source->Play();
    source->clip = Constant("other", 1, 0.1f);
    EXPECT_FALSE(source->isPlaying());  // the source no longer holds the clip it played
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopEndsThemAll) {
    auto blip = Constant("blip", 0.25f, 0.5f);
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, second);
    EXPECT_FLOAT_EQ(source->time(), 0);
    // The 0.25 s blip lasts 15 frames. Until then the source reports playing, though its own clip
    // and time are untouched.
    Step(16, kDt);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(blip);
    EXPECT_EQ(AudioModule::Mixer().VoiceCount(), 2);
    source->Stop();
    EXPECT_EQ(AudioModule::Mixer().VoiceCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeDisabledSourcesAndDestroy) {
    Object* o = Object::Create("Music");
    o->SetActive(false);
    auto* music = o->AddComponent<AudioSource>();
    music->clip = second;
    music->Play();
    EXPECT_TRUE(log->Contains("Can not play a disabled audio source"));
    EXPECT_FALSE(music->isPlaying());
    o->SetActive(true);  // play on awake
    EXPECT_TRUE(music->isPlaying());
    // Deactivation ends playback. The next activation starts it again, so the destroy below has a
    // live voice to remove.
    o->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    o->SetActive(true);
    Object::DestroyImmediate(o);
    EXPECT_EQ(AudioModule::Mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, MuteVolumeAndSpatialBlendShapeTheMix) {
    Object* ears = Object::Create("Ears");
    ears->AddComponent<AudioListener>();
    // The clip's samples are 0.5. For "right", (11 - 6) / (11 - 1) halves that to 0.25. In the
    // half blend, distance gain and panning are blended separately and then multiplied: the gain
    // becomes 0.75 and the far side's share 0.5, so right is 0.5 * 0.75 * 0.5 = 0.1875 and left
    // 0.375.
    struct Case {
        const char* name;
        float volume;
        bool mute;
        float blend;
        Vector3 at;
        float left, right;
    } cases[] = {
        {"flat", 0.5f, false, 0, {6, 0, 0}, 0.25f, 0.25f},
        {"muted", 1, true, 0, {0, 0, 0}, 0, 0},
        // Linear roll-off 1..11 at distance 6 halves the gain; fully to the right.
        {"right", 1, false, 1, {6, 0, 0}, 0, 0.25f},
        {"left half blend", 1, false, 0.5f, {-6, 0, 0}, 0.375f, 0.1875f},
    };
    for (const auto& c : cases) {
        source->volume = c.volume;
        source->mute = c.mute;
        source->spatialBlend = c.blend;
        source->rolloffMode = AudioRolloffMode::Linear;
        source->minDistance = 1;
        source->maxDistance = 11;
        source->transform()->SetPosition(c.at);
        // Play comes after the settings and no Step follows, so the voice must take its gains at
        // the start.
        source->Play();
        float out[2];
        AudioModule::Mixer().Mix(out, 1);
        EXPECT_NEAR(out[0], c.left, 1e-5f) << c.name;
        EXPECT_NEAR(out[1], c.right, 1e-5f) << c.name;
        // Ends this case's voice, or it would add to the next case's sum.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, WavFilesLoadThroughResources) {
    std::string root = dataDir + "/content";
    std::filesystem::create_directories(root + "/resources/Sound");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root + "/resources/Sound/star.wav", std::ios::binary)
        << Wav({0, 1000, 2000, 3000}, 1, 8000);
    std::ofstream(root + "/resources/Sound/broken.wav", std::ios::binary) << "RIFF";
    std::string old = Resources::ContentRoot();
    Resources::SetContentRoot(root);
    auto clip = Resources::Load<AudioClip>("Sound/star");
    auto broken = Resources::Load<AudioClip>("Sound/broken");
    // The content root is shared state. It is restored before the assertions, because a failing
    // ASSERT leaves the test at once.
    Resources::SetContentRoot(old);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "star");
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FALSE(broken);
    EXPECT_TRUE(log->Contains("Cannot read the sound Sound/broken: not a RIFF WAVE file"));
}

}  // namespace
}  // namespace engine
