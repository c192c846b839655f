#include "framework/audio/audio_manager.h"

namespace Orbisk::Core::Audio {

void AudioManager::Init(int, int, int) {}

}  // namespace Orbisk::Core::Audio
