/*
 * Plays a clip by its path on the caller's audio source, reading the effects option anew on each
 * call.
 */
#include "screens/widgets/sound_effect.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

void PlaySoundEffect(engine::AudioSource* source, const std::string& clipPath) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipPath);
    if (!source) return;
    // True means effects are off, so this branch silences the source.
    if (Helper::ETCHelper::ReturnSfxOption()) {
        source->Stop();
        return;
    }
    if (clip && !source->isPlaying() && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

}  // namespace Script
