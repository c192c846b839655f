/*
 * Plays music through one source and sound effects through a fixed pool of sources, all owned by a
 * single object that survives scene changes. The static methods fetch that object, creating it if
 * needed, and forward to its On... methods. A play by path first gets its clip from the cache,
 * then a source is set up and started, and Register files the result in the play list so that it
 * can later be stopped by key or all together. Playlists and listener following run as coroutines
 * whose handles are kept so that a newer request can stop them.
 */
#include "framework/audio/audio_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"

namespace Orbisk::Core::Audio {

using engine::AudioSource;
using engine::Log;
using engine::Object;

namespace {
constexpr const char* kMuteBGM = "IsMuteBGM";
constexpr const char* kMuteSFX = "IsMuteSFX";

// Pads to two digits, so 7 gives SFX_07; 16 bytes are enough for a 32-bit int of ten digits.
std::string SfxName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "SFX_%02d", i);
    return buf;
}
}  // namespace

/* CREATION */

void AudioManager::Init(int sfxPoolingCount, int autoClearCondition, int autoClearTargetCount) {
    // The first call fixes the sizes and later calls do nothing. A caller who wants other sizes
    // than the defaults in Instance must call this before using any method that goes through
    // Instance.
    if (_instance) return;
    Object* root = Object::Create("AudioManager");
    auto* self = root->AddComponent<AudioManager>();

    Object* listener = Object::Create("Listener", root->transform());
    self->_listener = listener->AddComponent<engine::AudioListener>();
    Object* bgm = Object::Create("BGM", root->transform());
    AudioSource* music = bgm->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->spatialBlend = 0;
    music->priority = 200;
    self->_bgm = music;

    Object* pool = Object::Create("SFXPool", root->transform());
    for (int i = 0; i < sfxPoolingCount; ++i) {
        Object* o = Object::Create(SfxName(i), pool->transform());
        AudioSource* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        self->_sfxPool.emplace_back(s);
    }
    // The type needs its namespace here, because inside this class the plain name CacheAudio finds
    // the method of that name.
    self->_cachedAudio = std::make_unique<Audio::CacheAudio>(autoClearCondition, autoClearTargetCount);
    self->_playList = std::make_unique<AudioPlayList>();
    self->_lastPlayedIndex = -1;

    _instance = self;
    Object::DontDestroyOnLoad(root);

    // New sources take over the saved mute choice here; after this, only the setters below keep
    // the sources and the preferences in step.
    if (IsMuteBGM()) music->mute = true;
    if (IsMuteSFX())
        for (auto& r : self->_sfxPool)
            if (AudioSource* s = r.get()) s->mute = true;
}

AudioManager* AudioManager::Instance() {
    if (!_instance) Init(64, 64, 32);
    return _instance.get();
}

/* MUTE FLAGS */

bool AudioManager::IsMuteBGM() {
    // Reads the preference directly and so does not create the manager, which lets Init call it. A
    // missing entry counts as not muted.
    return engine::Prefs::GetInt(kMuteBGM, 0) == 1;
}

void AudioManager::SetIsMuteBGM(bool value) {
    AudioManager* self = Instance();
    engine::Prefs::SetInt(kMuteBGM, value ? 1 : 0);
    if (AudioSource* s = self->_bgm.get()) s->mute = value;
}

bool AudioManager::IsMuteSFX() {
    return engine::Prefs::GetInt(kMuteSFX, 0) == 1;
}

void AudioManager::SetIsMuteSFX(bool value) {
    AudioManager* self = Instance();
    engine::Prefs::SetInt(kMuteSFX, value ? 1 : 0);
    // The flag goes to idle sources as well as playing ones, because StartSFX does not look up the
    // mute preference when it reuses a source.
    for (auto& r : self->_sfxPool)
        if (AudioSource* s = r.get()) s->mute = value;
}

bool AudioManager::IsPlayingBGM() {
    AudioSource* s = Instance()->_bgm.get();
    return s && s->isPlaying();
}

/* CLIP CACHE */

bool AudioManager::CacheAudio(const std::string& resourcePath, bool preloadData) {
    return Instance()->_cachedAudio->Cache(resourcePath, preloadData);
}

void AudioManager::ClearAudio_All() {
    // Playback is stopped first, so that the cache is not emptied while registered plays are still
    // running.
    StopAudio_All();
    Instance()->_cachedAudio->ClearAudio_All();
}

void AudioManager::ClearAudio_BasedOnPriority(int targetRemaingCount) {
    Instance()->_cachedAudio->ClearAudio_BasedOnPriority(targetRemaingCount);
}

/* STATIC FORWARDERS */

AudioPlayInfo AudioManager::PlayBGM(const std::string& resourcePath, float volume, float pitch, bool loop,
                                    float delay, bool force) {
    return Instance()->OnPlayBGM(resourcePath, volume, pitch, loop, delay, force);
}
AudioPlayInfo AudioManager::PlayBGM(ClipPtr clip, float volume, float pitch, bool loop, float delay,
                                    bool force) {
    return Instance()->OnPlayBGM(std::move(clip), volume, pitch, loop, delay, force);
}
void AudioManager::StopBGMList() {
    Instance()->OnStopBGMList();
}
AudioPlayInfo AudioManager::PlayBGMList(const std::vector<std::string>& resourcePath, float volume,
                                        float pitch, bool loop) {
    return Instance()->OnPlayBGMList(resourcePath, volume, pitch, loop);
}
AudioPlayInfo AudioManager::PlaySFX(const std::string& resourcePath, float volume, float pitch, bool loop,
                                    float delay, PlayOption3D option3D) {
    return Instance()->OnPlaySFX(AudioKey::Default(), resourcePath, volume, pitch, loop, delay, option3D);
}
AudioPlayInfo AudioManager::PlaySFX(const AudioKey& key, const std::string& resourcePath, float volume,
                                    float pitch, bool loop, float delay, PlayOption3D option3D) {
    return Instance()->OnPlaySFX(key, resourcePath, volume, pitch, loop, delay, option3D);
}
AudioPlayInfo AudioManager::PlaySFX(ClipPtr clip, float volume, float pitch, bool loop, float delay,
                                    PlayOption3D option3D) {
    return Instance()->OnPlaySFX(AudioKey::Default(), std::move(clip), volume, pitch, loop, delay, option3D);
}
AudioPlayInfo AudioManager::PlaySFX(const AudioKey& key, ClipPtr clip, float volume, float pitch, bool loop,
                                    float delay, PlayOption3D option3D) {
    return Instance()->OnPlaySFX(key, std::move(clip), volume, pitch, loop, delay, option3D);
}
void AudioManager::StopAudio_All() {
    Instance()->_playList->StopAudio_All();
}
void AudioManager::StopAudio_TargetKey(const AudioKey& key) {
    Instance()->_playList->StopAudio_TargetKey(key);
}
void AudioManager::StopAudio_PlayInfo(const AudioPlayInfo& info) {
    // Called only so that the manager exists; the stop itself goes through the info object.
    Instance();
    info.Stop();
}
void AudioManager::SetListener_Position(engine::Vector3 position) {
    Instance()->OnSetListener_Position(position);
}
void AudioManager::SetListener_AutoPositioning(engine::Object* target) {
    Instance()->OnSetListener_AutoPositioning(target);
}

/* MUSIC */

void AudioManager::StopBGMRoutine() {
    // Each new music request comes through here first. Otherwise a running playlist would start
    // its next track over the music just requested.
    if (_coroutinePlayBGMList) StopRoutine(_coroutinePlayBGMList);
    _coroutinePlayBGMList = {};
}

AudioSource* AudioManager::StartBGM(const ClipPtr& clip, float volume, float pitch, bool loop, float delay) {
    // Returns null without touching the source when the clip or the source is missing, and callers
    // turn that into an empty play info.
    AudioSource* s = _bgm.get();
    if (!clip || !s) return nullptr;
    s->volume = volume;
    s->pitch = pitch;
    s->loop = loop;
    s->clip = clip;
    if (delay > 0)
        s->PlayDelayed(delay);
    else
        s->Play();
    return s;
}

AudioPlayInfo AudioManager::Register(AudioSource* source, float delay, const AudioKey& key) {
    AudioPlayInfo info(source, delay);
    // A null key is filed under the default key, so a play started without a usable key can still
    // be stopped through that one.
    _playList->AddPlayDict(key.IsNull() ? AudioKey::Default() : key, info);
    return info;
}

AudioPlayInfo AudioManager::OnPlayBGM(const std::string& resourcePath, float volume, float pitch, bool loop,
                                      float delay, bool force) {
    (void)force;  // every start begins from a stopped source anyway
    StopBGMRoutine();
    // The old music stops before the new clip is looked up, so a path that cannot be loaded leaves
    // silence and returns an empty info.
    if (AudioSource* s = _bgm.get()) s->Stop();
    auto entry = _cachedAudio->GetClipInfo(resourcePath, false);
    if (!entry) return {};
    AudioSource* s = StartBGM(entry->Clip(), volume, pitch, loop, delay);
    if (!s) return {};
    entry->Chain(s);
    return Register(s, delay, AudioKey::Default());
}

AudioPlayInfo AudioManager::OnPlayBGM(ClipPtr clip, float volume, float pitch, bool loop, float delay,
                                      bool force) {
    (void)force;
    StopBGMRoutine();
    if (AudioSource* s = _bgm.get()) s->Stop();
    AudioSource* s = StartBGM(clip, volume, pitch, loop, delay);
    if (!s) return {};
    return Register(s, delay, AudioKey::Default());
}

void AudioManager::OnStopBGMList() {
    StopBGMRoutine();
    if (AudioSource* s = _bgm.get()) s->Stop();
}

AudioPlayInfo AudioManager::OnPlayBGMList(const std::vector<std::string>& resourcePath, float volume,
                                          float pitch, bool loop) {
    StopBGMRoutine();
    engine::RoutineHandle h = StartRoutine(CoroutinePlayBGMList(resourcePath, volume, pitch, loop));
    // A routine that finds no tracks can be over by the time StartRoutine returns. Its own
    // clearing of the member then came before this assignment, so a finished handle is replaced by
    // an empty one rather than stored.
    _coroutinePlayBGMList = h.IsRunning() ? h : engine::RoutineHandle{};
    return Register(_bgm.get(), 0, AudioKey::Default());
}

// The paths are taken by value because the coroutine can outlive the caller's vector.
engine::Routine AudioManager::CoroutinePlayBGMList(std::vector<std::string> paths, float volume, float pitch,
                                                   bool loop) {
    // Holds the cache entries by shared pointer for as long as the list plays, so they stay alive
    // between one round and the next.
    std::vector<std::shared_ptr<ClipInfo>> tracks;
    for (const auto& p : paths) {
        if (p.empty()) continue;
        if (auto entry = _cachedAudio->GetClipInfo(p, false)) tracks.push_back(std::move(entry));
    }
    // With nothing to play the routine ends before its first Stop, so music already playing
    // carries on.
    if (tracks.empty()) {
        _coroutinePlayBGMList = {};
        co_return;
    }
    size_t index = 0;
    size_t failedInARow = 0;
    while (index < tracks.size()) {
        AudioSource* music = _bgm.get();
        if (music && music->isPlaying()) music->Stop();
        // The source itself does not loop, since it would then never finish and the list would not
        // advance. Repeating is done by the index: with three tracks it goes from 2 to 3 and wraps
        // to 0, or ends the loop when loop is false.
        AudioSource* s = StartBGM(tracks[index]->Clip(), volume, pitch, false, 0);
        ++index;
        if (loop && index >= tracks.size()) index = 0;
        if (!s) {
            // A looping list whose tracks all fail would go round without ever yielding.
            if (++failedInARow >= tracks.size()) {
                Log::Warning("[AudioManager - CoroutinePlayBGMList] No track can be played !");
                break;
            }
            continue;
        }
        // A started track resets the count, so with one good and one bad track the count reaches
        // 1, falls back to 0, and the list keeps going.
        failedInARow = 0;
        while (_bgm && _bgm->isPlaying()) co_yield nullptr;
        // Each started track costs at least this one frame, even if its source is already found
        // stopped, so a looping list of very short tracks still yields.
        co_yield nullptr;
    }
    _coroutinePlayBGMList = {};
}

/* EFFECTS */

AudioSource* AudioManager::GetSource() {
    // Searches in a ring from the source after the last one used. With four sources and last index
    // 2 the order is 3, 0, 1, 2; after index 3 the start of 4 is out of range and becomes 0. A
    // playing source is not taken over, so when all are busy the new effect is dropped with a
    // warning.
    int n = static_cast<int>(_sfxPool.size());
    if (n < 1) {
        Log::Warning("[AudioManager - GetSource] Need more SFX's Source !");
        return nullptr;
    }
    int start = _lastPlayedIndex + 1;
    if (start < 0 || start >= n) start = 0;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        AudioSource* s = _sfxPool[static_cast<size_t>(i)].get();
        if (s && !s->isPlaying()) {
            _lastPlayedIndex = i;
            return s;
        }
    }
    Log::Warning("[AudioManager - GetSource] Need more SFX's Source !");
    return nullptr;
}

AudioSource* AudioManager::StartSFX(const ClipPtr& clip, float volume, float pitch, bool loop, float delay,
                                    const PlayOption3D& option3D) {
    // Checked before GetSource, so that a missing clip does not use up a turn in the pool.
    if (!clip) return nullptr;
    AudioSource* s = GetSource();
    if (!s) return nullptr;
    s->clip = clip;
    s->volume = volume;
    s->pitch = pitch;
    s->loop = loop;
    // Pool sources are reused, so an option is applied on each start, the default one if the
    // caller gave none, instead of relying on what the last play left behind.
    PlayOption3D option = option3D == PlayOption3D::Empty ? PlayOption3D::GenerateDefaultOption() : option3D;
    option.ApplyOption(s);
    if (delay > 0)
        s->PlayDelayed(delay);
    else
        s->Play();
    return s;
}

AudioPlayInfo AudioManager::OnPlaySFX(const AudioKey& key, const std::string& resourcePath, float volume,
                                      float pitch, bool loop, float delay, const PlayOption3D& option3D) {
    auto entry = _cachedAudio->GetClipInfo(resourcePath, false);
    if (!entry) return {};
    AudioSource* s = StartSFX(entry->Clip(), volume, pitch, loop, delay, option3D);
    if (!s) return {};
    // Only plays by path have a cache entry to chain to the source; the overload that takes a clip
    // goes straight to Register.
    entry->Chain(s);
    return Register(s, delay, key);
}

AudioPlayInfo AudioManager::OnPlaySFX(const AudioKey& key, ClipPtr clip, float volume, float pitch, bool loop,
                                      float delay, const PlayOption3D& option3D) {
    AudioSource* s = StartSFX(clip, volume, pitch, loop, delay, option3D);
    if (!s) return {};
    return Register(s, delay, key);
}

/* LISTENER */

void AudioManager::OnSetListener_Position(engine::Vector3 position) {
    // Does not stop a running follow routine, which sets the position again on its next frame.
    if (engine::AudioListener* l = _listener.get()) l->transform()->SetPosition(position);
}

// The old follow routine is stopped first, so that two never move the listener at once. A null
// target therefore ends the following: the new routine warns and returns, and the listener stays
// where it was.
void AudioManager::OnSetListener_AutoPositioning(engine::Object* target) {
    if (_coroutineListenerAutoPositioning) StopRoutine(_coroutineListenerAutoPositioning);
    _coroutineListenerAutoPositioning = {};
    engine::RoutineHandle h = StartRoutine(CoroutineListener_AutoPositioning(target));
    _coroutineListenerAutoPositioning = h.IsRunning() ? h : engine::RoutineHandle{};
}

engine::Routine AudioManager::CoroutineListener_AutoPositioning(engine::Ref<engine::Object> target) {
    if (!_listener) {
        Log::Warning("[AudioManager - CoroutineListener_AutoPositioning] Listener is null !");
        _coroutineListenerAutoPositioning = {};
        co_return;
    }
    if (!target) {
        Log::Warning("[AudioManager - CoroutineListener_AutoPositioning] Target is null !");
        _coroutineListenerAutoPositioning = {};
        co_return;
    }
    // Target and listener are tested again each frame, since either may be gone after a yield.
    // Every way out of the routine clears the stored handle.
    while (target && _listener && _listener->gameObject()) {
        _listener->transform()->SetPosition(target->transform()->position());
        co_yield nullptr;
    }
    _coroutineListenerAutoPositioning = {};
}

}  // namespace Orbisk::Core::Audio
