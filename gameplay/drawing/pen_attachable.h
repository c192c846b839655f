#pragma once
// `IPenAttachable`: a pen that can wear skins: a body skin replaces its body texture, an accessory
// is an object attached to it.
#include "engine/core/object.h"

namespace Orbisk::Statics {
class Skin;
}

namespace Script {

class IPenAttachable {
  public:
    virtual ~IPenAttachable() = default;
    // The accessory object shown on the pen; nullptr without one.
    virtual engine::Object* CurrentAttachedAcc() const = 0;
    // Equips a body skin or accessory record (nullptr: a damaged record, logged).
    virtual void Attach(const Orbisk::Statics::Skin* skin) = 0;
};

}  // namespace Script
