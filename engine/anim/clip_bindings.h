#pragma once
// `ClipBindings::Writer`: writes sampled clip values onto objects, gathering the axes of one
// transform so each pose is set once per sample.
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/math/vector3.h"

namespace engine {

class Object;

namespace ClipBindings {

// True for properties that are flags (written as value >= 0.5).
bool IsFlag(AnimProperty p);

class Writer {
  public:
    void Write(Object* target, AnimProperty property, float value);
    // Sets the gathered poses and flags; call once after the last Write.
    void Finish();

  private:
    struct Pose {
        Ref<Object> object;
        Vector3 position, scale, euler;
        int positionMask = 0, scaleMask = 0, eulerMask = 0;
        float color[4] = {0, 0, 0, 0};
        int colorMask = 0;
        int activeValue = -1;
    };
    Pose& PoseOf(Object* o);
    std::vector<Pose> poses_;
};

}  // namespace ClipBindings
}  // namespace engine
