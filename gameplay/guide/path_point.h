#pragma once
// `PathPoint`: one guide dot laid on the path and the distance along the path where it sits.
#include "engine/core/ref.h"

namespace Script {

class PathObject;

struct PathPoint {
    float Distance = 0;  // world units along the path
    engine::Ref<PathObject> Path;
};

}  // namespace Script
