#pragma once
// AudioManager: the persistent audio object; music source, effect-source pool, clip cache,
// play register and the two mute flags.
#include "engine/core/behaviour.h"

namespace Orbisk::Core::Audio {

class AudioManager : public engine::Behaviour {
public:
    static void Init(int sfxPoolingCount = 64, int autoClearCondition = 64, int autoClearTargetCount = 32);
};

}  // namespace Orbisk::Core::Audio
