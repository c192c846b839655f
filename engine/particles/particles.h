#pragma once
// `Particles`: a particle system on its object: emission by rate and bursts from a circle, cone or
// box, start values, colour and size over lifetime, texture-sheet frames; play, stop, pause,
// clear, simulate and particle read-back. Seeded, so a fixed seed and step replay exactly.
// Playing systems advance after Update on the game clock (or the unscaled one).
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/particles/particle_modules.h"

namespace engine {

class Particles : public Behaviour {
  public:
    Particles() = default;
    Particles(const Particles& o);
    ~Particles() override;
    ENGINE_CLONEABLE(Particles)

    /* MODULES */
    ParticlesMain main;
    ParticlesEmission emission;
    ParticlesShape shape;
    ParticlesColorOverLifetime colorOverLifetime;
    ParticlesSizeOverLifetime sizeOverLifetime;
    ParticlesTextureSheet textureSheetAnimation;
    bool useAutoRandomSeed = true;  // false: every restart replays `randomSeed`
    uint32_t randomSeed = 0;

    /* CONTROL (withChildren: also every active Particles below this object) */
    // Starts a new cycle when stopped, resumes when paused; nothing when playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Moves the system on by `t` seconds now (from a fresh start when `restart`), in fixed steps
    // of the fixed delta when `fixedTimeStep` (the remainder carries to the next call), then
    // leaves it paused.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits or will emit, or has live particles.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && playing_; }
    float time() const { return time_; }  // seconds into the current cycle

    /* READ-BACK */
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Copies up to `size` live particles into `out`; the number copied.
    int GetParticles(Particle* out, int size) const;
    Color GetCurrentColor(const Particle& p) const;
    Vector3 GetCurrentSize3D(const Particle& p) const;
    float GetCurrentSize(const Particle& p) const { return GetCurrentSize3D(p).x; }
    // Texture-sheet cell of the particle (u right, v down, 0..1); the whole texture when disabled.
    Rect TextureSheetRect(const Particle& p) const;
    // The particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    // One step of the simulation (the frame hook calls it while playing or while particles live).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<Particles*> Family(bool withChildren);
    std::vector<const Particles*> Family(bool withChildren) const;
    void Restart();
    void Step(float dt);
    void EmitRange(float from, float length, float leftAtFrom);
    void Emit(float preAge, float cycleTime);
    float Random();  // 0..1
    uint32_t NextRandom();

    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0;        // seconds into the cycle
    double rateCarry_ = 0;  // fraction of a particle owed by the rate
    std::vector<int> burstsFired_;
    double fixedCarry_ = 0;  // Simulate time not yet stepped
    uint32_t rng_ = 1;
    bool needsSeed_ = true;
};

}  // namespace engine
