#pragma once
// The autoplay player's gestures: a finger's events frame by frame until the gesture is over.
#include <cstdint>
#include <random>
#include <vector>

#include "app/autoplay/screen_view.h"
#include "engine/input/input_event.h"

namespace autoplay {

class Gesture {
  public:
    virtual ~Gesture() = default;
    // Appends this frame's events.
    virtual void Frame(const ScreenView& view, std::vector<engine::InputEvent>& out) = 0;
    virtual bool Done() const = 0;
};

// Finger down at a point, up on the next frame.
class TapGesture : public Gesture {
  public:
    explicit TapGesture(engine::Vector2 at) : at_(at) {}
    void Frame(const ScreenView& view, std::vector<engine::InputEvent>& out) override;
    bool Done() const override { return step_ >= 2; }

  private:
    engine::Vector2 at_;
    int step_ = 0;
};

// How a stroke is drawn: where the finger is released (how far short of the guide's end) and
// how much it wanders from the edge. Lengths in world units.
struct StrokeStyle {
    float releaseShort = 0.05f;  // the pen's remaining distance along a section edge at release
    float arcShort = 0.02f;      // the share of an arc still to sweep at release
    float wobble = 0.03f;        // the finger's sideways error
    float speed = 3.2f;          // the finger's pace along a straight edge, world units per second
    uint32_t seed = 1;
};

// One edge: the finger goes down at the edge's start and moves along it a little ahead of the
// pen (so it works whether the pen follows the finger or runs while the finger is held), and
// lifts when the guide shows the pen at the end.
class StrokeGesture : public Gesture {
  public:
    StrokeGesture(Script::Map::Edge edge, StrokeStyle style) : edge_(edge), style_(style), rng_(style.seed) {}
    void Frame(const ScreenView& view, std::vector<engine::InputEvent>& out) override;
    bool Done() const override { return done_; }

  private:
    engine::Vector3 FingerWorld(float along);
    Script::Map::Edge edge_;
    StrokeStyle style_;
    std::mt19937 rng_;
    float finger_ = 0;  // distance of the finger along the edge
    int frames_ = 0;
    bool down_ = false, done_ = false;
    engine::Vector2 last_;
};

}  // namespace autoplay
