/*
 * Draws a particle system as UI geometry. Awake looks up the system and its renderer, then sets up
 * the settings, the particle buffer and the material that the drawing methods depend on.
 * LateUpdate advances the simulation by one frame's time, and BuildBatches later has PopulateMesh
 * read the particles back and write four vertices and six indices for each. The buffer and the
 * scratch quad are mutable because the drawing methods are const but still fill them.
 */
#include "foundation/ui/ui_particle.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"

namespace Orbisk::UI::Util {

using engine::Vector2;
using engine::Vector3;

void UIParticle::Awake() {
    FindComponent();
    Initialize();
}

void UIParticle::FindComponent() {
    particle = gameObject()->GetComponent<engine::Particles>();
    if (particle) particleRenderer = particle->gameObject()->GetComponent<engine::ParticlesRenderer>();
}

void UIParticle::Initialize() {
    if (particle) {
        mainModule = particle->main;
        // A negative maximum is raised to 0 before the cast, since it would otherwise turn into an
        // enormous unsigned size. The buffer's size is also the cap on how many particles
        // PopulateMesh asks for.
        size_t n = static_cast<size_t>(std::max(0, mainModule.maxParticles));
        if (infos.size() != n) infos.assign(n, engine::Particle{});
    }
    if (particleRenderer) {
        // Switching the renderer off keeps the particles from being drawn a second time outside
        // the UI; its shared material still supplies the texture.
        particleRenderer->SetEnabled(false);
        SyncTexture();
    }
}

void UIParticle::SyncTexture() {
    if (!material) material = std::make_shared<engine::Material>();
    engine::Texture* tex = nullptr;
    if (particleRenderer && particleRenderer->sharedMaterial())
        tex = particleRenderer->sharedMaterial()->mainTexture();
    // Set even when no texture was found, so that a texture already on the material does not
    // linger.
    material->SetMainTexture(tex);
}

void UIParticle::Replay() {
    if (!particle) return;
    // Passing true as the third argument rewinds the system before it plays; LateUpdate passes
    // false there so that the simulation carries on.
    particle->Simulate(0, withChildren, true);
    particle->Play(withChildren);
}

const engine::Texture* UIParticle::mainTexture() const {
    return material ? material->mainTexture() : nullptr;
}

void UIParticle::LateUpdate() {
    if (particle) {
        double dt =
            particle->main.useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        particle->Simulate(static_cast<float>(dt), withChildren, false, true);
    }
    // Canvases rebuild every graphic's geometry when they draw, later in this frame.
}

void UIParticle::OnDestroy() {
    infos.clear();
    // Clearing alone keeps the capacity, so this asks for the buffer's memory back as well.
    infos.shrink_to_fit();
    particle.reset();
    particleRenderer.reset();
}

UIParticle::SheetRect UIParticle::TextureSheetRect(const engine::ParticlesTextureSheet& sheet, float phase) {
    int X = std::max(1, sheet.numTilesX), Y = std::max(1, sheet.numTilesY);
    float invX = 1.0f / static_cast<float>(X), invY = 1.0f / static_cast<float>(Y);
    int tiles = X * Y;
    int frame = 0;
    if (sheet.animation == engine::ParticleSheetAnimation::WholeSheet)
        frame = static_cast<int>(std::floor(phase * static_cast<float>(tiles)));
    else if (sheet.animation == engine::ParticleSheetAnimation::SingleRow)
        frame = static_cast<int>(std::floor(phase * static_cast<float>(X))) + sheet.rowIndex * X;
    // Wraps frames outside the sheet: phase 1 on 8 tiles gives 8, which becomes 0. The remainder
    // of a negative number is not positive in C++, hence the correction after it.
    frame %= tiles;
    if (frame < 0) frame += tiles;
    int column = frame % X, row = frame / X;
    SheetRect r;
    r.xMin = invX * static_cast<float>(column);
    r.yMax = 1 - invY * static_cast<float>(row);
    r.yMin = r.yMax - invY;
    r.xMax = invX + r.xMin;
    return r;
}

// Both paths return the same order, which before turning is bottom left, top left, top right,
// bottom right. PopulateMesh pairs these by index with its texture coordinates, so the orders must
// change together.
std::array<Vector2, 4> UIParticle::Corners(Vector2 p, float hw, float hh, float a) {
    if (a == 0)
        return {
            Vector2{p.x - hw, p.y - hh}, {p.x - hw, p.y + hh}, {p.x + hw, p.y + hh}, {p.x + hw, p.y - hh}};
    Vector2 A{hw * std::cos(a), hh * std::sin(a)};
    Vector2 B{hw * std::cos(a + HALF_PI), hh * std::sin(a + HALF_PI)};
    return {p - (A + B), p - (A - B), p + (A + B), p + (A - B)};
}

void UIParticle::PopulateMesh(engine::UIMesh& mesh) const {
    // Cleared before the early returns, so that an inactive component or a missing system leaves
    // an empty mesh.
    mesh.Clear();
    engine::Particles* ps = particle.get();
    if (!isActiveAndEnabled() || !ps || infos.empty()) return;
    const engine::ParticlesTextureSheet& sheet = ps->textureSheetAnimation;
    int n = ps->GetParticles(infos.data(), static_cast<int>(infos.size()));
    if (n < 1) return;
    const engine::Transform* self = transform();
    const engine::Transform* custom = mainModule.customSimulationSpace.get();
    const engine::Transform* psTransform = ps->transform();
    float canvasScale = 1;
    if (mainModule.scalingMode == engine::ParticleScalingMode::Shape)
        if (engine::Canvas* c = canvas()) canvasScale = c->scaleFactor();
    for (int i = 0; i < n; ++i) {
        const engine::Particle& pt = infos[static_cast<size_t>(i)];
        Vector3 pos = pt.position;
        // Vertices are in this object's local space. World positions are converted directly and
        // custom-space ones go through world space first; other positions are used as they are.
        if (mainModule.simulationSpace == engine::ParticleSimulationSpace::World) {
            pos = self->InverseTransformPoint(pos);
        } else if (mainModule.simulationSpace == engine::ParticleSimulationSpace::Custom && custom &&
                   custom != psTransform && custom != self) {
            pos = self->InverseTransformPoint(custom->TransformPoint(pos));
        }
        Vector2 p{pos.x, pos.y};
        if (mainModule.scalingMode == engine::ParticleScalingMode::Shape) p = p / canvasScale;

        SheetRect uv{0, 0, 1, 1};
        if (sheet.enabled) {
            float f = pt.NormalizedAge();
            float v = sheet.frameOverTime.Evaluate(f) + sheet.startFrame.Evaluate(f);
            // Only the fraction is kept, so the phase stays within one cycle: 0.75 + 0.5 = 1.25
            // selects phase 0.25.
            uv = TextureSheetRect(sheet, v - std::floor(v));
        }
        engine::Color color = ps->GetCurrentColor(pt);
        // The mesh's v runs down the texture; the sheet rectangle's v runs up.
        const Vector2 uvs[4] = {
            {uv.xMin, 1 - uv.yMin}, {uv.xMin, 1 - uv.yMax}, {uv.xMax, 1 - uv.yMax}, {uv.xMax, 1 - uv.yMin}};
        Vector3 size = ps->GetCurrentSize3D(pt);
        // Degrees become radians with the sign flipped, so 90 turns into about -1.571.
        float a = -pt.rotation * engine::Mathf::PI / 180.0f;
        std::array<Vector2, 4> c = Corners(p, size.x * 0.5f, size.y * 0.5f, a);
        // Taken before the four vertices are added, so the indices below point at this particle's
        // own quad; the second particle's are 4, 5, 6, 6, 7, 4.
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (int k = 0; k < 4; ++k) {
            quad[static_cast<size_t>(k)] = engine::UIVertex{};
            quad[static_cast<size_t>(k)].position =
                Vector3(c[static_cast<size_t>(k)].x, c[static_cast<size_t>(k)].y, 0);
            quad[static_cast<size_t>(k)].uv = uvs[k];
            quad[static_cast<size_t>(k)].color = color;
            mesh.vertices.push_back(quad[static_cast<size_t>(k)]);
        }
        for (uint32_t idx : {0u, 1u, 2u, 2u, 3u, 0u}) mesh.indices.push_back(base + idx);
    }
}

void UIParticle::BuildBatches(std::vector<engine::UIBatch>& out) const {
    engine::UIBatch batch;
    batch.texture = mainTexture();
    PopulateMesh(batch.mesh);
    // An empty mesh adds no batch.
    if (!batch.mesh.vertices.empty()) out.push_back(std::move(batch));
}

}  // namespace Orbisk::UI::Util
