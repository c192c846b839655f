#pragma once
// `PlayOption3D`: where and how positional an effect plays (position, blend, Doppler, spread,
// roll-off and distances), applied to an effect source before it starts.
#include <cstddef>

#include "engine/math/vector3.h"

namespace engine {
class AudioSource;
}

namespace Orbisk::Core::Audio {

struct PlayOption3D {
    engine::Vector3 WorldPosition{0, 0, 0};
    float SpatialBlend = 0;
    float DopplerLevel = 0;
    int Spread = 0;
    int RolloffMode = 0;  // 0 logarithmic, 1 linear, 2 custom
    float MinDistance = 0;
    float MaxDistance = 0;

    // Every field 0.
    static const PlayOption3D Empty;
    // Origin, flat, Doppler 1, spread 0, logarithmic, distances 1 to 500.
    static PlayOption3D GenerateDefaultOption();

    // Moves the source's object and sets its positional settings; false for a missing source.
    bool ApplyOption(engine::AudioSource* source) const;

    // Positions equal within a squared distance of 1e-10, the other fields exactly.
    bool operator==(const PlayOption3D& o) const;
    bool operator!=(const PlayOption3D& o) const { return !(*this == o); }
    // Raw field comparison.
    bool Equals(const PlayOption3D& o) const;
    size_t Hash() const;
};

}  // namespace Orbisk::Core::Audio
