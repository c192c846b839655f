#pragma once
// The table of 32 named layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are built in; the game names the others at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
  public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed or out of range
    static void SetName(int layer, const std::string& name);
    // Bit mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static void Reset();
};

}  // namespace engine
