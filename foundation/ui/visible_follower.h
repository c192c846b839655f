#pragma once
// `VisibleFollower`: shows a list of other objects one frame after it is enabled and hides them
// when it is disabled (a pending showing is dropped).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Orbisk::Util {

class VisibleFollower : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(VisibleFollower)
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& f : _followers) map.Remap(f);
    }
    /* AUTHORED: entries may be empty */
    std::vector<engine::Ref<engine::Object>> _followers;

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine ShowNextFrame();
    void SetVisibleFollowers(bool visible);
};

}  // namespace Orbisk::Util
