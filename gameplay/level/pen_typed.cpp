/*
 * Finds an object's pen type by testing its components in order for the IPenTyped interface; the
 * first match decides.
 */
#include "gameplay/level/pen_typed.h"

namespace Script {

DrawingPenType PenTypeOf(const engine::Object* object) {
    if (!object) return DrawingPenType::Unknown;
    for (auto& c : object->components())
        if (auto* typed = dynamic_cast<const IPenTyped*>(c.get())) return typed->PenType();
    return DrawingPenType::Unknown;
}

}  // namespace Script
