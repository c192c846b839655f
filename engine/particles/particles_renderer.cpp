/*
 * Turns each live particle of the system on the same object into one quad in target pixels.
 * Centre, size, colour and sheet cell are asked from the system per particle; the corners are
 * built in world space and then projected through the camera.
 */
#include "engine/particles/particles_renderer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace engine {

void ParticlesRenderer::Draw(const Camera& camera) {
    Particles* system = GetComponent<Particles>();
    if (!system || system->particleCount() == 0) return;
    Transform* t = transform();
    Vector3 sizeScale = Vector3::one();
    // Only locally simulated particles take on a transform scale; otherwise, or in another scaling
    // mode, the factor stays one.
    if (system->main.simulationSpace == ParticleSimulationSpace::Local) {
        if (system->main.scalingMode == ParticleScalingMode::Hierarchy) sizeScale = t->lossyScale();
        if (system->main.scalingMode == ParticleScalingMode::Local) sizeScale = t->localScale();
    }
    auto px = [&](Vector3 world) {
        Vector3 p = camera.WorldToTargetPixel(world);
        return Vector2(p.x, p.y);
    };
    for (const Particle& p : system->particles()) {
        Vector3 c = system->WorldPosition(p);
        Vector3 size = system->GetCurrentSize3D(p);
        float hw = size.x * sizeScale.x * 0.5f, hh = size.y * sizeScale.y * 0.5f;
        // A unit square turned clockwise by the rotation, then stretched by the half sizes.
        float a = -p.rotation * Mathf::Deg2Rad;
        // With hw 2, hh 1 and rotation 90, a is -90 degrees, A is (0, -1) and B is (2, 0), so p0
        // lands at c + (2, 1): the top left corner has moved clockwise to the top right.
        Vector3 A(hw * std::cos(a), hh * std::sin(a), 0);
        Vector3 B(hw * std::cos(a + Mathf::PI / 2), hh * std::sin(a + Mathf::PI / 2), 0);
        Quad q;
        q.p0 = px(c - (A - B));  // top left
        q.p1 = px(c + A + B);    // top right
        q.p3 = px(c - (A + B));  // bottom left
        q.uv = system->TextureSheetRect(p);
        q.color = system->GetCurrentColor(p);
        Graphics::DrawQuad(q, nullptr, sharedMaterial_.get());
    }
}

}  // namespace engine
