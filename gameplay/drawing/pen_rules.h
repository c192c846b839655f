#pragma once
// `PenRules`: the level check's rules about pens and their renderers. Every pen of a level must
// be a pen with a positive stamp interval, masking pens must carry their picture, the pens of
// one group must suit the renderer that the offered pen chooses, and every arc must be swept by
// a pen that can (a rotatable pen); pre-drawing cannot sweep arcs.
namespace Script {

class PenRules {
  public:
    // Adds the rules to `LevelCheck` (again after a reset).
    static void Register();
};

}  // namespace Script
