/*
 * Simulates particle systems on the CPU and answers questions about how a particle looks now.
 * While a system is enabled, a frame hook calls Advance, which leads to Step: it ages and moves
 * the living particles, then walks the emission cycle and lets EmitRange decide how many are born
 * and when. Emit draws the start values from the system's own random stream and places the newborn
 * as if it had existed since its exact birth time. Colour, size and sheet frame are not stored but
 * worked out on request from a particle's age and seed.
 */
#include "engine/particles/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_hook.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/matrix4x4.h"

namespace engine {

namespace {

FrameHook<Particles>& Systems() {
    static FrameHook<Particles> hook(FramePhase::Update, 200, [](Particles* p) {
        // A stopped system that still has particles is advanced until they have died out; a paused
        // one stays frozen.
        if (p->isPaused() || (!p->isPlaying() && p->particleCount() == 0)) return;
        double dt = p->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        p->Advance(static_cast<float>(dt));
    });
    return hook;
}

// Each step can be undone, so different inputs give different outputs. Zero maps to zero, which is
// why Step has a fallback seed.
uint32_t Mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Seeds for systems that ask for automatic ones: a fixed sequence, so runs repeat.
uint32_t AutoSeed() {
    static uint32_t counter = 0;
    return Mix32(++counter * 0x9E3779B9U);
}

// Gives a number in [0, 1): the upper 24 bits fit a float exactly, so rounding cannot reach 1. The
// salt gives colour, size and sheet their own values from one particle seed, and repeated calls
// agree because no stream is advanced.
float SeedLerp(uint32_t seed, uint32_t salt) {
    return (Mix32(seed ^ salt) >> 8) * (1.0f / 16777216.0f);
}

// Callers draw a random number only when this is true, so settings without a random choice leave
// the stream untouched.
bool IsRandom(const MinMaxCurve& c) {
    return c.mode == MinMaxCurveMode::TwoConstants || c.mode == MinMaxCurveMode::TwoCurves;
}

bool IsRandom(const MinMaxGradient& g) {
    return g.mode == MinMaxGradientMode::TwoColors || g.mode == MinMaxGradientMode::TwoGradients ||
           g.mode == MinMaxGradientMode::RandomColor;
}

// Keeps divisions by the duration valid and makes each pass over a cycle use up some time.
constexpr float kMinDuration = 0.05f;

}  // namespace

Particles::Particles(const Particles& o)
    : Behaviour(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      textureSheetAnimation(o.textureSheetAnimation),
      useAutoRandomSeed(o.useAutoRandomSeed),
      randomSeed(o.randomSeed) {}

Particles::~Particles() {
    Systems().Remove(this);
}

// A state of zero would stay zero forever, so the seed set in Step must not be zero.
uint32_t Particles::NextRandom() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

float Particles::Random() {
    return (NextRandom() >> 8) * (1.0f / 16777216.0f);
}

std::vector<Particles*> Particles::Family(bool withChildren) {
    std::vector<Particles*> out{this};
    if (withChildren && gameObject())
        for (Particles* p : gameObject()->GetComponentsInChildren<Particles>())
            if (p != this) out.push_back(p);
    return out;
}

std::vector<const Particles*> Particles::Family(bool withChildren) const {
    auto family = const_cast<Particles*>(this)->Family(withChildren);
    return {family.begin(), family.end()};
}

// Rewinds the emission cycle but leaves living particles alone, so after StopEmitting a new Play
// adds to those still in flight.
void Particles::Restart() {
    time_ = 0;
    rateCarry_ = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
    needsSeed_ = true;  // seeded at the first step, so settings made right after Play still count
    emitting_ = true;
}

/* CONTROL */

void Particles::Play(bool withChildren) {
    for (Particles* s : Family(withChildren)) {
        // A paused system goes on where it was, one already playing is left as it is, and only a
        // stopped one starts a new cycle.
        if (s->paused_) {
            s->paused_ = false;
            s->playing_ = true;
        } else if (!s->playing_) {
            s->Restart();
            s->playing_ = true;
        }
    }
}

void Particles::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (Particles* s : Family(withChildren)) {
        s->playing_ = false;
        s->paused_ = false;
        s->emitting_ = false;
        s->time_ = 0;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
    }
}

void Particles::Pause(bool withChildren) {
    for (Particles* s : Family(withChildren))
        if (s->playing_ || !s->particles_.empty()) {
            s->paused_ = true;
            s->playing_ = false;
        }
}

void Particles::Clear(bool withChildren) {
    for (Particles* s : Family(withChildren)) s->particles_.clear();
}

// Leaves each system paused at the time reached, so the frame hook does not move it further until
// Play resumes it.
void Particles::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    for (Particles* s : Family(withChildren)) {
        if (restart) {
            s->particles_.clear();
            s->Restart();
            s->fixedCarry_ = 0;
        }
        float speed = s->main.simulationSpeed;
        if (fixedTimeStep) {
            double step = Time::fixedDeltaTime();
            s->fixedCarry_ += std::max(0.0f, t);
            int guard = 0;
            // Runs whole steps and keeps the rest for the next call: with a step of 0.02, t = 0.05
            // runs two and carries 0.01. The small tolerance keeps rounding from delaying a step,
            // and the guard bounds the work for a huge t.
            while (s->fixedCarry_ >= step - 1e-9 && guard++ < 100000) {
                s->Step(static_cast<float>(step) * speed);
                s->fixedCarry_ -= step;
            }
        } else if (t > 0) {
            s->Step(t * speed);
        }
        s->paused_ = true;
        s->playing_ = false;
    }
}

bool Particles::IsAlive(bool withChildren) const {
    for (const Particles* s : Family(withChildren))
        if (!s->particles_.empty() || (s->emitting_ && (s->playing_ || s->paused_))) return true;
    return false;
}

void Particles::Advance(float deltaTime) {
    Step(deltaTime * main.simulationSpeed);
}

/* SIMULATION */

void Particles::Step(float dt) {
    if (dt <= 0) return;
    // Living particles move before new ones are emitted, since Emit already ages newborns to the
    // end of the step; the other order would age them twice.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());

    if (emitting_) {
        if (needsSeed_) {
            uint32_t seed = useAutoRandomSeed ? AutoSeed() : Mix32(randomSeed + 0x51ED27U);
            rng_ = seed ? seed : 0x2545F491U;
            needsSeed_ = false;
        }
        const float duration = std::max(main.duration, kMinDuration);
        if (burstsFired_.size() != emission.bursts.size()) burstsFired_.resize(emission.bursts.size(), 0);
        float left = dt, elapsed = 0;
        // Splits the step where a cycle ends. With a duration of 5, time_ at 4.9 and dt 0.3, the
        // first segment covers 0.1 with 0.3 still to run; a looping system then wraps to 0 and
        // covers 0.2 with 0.2 to run.
        for (int guard = 0; left > 0 && emitting_ && guard < 10000; ++guard) {
            float segment = std::min(left, duration - time_);
            if (segment > 0) EmitRange(time_, segment, dt - elapsed);
            time_ += segment;
            elapsed += segment;
            left -= segment;
            if (time_ >= duration) {
                if (main.loop) {
                    time_ = 0;
                    std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // A system that has finished emitting counts as playing until its last particle dies.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// Emits what is due in the cycle interval [from, from + length); `leftAtFrom` is the step time
// still to run after `from`, so a particle born at cycle time t has aged leftAtFrom - (t - from)
// by the step's end.
void Particles::EmitRange(float from, float length, float leftAtFrom) {
    const float to = from + length;
    if (!emission.enabled) return;
    const float duration = std::max(main.duration, kMinDuration);
    auto age = [&](float t) { return std::max(0.0f, leftAtFrom - (t - from)); };

    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        float interval = std::max(b.repeatInterval, 0.0001f);
        // The fired count gives the next due time: time 1 and interval 0.5 give 1, 1.5, 2. One due
        // exactly at `to` is left for the next segment, so it cannot fire twice. The minimum
        // interval makes endless repeats move on to the end of the segment.
        while (b.cycleCount <= 0 || burstsFired_[i] < b.cycleCount) {
            float t = b.time + burstsFired_[i] * interval;
            if (t >= to || t >= duration) break;
            // Counted before the probability test, so a failed chance is used up instead of being
            // tried again at the same time.
            ++burstsFired_[i];
            if (b.probability < 1 && Random() >= b.probability) continue;
            float n =
                IsRandom(b.count) ? b.count.Evaluate(t / duration, Random()) : b.count.Evaluate(t / duration);
            int count = static_cast<int>(std::lround(std::max(0.0f, n)));
            for (int k = 0; k < count; ++k) Emit(age(t), t / duration);
        }
    }

    const MinMaxCurve& rateCurve = emission.rateOverTime;
    float rate = IsRandom(rateCurve) ? rateCurve.Evaluate(from / duration, Random())
                                     : rateCurve.Evaluate(from / duration);
    if (rate <= 0) return;
    // Carries the fraction of a particle between segments. At rate 10 over 0.25 s with 0.3
    // carried, the total is 2.8: two are born, 0.07 and 0.17 s after `from`, and 0.8 is kept. The
    // next follows 0.02 s into the next segment, so spacing stays 0.1 s whatever the frame rate.
    double before = rateCarry_;
    rateCarry_ += static_cast<double>(rate) * length;
    int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
    rateCarry_ -= n;
    for (int j = 1; j <= n; ++j) {
        float t = std::clamp(static_cast<float>(from + (j - before) / rate), from, to);
        Emit(age(t), t / duration);
    }
}

// At the particle limit a birth is dropped, not postponed. The order of the random draws below
// matters: changing it changes what a fixed randomSeed produces.
void Particles::Emit(float preAge, float cycleTime) {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    auto eval = [&](const MinMaxCurve& c) {
        return IsRandom(c) ? c.Evaluate(cycleTime, Random()) : c.Evaluate(cycleTime);
    };
    Particle p;
    p.startLifetime = eval(main.startLifetime);
    float speed = eval(main.startSpeed);
    if (main.startSize3D) {
        p.startSize3D.x = eval(main.startSizeX);
        p.startSize3D.y = eval(main.startSizeY);
        p.startSize3D.z = eval(main.startSizeZ);
    } else {
        float s = eval(main.startSize);
        p.startSize3D = {s, s, s};
    }
    p.rotation = eval(main.startRotation);
    p.startColor = IsRandom(main.startColor) ? main.startColor.Evaluate(cycleTime, Random())
                                             : main.startColor.Evaluate(cycleTime);

    Vector3 pos, dir{0, 0, 1};
    if (shape.enabled) {
        if (shape.shapeType == ParticleShapeType::Box) {
            pos = {Random() - 0.5f, Random() - 0.5f, Random() - 0.5f};
        } else {
            float theta = Random() * shape.arc * Mathf::Deg2Rad;
            float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
            // The square root makes up for outer rings having more area. With thickness 1, a draw
            // of 0.25 gives half the radius, which encloses a quarter of the disc; with thickness
            // 0 the result is always the rim.
            float share = std::sqrt(inner * inner + (1 - inner * inner) * Random());  // uniform over the ring
            float r = shape.radius * share;
            float c = std::cos(theta), s = std::sin(theta);
            pos = {r * c, r * s, 0};
            if (shape.shapeType == ParticleShapeType::Circle) {
                dir = {c, s, 0};
            } else {
                // The tilt grows from the axis outwards: at an angle of 25, a particle born
                // halfway to the rim leans 12.5 degrees.
                float tilt = shape.angle * Mathf::Deg2Rad * share;
                dir = {c * std::sin(tilt), s * std::sin(tilt), std::cos(tilt)};
            }
        }
        Quaternion q = Quaternion::Euler(shape.rotation);
        // Scale applies to the position before rotation and not to the direction, which is
        // normalised so that startSpeed alone sets the speed.
        pos = shape.position + q * Vector3::Scale(pos, shape.scale);
        dir = (q * dir).normalized();
    }
    Vector3 vel = dir * speed;
    Transform* custom = main.customSimulationSpace.get();
    // World and custom space are fixed at birth, so later movement of the emitter does not drag
    // these particles along. Custom space without a transform stays local, as WorldPosition also
    // assumes.
    if (main.simulationSpace == ParticleSimulationSpace::World ||
        (main.simulationSpace == ParticleSimulationSpace::Custom && custom)) {
        Transform* t = transform();
        pos = t->TransformPoint(pos);
        vel = t->TransformDirection(vel);
        if (main.simulationSpace == ParticleSimulationSpace::Custom) {
            pos = custom->InverseTransformPoint(pos);
            vel = custom->InverseTransformDirection(vel);
        }
    }
    // Drawn before the early return, so a particle that is dead on arrival uses up the same random
    // numbers as one that lives.
    p.randomSeed = NextRandom();
    if (p.startLifetime <= 0 || preAge >= p.startLifetime) return;
    p.velocity = vel;
    p.position = pos + vel * preAge;
    p.remainingLifetime = p.startLifetime - preAge;
    particles_.push_back(p);
}

/* READ-BACK */

int Particles::GetParticles(Particle* out, int size) const {
    int n = std::min(size, particleCount());
    if (!out || n <= 0) return 0;
    std::copy(particles_.begin(), particles_.begin() + n, out);
    return n;
}

Color Particles::GetCurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled)
        c = c * colorOverLifetime.color.Evaluate(p.NormalizedAge(), SeedLerp(p.randomSeed, 1));
    return c;
}

Vector3 Particles::GetCurrentSize3D(const Particle& p) const {
    Vector3 s = p.startSize3D;
    if (!sizeOverLifetime.enabled) return s;
    // One random value serves the three axes, so separate random curves vary together for a
    // particle.
    float age = p.NormalizedAge(), lerp = SeedLerp(p.randomSeed, 2);
    if (sizeOverLifetime.separateAxes)
        return {s.x * sizeOverLifetime.x.Evaluate(age, lerp), s.y * sizeOverLifetime.y.Evaluate(age, lerp),
                s.z * sizeOverLifetime.z.Evaluate(age, lerp)};
    return s * sizeOverLifetime.size.Evaluate(age, lerp);
}

Rect Particles::TextureSheetRect(const Particle& p) const {
    const ParticlesTextureSheet& sheet = textureSheetAnimation;
    if (!sheet.enabled) return {0, 0, 1, 1};
    int x = std::max(1, sheet.numTilesX), y = std::max(1, sheet.numTilesY);
    float f = p.NormalizedAge();
    float lerp = SeedLerp(p.randomSeed, 3);
    float value = sheet.frameOverTime.Evaluate(f, lerp) * std::max(1, sheet.cycleCount) +
                  sheet.startFrame.Evaluate(f, lerp);
    // Only the fraction counts, so cycles and start offsets wrap round. On a 4 by 2 sheet a phase
    // of 0.6 gives 4.8, hence frame 4: column 0, row 1, and the rectangle {0, 0.5, 0.25, 0.5}.
    float phase = value - std::floor(value);
    int frame = 0;
    if (sheet.animation == ParticleSheetAnimation::WholeSheet)
        frame = static_cast<int>(std::floor(phase * x * y));
    else
        frame = static_cast<int>(std::floor(phase * x)) + sheet.rowIndex * x;
    // The double remainder also brings negative frames into range: on that sheet, row -1 with
    // column 1 gives -3 and then 5, in the last row.
    frame = ((frame % (x * y)) + x * y) % (x * y);
    int column = frame % x, row = frame / x;
    return {static_cast<float>(column) / x, static_cast<float>(row) / y, 1.0f / x, 1.0f / y};
}

Vector3 Particles::WorldPosition(const Particle& p) const {
    Transform* custom = main.customSimulationSpace.get();
    switch (main.simulationSpace) {
        case ParticleSimulationSpace::World:
            return p.position;
        case ParticleSimulationSpace::Custom:
            if (custom) return custom->TransformPoint(p.position);
            break;
        case ParticleSimulationSpace::Local:
            break;
    }
    Transform* t = transform();
    // Hierarchy takes the full transform. The other modes rebuild it from world position and
    // rotation, with the object's own scale or none, so a parent's scale has no effect on the
    // offset.
    if (main.scalingMode == ParticleScalingMode::Hierarchy) return t->TransformPoint(p.position);
    Vector3 scale = main.scalingMode == ParticleScalingMode::Local ? t->localScale() : Vector3::one();
    return Matrix4x4::TRS(t->position(), t->rotation(), scale).MultiplyPoint3x4(p.position);
}

void Particles::OnEnable() {
    Systems().Add(this);
    if (main.playOnAwake) Play(false);
}

void Particles::OnDisable() {
    Systems().Remove(this);
    // Clears the particles as well, so a system enabled again does not show old ones.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
