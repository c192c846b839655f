#pragma once
// `IPenRotatable`: a pen that sweeps arc edges around their start point; its reach is the arc's radius.
namespace Script {

class IPenRotatable {
  public:
    virtual ~IPenRotatable() = default;
    // The reach from the arc's centre, in pixels.
    virtual float DistanceFromStartPoint() const = 0;
};

}  // namespace Script
