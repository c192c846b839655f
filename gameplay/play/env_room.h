#pragma once
// `EnvRoom`: marks the room environment of the game scene; it has no behaviour.
#include "foundation/ui/behaviour_base.h"

namespace Script {

class EnvRoom : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(EnvRoom)
};

}  // namespace Script
