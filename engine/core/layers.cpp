/*
 * Maps layer names to bit positions and back through one static table without a lock.
 */
#include "engine/core/layers.h"
#include "engine/core/reset_registry.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold an empty string, so without this check "" would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : "";
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Names()[layer] = name;
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33.
uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

// Clears only the slots that start unnamed, 3 and 6 to 31.
void Layers::Reset() {
    auto& n = Names();
    for (int i = 6; i < 32; ++i) n[i].clear();
    n[3].clear();
}

namespace {
const RegisteredReset kReset{"engine::Layers", &Layers::Reset};
}  // namespace

}  // namespace engine
