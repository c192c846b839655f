#pragma once
// `DrawingSpace_Star`: the star pen's drawing space; it renders exactly as the base. Its star
// effects and sizes are authored but read by nothing.
#include <vector>

#include "engine/particles/particles.h"
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_Star : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Star)
    void RemapReferences(const engine::CloneMap& map) override {
        DrawingSpace::RemapReferences(map);
        for (auto& p : starParticle) map.Remap(p);
    }

    std::vector<engine::Ref<engine::Particles>> starParticle;
    std::vector<float> starSize;
};

}  // namespace Script
