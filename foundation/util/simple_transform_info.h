#pragma once
// `SimpleTransformInfo`: a pose marker for SimpleTransformer2. Its own object's transform is the
// pose (world position, world rotation, local scale), read when needed; `Key` names it.
#include <string>

#include "engine/core/behaviour.h"

namespace Orbisk::Util::SimpleTF {

class SimpleTransformInfo : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleTransformInfo)
    std::string Key;
};

}  // namespace Orbisk::Util::SimpleTF
