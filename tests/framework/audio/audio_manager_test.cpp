/*
 * Exercises the audio manager through its static calls, then inspects the sources, clip cache,
 * play registry, stored mute flags and warnings that result. Tests register generated tones as
 * resources, play them by path and advance time with Step, so timing checks depend on the number
 * and length of the frames stepped. A test that needs a given pool size or cache limits calls Init
 * before the first play, because a play builds a default manager and a live instance keeps its
 * settings. Each play returns an info object, which is checked against the source it was given.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_module.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/headless_world.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Orbisk::Core::Audio::AudioKey;
using Orbisk::Core::Audio::AudioManager;
using Orbisk::Core::Audio::AudioPlayInfo;
using Orbisk::Core::Audio::CacheAudio;
using Orbisk::Core::Audio::PlayOption3D;

class AudioManagerTest : public testing_support::HeadlessWorld {
  protected:
    // This override hides the base setup that googletest would otherwise run before each test
    // body, so the base must be called explicitly, here before the audio backend is installed.
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioModule::Install();  // silent backend
    }
    // Registers a tone of `seconds` under "sound/<name>" and returns its path.
    std::string Clip(const std::string& name, float seconds = 1.0f) {
        // The prefix belongs to the resource path only; the clip keeps the bare name. Cache checks
        // therefore use "sound/c0", while checks on a source's clip compare with "t1".
        std::string path = "sound/" + name;
        engine::Resources::Register<AudioClip>(path, AudioClip::Tone(name, seconds, 440, 8000));
        return path;
    }
    // Returns null when no manager is alive instead of building one, so tests can look without
    // changing the state they check.
    AudioManager* Manager() { return AudioManager::Existing(); }
    // Counts the warnings that contain the text anywhere, so a test can prove that a message
    // appeared exactly once or not at all.
    int WarningsContaining(const std::string& text) {
        auto w = log->Messages(engine::LogLevel::Warning);
        return static_cast<int>(std::count_if(
            w.begin(), w.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
};

TEST_F(AudioManagerTest, InitBuildsTheTreeOnceWithClampedCacheLimits) {
    // Both cache limits are below what the manager accepts: the trigger of 10 is raised to 16 and
    // the target of 3 to 8.
    AudioManager::Init(4, 10, 3);
    AudioManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "AudioManager");
    for (const char* path : {"Listener", "BGM", "SFXPool/SFX_00", "SFXPool/SFX_03"})
        EXPECT_NE(m->transform()->Find(path), nullptr) << path;
    // Names count from zero, so a pool of four ends at SFX_03.
    EXPECT_EQ(m->transform()->Find("SFXPool/SFX_04"), nullptr);
    EXPECT_EQ(m->sfxPool().size(), 4u);
    EXPECT_EQ(m->bgm()->priority, 200);
    EXPECT_FALSE(m->bgm()->playOnAwake);
    EXPECT_EQ(m->cache().AutoClearCondition(), 16);
    EXPECT_EQ(m->cache().AutoClearTargetCount(), 8);

    AudioManager::Init(9, 100, 50);  // a live instance ignores the arguments
    EXPECT_EQ(Manager(), m);
    EXPECT_EQ(m->sfxPool().size(), 4u);
}

TEST_F(AudioManagerTest, FirstStaticCallBuildsDefaultsAndLargePoolsNameWithThreeDigits) {
    // No Init comes first, so this play has to build the manager itself, with 64 effect sources
    // and cache limits of 64 and 32.
    AudioManager::PlayBGM(Clip("a"));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->sfxPool().size(), 64u);
    EXPECT_EQ(Manager()->cache().AutoClearCondition(), 64);
    EXPECT_EQ(Manager()->cache().AutoClearTargetCount(), 32);
    EXPECT_NE(Manager()->transform()->Find("SFXPool/SFX_63"), nullptr);

    // Immediate destruction matters here: the instance must be gone before the next Init, which
    // would otherwise be ignored.
    engine::Object::DestroyImmediate(Manager()->gameObject());
    EXPECT_EQ(Manager(), nullptr);
    AudioManager::Init(101);
    EXPECT_NE(Manager()->transform()->Find("SFXPool/SFX_100"), nullptr);
    // Numbers are padded to two digits, not to the width of the largest index: source 99 stays
    // SFX_99 beside SFX_100.
    EXPECT_NE(Manager()->transform()->Find("SFXPool/SFX_99"), nullptr);
}

TEST_F(AudioManagerTest, MuteFlagsReadOnlyOneAsMutedAndSettersMuteSources) {
    struct Case {
        bool present;
        int stored;
        bool muted;
    };
    // Covers a missing key and the stored values 2, 0 and 1. A reader that treated any nonzero
    // value as muted would fail on 2.
    for (Case c : {Case{false, 0, false}, Case{true, 2, false}, Case{true, 0, false}, Case{true, 1, true}}) {
        // Clears the value left by the previous case, so that the missing-key case really has no
        // key.
        engine::Prefs::DeleteAll();
        if (c.present) engine::Prefs::SetInt("IsMuteBGM", c.stored);
        EXPECT_EQ(AudioManager::IsMuteBGM(), c.muted) << c.stored;
    }

    engine::Prefs::SetInt("IsMuteBGM", 1);
    // The flag is set before the manager is built. This also relies on the IsMuteBGM reads above
    // not building one, since an instance made then would have read a different value.
    AudioManager::Init(3);
    EXPECT_TRUE(Manager()->bgm()->mute);  // read at creation
    for (auto& s : Manager()->sfxPool()) EXPECT_FALSE(s->mute);

    // A setter has two effects, each checked: it stores the flag as 1 or 0 and updates the
    // existing sources at once.
    AudioManager::SetIsMuteSFX(true);
    EXPECT_EQ(engine::Prefs::GetInt("IsMuteSFX"), 1);
    for (auto& s : Manager()->sfxPool()) EXPECT_TRUE(s->mute);
    AudioManager::SetIsMuteBGM(false);
    EXPECT_EQ(engine::Prefs::GetInt("IsMuteBGM"), 0);
    EXPECT_FALSE(Manager()->bgm()->mute);

    // A muted source that plays still counts as playing.
    AudioManager::SetIsMuteBGM(true);
    AudioManager::PlayBGM(Clip("m"));
    Step(2);
    EXPECT_TRUE(AudioManager::IsPlayingBGM());
}

TEST_F(AudioManagerTest, CacheHitNeitherReloadsNorCountsAndStartsCount) {
    std::string path = Clip("hit");
    AudioManager::Init(4);
    CacheAudio& cache = Manager()->cache();
    ASSERT_TRUE(AudioManager::CacheAudio(path, false));
    auto first = cache.GetClipInfo(path, false);
    // Puts a different tone behind the same path, so a reload would show up as a changed clip
    // pointer.
    engine::Resources::Register<AudioClip>(path, AudioClip::Tone("other", 1, 220, 8000));
    EXPECT_TRUE(AudioManager::CacheAudio(path, true));
    EXPECT_EQ(cache.GetClipInfo(path, false)->Clip(), first->Clip());
    // Neither caching nor looking up an entry counts as a start, so the priority is still zero
    // after both.
    EXPECT_EQ(first->Priority(), 0u);

    AudioManager::PlaySFX(path);
    AudioManager::PlayBGM(path);
    // One effect play and one music play of the same path add up to two, and each also adds a link
    // to the entry's chain.
    EXPECT_EQ(first->Priority(), 2u);
    EXPECT_EQ(first->ChainLength(), 2u);
}

TEST_F(AudioManagerTest, MissingClipWarnsTwiceForPlaysAndOnceForCaching) {
    AudioManager::Init(4);
    // Caching alone reports only the failed load. A play reports that and then the failed lookup,
    // which is why the second half expects two messages in a fixed order.
    EXPECT_FALSE(AudioManager::CacheAudio("sound/none", false));
    EXPECT_EQ(WarningsContaining("[CacheAudio - OnPreloadAudio] Clip(sound/none) is null !"), 1);
    EXPECT_EQ(WarningsContaining("[CacheAudio - GetClipInfo]"), 0);

    log->Clear();
    AudioPlayInfo info = AudioManager::PlaySFX("sound/none");
    // A failed play still returns an info object, with a null source, and asking whether it is
    // playing must work on that object.
    EXPECT_EQ(info.Source(), nullptr);
    EXPECT_FALSE(info.IsPlaying());
    auto w = log->Messages(engine::LogLevel::Warning);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "[CacheAudio - OnPreloadAudio] Clip(sound/none) is null !");
    EXPECT_EQ(w[1], "[CacheAudio - GetClipInfo] Clip(sound/none) is null !");
    EXPECT_EQ(AudioManager::PlayBGM("sound/none").Source(), nullptr);
}

// 63 idle entries with start counts 0..62; caching one more trims to the 31 most started.
TEST_F(AudioManagerTest, FullCacheDropsTheLeastStartedIdleClips) {
    AudioManager::Init(4, 64, 32);
    CacheAudio& cache = Manager()->cache();
    AudioSource* idle = Manager()->sfxPool()[0].get();  // never plays: chains stay empty
    for (int i = 0; i < 63; ++i) {
        std::string p = Clip("c" + std::to_string(i));
        auto entry = cache.GetClipInfo(p, false);
        // Chaining raises the start count without playing anything, so clip c0 ends with 0 starts
        // and c62 with 62. That gives every entry a distinct rank and makes the trim order
        // predictable.
        for (int k = 0; k < i; ++k) entry->Chain(idle);
    }
    ASSERT_EQ(cache.Count(), 63u);
    // This is the 64th entry, which reaches the trigger. The trim leaves room for the newcomer
    // within the target of 32, so 31 old entries stay: those with counts 32 to 62.
    ASSERT_TRUE(cache.Cache(Clip("new"), false));
    EXPECT_EQ(cache.Count(), 32u);
    EXPECT_TRUE(cache.Contains("sound/new"));
    for (int i = 0; i < 63; ++i) EXPECT_EQ(cache.Contains("sound/c" + std::to_string(i)), i >= 32) << i;

    // A removed clip loads again as a fresh entry.
    ASSERT_TRUE(cache.Cache("sound/c0", false));
    // The start count goes with the removed entry and does not come back when the clip is loaded
    // again.
    EXPECT_EQ(cache.GetClipInfo("sound/c0", false)->Priority(), 0u);
}

TEST_F(AudioManagerTest, TrimmingNeverRemovesAPlayingClip) {
    AudioManager::Init(64, 64, 32);
    CacheAudio& cache = Manager()->cache();
    // Looping keeps these 53 clips playing however far time advances, so they cannot become
    // candidates for removal.
    for (int i = 0; i < 53; ++i) AudioManager::PlaySFX(Clip("busy" + std::to_string(i)), 1, 1, true);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(cache.Cache(Clip("idle" + std::to_string(i)), false));
    Step(1);
    ASSERT_EQ(cache.Count(), 63u);
    ASSERT_TRUE(cache.Cache(Clip("new"), false));
    // The target of 32 is out of reach: only the 10 idle entries can go, leaving 53 playing ones
    // plus the new one, 54 in all.
    EXPECT_EQ(cache.Count(), 54u);
    for (int i = 0; i < 53; ++i) EXPECT_TRUE(cache.Contains("sound/busy" + std::to_string(i)));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(cache.Contains("sound/idle" + std::to_string(i)));

    // ClearAudio_All stops everything and empties the cache.
    AudioManager::ClearAudio_All();
    EXPECT_EQ(cache.Count(), 0u);
    for (auto& s : Manager()->sfxPool()) EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioManagerTest, PlayBGMOfThePlayingTrackRestartsIt) {
    std::string path = Clip("song", 10);
    // Looping is off so that the info has a finite end time, which the restart can be seen to
    // move.
    AudioPlayInfo first = AudioManager::PlayBGM(path, 0.1f, 1, false);
    Step(60);
    AudioSource* bgm = Manager()->bgm();
    EXPECT_GT(bgm->time(), 0.9f);
    EXPECT_FLOAT_EQ(bgm->volume, 0.1f);
    AudioPlayInfo second = AudioManager::PlayBGM(path, 0.1f, 1, false, 0, true);
    // Playback position has gone back to the start, although the same track was already playing on
    // the same source.
    EXPECT_LT(bgm->time(), 0.1f);
    EXPECT_TRUE(second.IsPlaying());
    // Both plays last 10 seconds, but the second starts later, so its end time is later too.
    EXPECT_GT(second.FinishAt(), first.FinishAt());
}

TEST_F(AudioManagerTest, EffectSourcesAreHandedOutInTurnAndNeverCutOff) {
    AudioManager::Init(8);
    std::string shortClip = Clip("blip", 0.05f);
    std::vector<AudioPlayInfo> infos;
    for (int i = 0; i < 6; ++i) infos.push_back(AudioManager::PlaySFX(shortClip));
    EXPECT_EQ(Manager()->lastPlayedIndex(), 5);
    // The search continues after the last index used, so the next play takes SFX_06 even though
    // lower sources are free.
    Step(10);  // all six have ended; SFX_00 is free again
    AudioPlayInfo next = AudioManager::PlaySFX(shortClip);
    EXPECT_EQ(next.Source()->gameObject()->name, "SFX_06");

    AudioManager::StopAudio_All();
    std::string loop = Clip("loop");
    // Eight looping plays fill the pool of eight. The search has to wrap past the end, because it
    // does not start at index 0.
    for (int i = 0; i < 8; ++i) ASSERT_NE(AudioManager::PlaySFX(loop, 1, 1, true).Source(), nullptr);
    log->Clear();
    // With every source busy the play is refused: the pool does not grow and no running sound
    // gives up its source.
    AudioPlayInfo none = AudioManager::PlaySFX(loop);
    EXPECT_EQ(none.Source(), nullptr);
    EXPECT_TRUE(log->Contains("[AudioManager - GetSource] Need more SFX's Source !"));
    EXPECT_EQ(Manager()->sfxPool().size(), 8u);
    for (auto& s : Manager()->sfxPool()) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioManagerTest, EffectOptionsDefaultAndClamp) {
    AudioManager::Init(2);
    std::string p = Clip("fx");
    // No options are passed, so these are the values a plain play leaves on the source.
    AudioSource* s = AudioManager::PlaySFX(p).Source();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(s->spatialBlend, 0);
    EXPECT_EQ(s->dopplerLevel, 1);
    EXPECT_EQ(s->minDistance, 1);
    EXPECT_EQ(s->maxDistance, 500);

    PlayOption3D o;
    o.WorldPosition = {1, 2, 3};
    o.SpatialBlend = 1;
    // Doppler 9 and spread 400 are out of range on purpose; they reach the source as 5 and 360.
    o.DopplerLevel = 9;
    o.Spread = 400;
    o.RolloffMode = 1;
    o.MinDistance = 2;
    o.MaxDistance = 20;
    s = AudioManager::PlaySFX(p, 1, 1, false, 0, o).Source();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(s->dopplerLevel, 5);
    EXPECT_EQ(s->spread, 360);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    // Applying options to a null source reports failure through the return value.
    EXPECT_FALSE(PlayOption3D::Empty.ApplyOption(nullptr));

    PlayOption3D near = o;
    // The operators tolerate a tiny position difference, while Equals is exact. The step is small
    // but still changes a float of value 1, so the two comparisons must disagree.
    near.WorldPosition.x += 1e-6f;
    EXPECT_TRUE(near == o);
    EXPECT_FALSE(near.Equals(o));
    near.Spread = 10;
    EXPECT_TRUE(near != o);
}

TEST_F(AudioManagerTest, PlayInfoTimesOutAfterClipAndDelayUnlessLooping) {
    AudioManager::Init(2);
    AudioPlayInfo delayed = AudioManager::PlaySFX(Clip("three", 3), 1, 1, false, 2);
    // The end time is the current time plus 2 seconds of delay plus 3 seconds of clip.
    EXPECT_FLOAT_EQ(delayed.FinishAt(), static_cast<float>(engine::Time::time()) + 5);
    EXPECT_TRUE(delayed.IsPlaying());  // waiting for its delay counts
    Step(290, 1.0 / 60);               // 4.83 s
    EXPECT_TRUE(delayed.IsPlaying());
    Step(20, 1.0 / 60);  // 5.17 s
    EXPECT_FALSE(delayed.IsPlaying());

    AudioPlayInfo looping = AudioManager::PlaySFX(Clip("short", 0.5f), 1, 1, true);
    EXPECT_EQ(looping.FinishAt(), AudioPlayInfo::kNeverEnds);
    // Ten seconds pass, twenty times the clip length, and the looping play is still live.
    Step(600, 1.0 / 60);
    EXPECT_TRUE(looping.IsPlaying());

    // A source that now holds another clip no longer plays the old info.
    looping.Source()->clip = AudioClip::Tone("x", 1, 100, 8000);
    looping.Source()->Play();
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioManagerTest, RegisterStopsByKey) {
    AudioManager::Init(8);
    std::string p = Clip("reg");
    AudioPlayInfo a1 = AudioManager::PlaySFX("enemy", p, 1, 1, true);
    AudioPlayInfo a2 = AudioManager::PlaySFX(std::string("enemy"), p, 1, 1, true);  // same key by value
    AudioPlayInfo b = AudioManager::PlaySFX(7, p, 1, 1, true);
    AudioPlayInfo d = AudioManager::PlaySFX(p, 1, 1, true);              // default key
    AudioPlayInfo n = AudioManager::PlaySFX(AudioKey(), p, 1, 1, true);  // null key files as default
    auto& reg = Manager()->playList();
    ASSERT_NE(reg.Find("enemy"), nullptr);
    EXPECT_EQ(reg.Find("enemy")->size(), 2u);
    EXPECT_EQ(reg.Find(AudioKey::Default())->size(), 2u);
    // Keys compare by type as well as value.
    EXPECT_EQ(reg.Find(7.0), nullptr);  // a double is not the int 7

    // A null key files a play under the default key, but stopping by null key does not stop that
    // group; an unknown key is ignored as well.
    AudioManager::StopAudio_TargetKey(AudioKey());
    AudioManager::StopAudio_TargetKey("unknown");
    EXPECT_TRUE(a1.IsPlaying() && b.IsPlaying() && d.IsPlaying());

    AudioManager::StopAudio_TargetKey("enemy");
    EXPECT_FALSE(a1.IsPlaying());
    EXPECT_FALSE(a2.IsPlaying());
    // Stopping also takes the clip off the source.
    EXPECT_EQ(a1.Source()->clip, nullptr);
    EXPECT_TRUE(b.IsPlaying());

    AudioManager::StopAudio_All();
    EXPECT_FALSE(b.IsPlaying() || d.IsPlaying() || n.IsPlaying());
    ASSERT_NE(reg.Find(7), nullptr);
    // Stopping empties the group but leaves its key in the registry, so Find still returns a list.
    EXPECT_TRUE(reg.Find(7)->empty());

    // Adding to a known key purges the plays that ended.
    AudioManager::PlaySFX(7, p, 1, 1, true);
    // Leaves one ended play in the group. The next add purges it first, so the group holds two
    // entries instead of three.
    AudioManager::StopAudio_PlayInfo(AudioManager::PlaySFX(7, p, 1, 1, true));
    AudioManager::PlaySFX(7, p, 1, 1, true);
    EXPECT_EQ(reg.Find(7)->size(), 2u);
}

TEST_F(AudioManagerTest, MusicListPlaysTracksInTurnAndEnds) {
    std::vector<std::string> none = {"", "sound/missing"};
    // Looping is requested, yet a list with an empty path and a missing clip must end at once
    // instead of searching forever.
    AudioPlayInfo info = AudioManager::PlayBGMList(none, 1, 1, true);
    EXPECT_FALSE(info.IsPlaying());
    EXPECT_FALSE(Manager()->IsPlayingBGMList());
    EXPECT_FALSE(AudioManager::IsPlayingBGM());

    std::vector<std::string> tracks = {Clip("t1", 0.5f), "", Clip("t2", 0.5f), Clip("t3", 0.5f)};
    // The empty path between the first two tracks is skipped, so only t1, t2 and t3 are heard.
    info = AudioManager::PlayBGMList(tracks, 0.5f, 1, false);
    AudioSource* bgm = Manager()->bgm();
    EXPECT_TRUE(info.IsPlaying());
    EXPECT_EQ(bgm->clip->name, "t1");
    // The source itself does not loop, since a looping track would never end and let the next one
    // start.
    EXPECT_FALSE(bgm->loop);
    std::vector<std::string> heard;
    int framesAfterLastStop = -1;
    // The limit of 200 frames, 10 seconds at this step, keeps a list that never ends from hanging
    // the test; the tracks need about 1.5 seconds.
    for (int f = 0; f < 200 && Manager()->IsPlayingBGMList(); ++f) {
        if (bgm->isPlaying() && (heard.empty() || heard.back() != bgm->clip->name))
            heard.push_back(bgm->clip->name);
        // Sampled before the step, and only once three tracks were heard, so gaps between earlier
        // tracks do not start the count.
        bool lastStopped = heard.size() == 3 && !bgm->isPlaying();
        Step(1, 0.05);
        if (lastStopped && framesAfterLastStop < 0) framesAfterLastStop = 0;
        if (framesAfterLastStop >= 0) ++framesAfterLastStop;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_FALSE(Manager()->IsPlayingBGMList());
    // The list must end within two frames of the last track being seen stopped. The counter stays
    // at -1 if the list ends in the same frame, which also passes.
    EXPECT_LE(framesAfterLastStop, 2);
    // The list's tracks are neither chained nor counted.
    EXPECT_EQ(Manager()->cache().GetClipInfo("sound/t2", false)->Priority(), 0u);
}

TEST_F(AudioManagerTest, LoopingMusicListWithNoPlayableTrackEnds) {
    std::vector<std::string> tracks = {Clip("l1", 0.2f), Clip("l2", 0.2f)};
    AudioManager::PlayBGMList(tracks, 1, 1, true);
    // Steps 1.5 seconds against 0.4 seconds for one round, so the list must have wrapped several
    // times.
    Step(30, 0.05);  // goes round the list
    EXPECT_TRUE(Manager()->IsPlayingBGMList());
    AudioManager::ClearAudio_All();  // drops every clip the list holds
    Step(5, 0.05);
    EXPECT_FALSE(Manager()->IsPlayingBGMList());
    EXPECT_FALSE(AudioManager::IsPlayingBGM());

    // PlayBGM stops a running list.
    AudioManager::PlayBGMList({Clip("l3", 0.2f)}, 1, 1, true);
    EXPECT_TRUE(Manager()->IsPlayingBGMList());
    AudioManager::PlayBGM(Clip("solo"));
    EXPECT_FALSE(Manager()->IsPlayingBGMList());
    EXPECT_EQ(Manager()->bgm()->clip->name, "solo");
}

TEST_F(AudioManagerTest, ListenerMovesAndFollowsATarget) {
    AudioManager::SetListener_Position({4, 5, 6});
    // Held across the whole test, so the same listener transform must be moved rather than
    // replaced.
    engine::Transform* ears = Manager()->listener()->transform();
    EXPECT_EQ(ears->position(), engine::Vector3(4, 5, 6));

    engine::Object* target = engine::Object::Create("Target");
    target->transform()->SetPosition({1, 1, 1});
    AudioManager::SetListener_AutoPositioning(target);
    EXPECT_EQ(ears->position(), engine::Vector3(1, 1, 1));  // first copy at once
    target->transform()->SetPosition({2, 3, 4});
    Step(1);
    EXPECT_EQ(ears->position(), engine::Vector3(2, 3, 4));
    // Following must end with its target: two frames later no routine may still be running.
    engine::Object::Destroy(target);
    Step(2);
    EXPECT_EQ(Manager()->RunningRoutineCount(), 0);

    log->Clear();
    AudioManager::SetListener_AutoPositioning(nullptr);
    EXPECT_TRUE(log->Contains("[AudioManager - CoroutineListener_AutoPositioning] Target is null !"));
}

}  // namespace
