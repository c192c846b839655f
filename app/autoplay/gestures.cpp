#include "app/autoplay/gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace autoplay {

using engine::InputEvent;

void TapGesture::Frame(const ScreenView&, std::vector<InputEvent>& out) {
    out.push_back(step_ == 0 ? InputEvent::TouchDown(0, at_) : InputEvent::TouchUp(0, at_));
    ++step_;
}

engine::Vector3 StrokeGesture::FingerWorld(float along) {
    if (edge_.UseRotate || edge_.Length() <= 0) return edge_.Evaluate(0);
    const float d = std::clamp(along, 0.0f, edge_.Length());
    engine::Vector3 p = edge_.Travel(d);
    // Sideways from the edge's direction here (at the end, from just before it): a finger that
    // waits at the end still moves a little, as a real one does.
    engine::Vector3 dir =
        edge_.Travel(std::min(edge_.Length(), d + 0.01f)) - edge_.Travel(std::max(0.0f, d - 0.01f));
    const float len = dir.magnitude();
    if (len > 1e-6f) {
        std::uniform_real_distribution<float> wobble(-style_.wobble, style_.wobble);
        p = p + engine::Vector3(-dir.y / len, dir.x / len, 0) * wobble(rng_);
    }
    return p;
}

void StrokeGesture::Frame(const ScreenView& view, std::vector<InputEvent>& out) {
    ++frames_;
    auto guide = view.GuideOf(edge_);
    const float passed = guide ? guide->passed : 0;
    const float total = guide ? guide->length : edge_.Length();
    if (!down_) {
        auto p = view.ToScreen(FingerWorld(0));
        if (!p) {
            done_ = true;
            return;
        }
        last_ = *p;
        out.push_back(InputEvent::TouchDown(0, last_));
        down_ = true;
        return;
    }
    // A dot: a short touch on the spot.
    if (!edge_.UseRotate && edge_.Length() <= 1e-4f) {
        if (frames_ > 8) {
            out.push_back(InputEvent::TouchUp(0, last_));
            done_ = true;
        }
        return;
    }
    // Lift when the guide shows the pen at the end (arcs: a share of the arc), or after too long.
    const float remaining = total - passed;
    const float limit = edge_.UseRotate ? style_.arcShort * total : style_.releaseShort;
    if ((guide && passed > 0 && remaining <= limit) || frames_ > 900) {
        out.push_back(InputEvent::TouchUp(0, last_));
        done_ = true;
        return;
    }
    // Ahead of the pen, but never so far that a following pen would lose the finger.
    const float step =
        style_.speed *
        static_cast<float>(engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : 1.0 / 60);
    finger_ = std::min({finger_ + step, passed + 0.3f, edge_.Length()});
    if (auto p = view.ToScreen(FingerWorld(finger_))) last_ = *p;
    out.push_back(InputEvent::TouchMove(0, last_));
}

}  // namespace autoplay
