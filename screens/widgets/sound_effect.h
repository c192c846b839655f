#pragma once
// `Script::PlaySoundEffect`: one sound effect on a screen's audio source, as the menus play them.
#include <string>

#include "engine/audio/audio_source.h"

namespace Script {

// With effects switched off (the option) the source is stopped; otherwise the clip at `clipPath`
// plays once, unless the source is playing already or is switched off.
void PlaySoundEffect(engine::AudioSource* source, const std::string& clipPath);

}  // namespace Script
