/*
 * Offers static calls for sound while the state lives in one engine behaviour: for playing, the
 * music list and the listener, the static methods pair with private On methods that take the same
 * parameters. A play can start from a resource path or from a clip already in hand, and either way
 * the caller gets an AudioPlayInfo, the handle for stopping that play later. Music lists and
 * listener following run as routines whose handles are kept beside the sources, so both can
 * outlast the call that began them. The inspection accessors read that same state and need the
 * object to be built first.
 */
#pragma once
// `AudioManager`: the persistent audio object: one music source, a fixed pool of effect
// sources, the clip cache, the register of plays by key, the music-list player, the listener
// and the two mute flags ("IsMuteBGM", "IsMuteSFX" in the preference store).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/audio/audio_key.h"
#include "framework/audio/audio_play_info.h"
#include "framework/audio/audio_play_list.h"
#include "framework/audio/cache_audio.h"
#include "framework/audio/play_option_3d.h"

namespace Orbisk::Core::Audio {

class AudioManager : public engine::Behaviour {
  public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // Builds the object tree once; later calls change nothing.
    static void Init(int sfxPoolingCount = 64, int autoClearCondition = 64, int autoClearTargetCount = 32);

    /* MUTE FLAGS */
    static bool IsMuteBGM();
    static void SetIsMuteBGM(bool value);
    static bool IsMuteSFX();
    static void SetIsMuteSFX(bool value);
    // The music source plays (muted or not).
    static bool IsPlayingBGM();

    /* CLIP CACHE */
    static bool CacheAudio(const std::string& resourcePath, bool preloadData);
    static void ClearAudio_All();
    // The cache spares entries whose clip still plays, so more than the target can remain
    // afterwards.
    static void ClearAudio_BasedOnPriority(int targetRemaingCount);

    /* MUSIC */
    static AudioPlayInfo PlayBGM(const std::string& resourcePath, float volume = 1, float pitch = 1,
                                 bool loop = true, float delay = 0, bool force = false);
    // Loops by default, unlike the effects. The info of a looping source has no finish time, so
    // such a play ends only when the source stops or takes another clip.
    static AudioPlayInfo PlayBGM(ClipPtr clip, float volume = 1, float pitch = 1, bool loop = true,
                                 float delay = 0, bool force = false);
    static void StopBGMList();
    static AudioPlayInfo PlayBGMList(const std::vector<std::string>& resourcePath, float volume = 1,
                                     float pitch = 1, bool loop = true);

    /* EFFECTS */
    static AudioPlayInfo PlaySFX(const std::string& resourcePath, float volume = 1, float pitch = 1,
                                 bool loop = false, float delay = 0,
                                 PlayOption3D option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(const AudioKey& key, const std::string& resourcePath, float volume = 1,
                                 float pitch = 1, bool loop = false, float delay = 0,
                                 PlayOption3D option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(ClipPtr clip, float volume = 1, float pitch = 1, bool loop = false,
                                 float delay = 0, PlayOption3D option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(const AudioKey& key, ClipPtr clip, float volume = 1, float pitch = 1,
                                 bool loop = false, float delay = 0,
                                 PlayOption3D option3D = PlayOption3D::Empty);

    /* STOPPING */
    static void StopAudio_All();
    static void StopAudio_TargetKey(const AudioKey& key);
    // An info stops its source only while that source still holds the recorded clip and the finish
    // time has not passed, so an old info leaves a source alone that has since moved on to another
    // clip.
    static void StopAudio_PlayInfo(const AudioPlayInfo& info);

    /* LISTENER */
    static void SetListener_Position(engine::Vector3 position);
    static void SetListener_AutoPositioning(engine::Object* target);

    /* INSPECTION (tools and tests; no instance is made) */
    static AudioManager* Existing() { return _instance.get(); }
    engine::AudioListener* listener() const { return _listener.get(); }
    engine::AudioSource* bgm() const { return _bgm.get(); }
    // The entries are engine references, not owners, so test each for null before using it.
    const std::vector<engine::Ref<engine::AudioSource>>& sfxPool() const { return _sfxPool; }
    // Dereferences without a check, so the cache must have been created first. The type is written
    // Audio::CacheAudio because the static method CacheAudio hides the plain type name inside this
    // class.
    Audio::CacheAudio& cache() { return *_cachedAudio; }
    AudioPlayList& playList() { return *_playList; }
    bool IsPlayingBGMList() const { return _coroutinePlayBGMList.IsRunning(); }
    int lastPlayedIndex() const { return _lastPlayedIndex; }

  private:
    static AudioManager* Instance();

    AudioPlayInfo OnPlayBGM(const std::string& resourcePath, float volume, float pitch, bool loop,
                            float delay, bool force);
    AudioPlayInfo OnPlayBGM(ClipPtr clip, float volume, float pitch, bool loop, float delay, bool force);
    void OnStopBGMList();
    AudioPlayInfo OnPlayBGMList(const std::vector<std::string>& resourcePath, float volume, float pitch,
                                bool loop);
    AudioPlayInfo OnPlaySFX(const AudioKey& key, const std::string& resourcePath, float volume, float pitch,
                            bool loop, float delay, const PlayOption3D& option3D);
    AudioPlayInfo OnPlaySFX(const AudioKey& key, ClipPtr clip, float volume, float pitch, bool loop,
                            float delay, const PlayOption3D& option3D);
    void OnSetListener_Position(engine::Vector3 position);
    void OnSetListener_AutoPositioning(engine::Object* target);

    void StopBGMRoutine();
    engine::AudioSource* StartBGM(const ClipPtr& clip, float volume, float pitch, bool loop, float delay);
    engine::AudioSource* StartSFX(const ClipPtr& clip, float volume, float pitch, bool loop, float delay,
                                  const PlayOption3D& option3D);
    engine::AudioSource* GetSource();
    // The source must have its clip and loop flag set before this call, since AudioPlayInfo reads
    // both when it is built. The delay has to be the one the source was started with, otherwise
    // the finish time is wrong and the play counts as over too early or too late.
    AudioPlayInfo Register(engine::AudioSource* source, float delay, const AudioKey& key);

    // Takes the paths by value so that the routine owns its list; a reference to the caller's
    // vector could dangle once the routine runs on after the call returns.
    engine::Routine CoroutinePlayBGMList(std::vector<std::string> paths, float volume, float pitch,
                                         bool loop);
    // Takes an engine reference instead of a raw pointer, so a target destroyed while the routine
    // is running can be noticed as null.
    engine::Routine CoroutineListener_AutoPositioning(engine::Ref<engine::Object> target);

    // Inline lets the header define this static member without a second definition in each source
    // file that includes it.
    static inline engine::Ref<AudioManager> _instance;
    engine::Ref<engine::AudioListener> _listener;
    engine::Ref<engine::AudioSource> _bgm;
    std::vector<engine::Ref<engine::AudioSource>> _sfxPool;
    std::unique_ptr<Audio::CacheAudio> _cachedAudio;
    std::unique_ptr<AudioPlayList> _playList;
    engine::RoutineHandle _coroutinePlayBGMList;
    engine::RoutineHandle _coroutineListenerAutoPositioning;
    // Starts at -1, which is no valid list index.
    int _lastPlayedIndex = -1;
};

}  // namespace Orbisk::Core::Audio
