#pragma once
// `SelectIconUtil`: editor object icons; without effect in the built program. Also the no-op
// `Common::Assert` and the inspector marks that only store their arguments.
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace Orbisk::Util {

class SelectIconUtil {
  public:
    enum class LabelIcon { Gray = 0, Blue, Teal, Green, Yellow, Orange, Red, Purple };
    enum class Icon {
        CircleGray = 0,
        CircleBlue,
        CircleTeal,
        CircleGreen,
        CircleYellow,
        CircleOrange,
        CircleRed,
        CirclePurple,
        DiamondGray,
        DiamondBlue,
        DiamondTeal,
        DiamondGreen,
        DiamondYellow,
        DiamondOrange,
        DiamondRed,
        DiamondPurple
    };

    // The editor icon name ("sv_label_{0}"); nothing else happens.
    static std::string SetIcon(engine::Object* object, LabelIcon icon) {
        (void)object;
        return "sv_label_" + std::to_string(static_cast<int>(icon));
    }
    // The editor icon name ("sv_icon_dot{0}_pix16_gizmo"); nothing else happens.
    static std::string SetIcon(engine::Object* object, Icon icon) {
        (void)object;
        return "sv_icon_dot" + std::to_string(static_cast<int>(icon)) + "_pix16_gizmo";
    }
    static void SetIcon(engine::Object*, const std::string&) {}
    static void RemoveIcon(engine::Object*) {}
    static void SetIconForObject(engine::Object*, engine::Texture*) {}
};

struct ReadOnlyAttribute {
    explicit ReadOnlyAttribute(bool runtimeOnly = false) : RuntimeOnly(runtimeOnly) {}
    bool RuntimeOnly;
};
struct MinVectorAttribute {
    float minX, minY, minZ, minW;
};
struct MinVectorIntAttribute {
    int minX, minY, minZ, minW;
};
struct RangeVectorAttribute {
    float minX, maxX, minY, maxY, minZ, maxZ, minW, maxW;
};
struct RangeVectorIntAttribute {
    int minX, maxX, minY, maxY, minZ, maxZ;
};

}  // namespace Orbisk::Util

namespace Common {

class Assert {
  public:
    // Does nothing in the built program.
    static void Check(bool _isValid, const std::string& _message) { (void)_isValid, (void)_message; }
};

}  // namespace Common
