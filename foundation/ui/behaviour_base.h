#pragma once
// `Orbisk::Util::BehaviourBase`: the empty base of the game's scene components; it marks a class
// as a framework component and adds no state or behaviour.
#include "engine/core/behaviour.h"

namespace Orbisk::Util {

class BehaviourBase : public engine::Behaviour {};

}  // namespace Orbisk::Util
