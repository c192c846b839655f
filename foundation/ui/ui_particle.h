#pragma once
// `UIParticle`: draws the particle system on its own object inside the UI. The system's renderer
// is switched off; every frame the component advances the system itself, reads its particles
// back and turns each into one textured, coloured quad of its UI mesh, so the particles are
// drawn in the UI's order and masked like the rest of it.
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/ui/graphic.h"

namespace Orbisk::UI::Util {

class UIParticle : public engine::Graphic {
  public:
    ENGINE_CLONEABLE(UIParticle)
    static constexpr float HALF_PI = 1.5707964f;

    /* AUTHORED */
    bool withChildren = true;

    bool WithChildren() const { return withChildren; }
    engine::Particles* Particle() const { return particle.get(); }
    engine::ParticlesRenderer* ParticleRenderer() const { return particleRenderer.get(); }

    // Restarts the system from nothing and plays it; nothing without a system.
    void Replay();

    // The texture rectangle of one sheet frame at `phase` (0..1), v measured up from the bottom of
    // the texture (rows count from the top).
    struct SheetRect {
        float xMin, yMin, xMax, yMax;
    };
    static SheetRect TextureSheetRect(const engine::ParticlesTextureSheet& sheet, float phase);
    // The four corners (vertex 0 to 3) of a particle of half size (hw, hh) turned by `a` radians.
    static std::array<engine::Vector2, 4> Corners(engine::Vector2 p, float hw, float hh, float a);

    const engine::Texture* mainTexture() const override;
    void PopulateMesh(engine::UIMesh& mesh) const override;
    void BuildBatches(std::vector<engine::UIBatch>& out) const override;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void FindComponent();
    void Initialize();
    void SyncTexture();

    engine::Ref<engine::Particles> particle;
    engine::Ref<engine::ParticlesRenderer> particleRenderer;
    engine::ParticlesMain mainModule;
    mutable std::vector<engine::Particle> infos;
    mutable std::array<engine::UIVertex, 4> quad;
};

}  // namespace Orbisk::UI::Util
