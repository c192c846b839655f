#pragma once
// `AudioPlayInfo`: the handle of one play: the source, the clip it held when the play began and
// the game time at which the play is over (never, for a looping source).
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace Orbisk::Core::Audio {

class AudioPlayInfo {
  public:
    static constexpr float kNeverEnds = 3.4028235e38f;

    // The empty info: no source, no clip; never playing.
    AudioPlayInfo() = default;
    // Records the source, its current clip and the finish time (now + clip length + delay).
    AudioPlayInfo(engine::AudioSource* source, float delay);

    engine::AudioSource* Source() const { return _source.get(); }
    std::shared_ptr<engine::AudioClip> Clip() const { return _clip.lock(); }
    float FinishAt() const { return _finishAt; }
    // Source and clip still exist, the source still holds that clip and plays, and the game
    // time is not past the finish time.
    bool IsPlaying() const;
    // Only while playing: stops the source and clears its clip.
    void Stop() const;

  private:
    engine::Ref<engine::AudioSource> _source;
    std::weak_ptr<engine::AudioClip> _clip;
    float _finishAt = 0;
};

}  // namespace Orbisk::Core::Audio
