#pragma once
// `MaskRotate`: spins a gradation picture 5 degrees about its own z axis every frame.
#include "engine/core/object.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class MaskRotate : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(MaskRotate)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(gradation); }

    engine::Ref<engine::Object> gradation;

    void Update() override;
};

}  // namespace Script
