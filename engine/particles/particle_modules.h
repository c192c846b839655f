#pragma once
// The settings of a `Particles` system, one struct per module, plus the `Particle` record that
// read-back gives. Angles are in degrees, times in seconds, sizes and speeds in world units.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/particles/min_max_curve.h"
#include "engine/particles/min_max_gradient.h"

namespace engine {

class Transform;

enum class ParticleSimulationSpace { Local = 0, World = 1, Custom = 2 };
// How the system's transform scale applies: the whole hierarchy, its own local scale, or the
// emission shape only (particle sizes unscaled).
enum class ParticleScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    Color startColor = Color::white();
    Vector3 startSize3D{1, 1, 1};
    float rotation = 0;  // degrees, clockwise on screen
    uint32_t randomSeed = 0;
    // 0 when born, 1 when it dies.
    float NormalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

struct ParticlesMain {
    float duration = 5;  // one emission cycle
    bool loop = true;
    // Start values are evaluated at the cycle's normalised time when a particle is born.
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    bool startSize3D = false;
    MinMaxCurve startSize = 1;  // all axes, unless startSize3D
    MinMaxCurve startSizeX = 1, startSizeY = 1, startSizeZ = 1;
    MinMaxCurve startRotation = 0;
    MinMaxGradient startColor;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;  // Custom space; without one it simulates locally
    float simulationSpeed = 1;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    MinMaxCurve count = 30;
    int cycleCount = 1;  // 0: repeats for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct ParticlesEmission {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Circle, Cone, Box };

struct ParticlesShape {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;           // circle and cone base, in the x-y plane
    float radiusThickness = 1;  // 0 emits from the rim, 1 from the whole disc
    float angle = 25;           // cone opening; the cone points along +z
    float arc = 360;            // circle and cone: the part of the rim used, from +x anticlockwise
    // The shape's own placement inside the system (a box is `scale` in size and emits along +z).
    Vector3 position, rotation, scale{1, 1, 1};
};

struct ParticlesColorOverLifetime {
    bool enabled = false;
    MinMaxGradient color;  // multiplies the start colour, over the particle's age
};

struct ParticlesSizeOverLifetime {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve size = 1;  // multiplies the start size, over the particle's age
    MinMaxCurve x = 1, y = 1, z = 1;
};

enum class ParticleSheetAnimation { WholeSheet = 0, SingleRow = 1 };

struct ParticlesTextureSheet {
    bool enabled = false;
    int numTilesX = 1, numTilesY = 1;
    ParticleSheetAnimation animation = ParticleSheetAnimation::WholeSheet;
    int rowIndex = 0;                                         // SingleRow
    MinMaxCurve frameOverTime{1, Curve::Linear(0, 0, 1, 1)};  // 0..1 of the sheet over the age
    MinMaxCurve startFrame = 0;                               // 0..1 added to it
    int cycleCount = 1;
};

}  // namespace engine
