/*
 * Keeps the list of live renderers and the table of sorting layer names. Constructors add a
 * renderer to the list and the destructor takes it out, while All filters the list down to those
 * that may be drawn. Materials are shared until material() is called, which gives the renderer a
 * private copy.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/render/material.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t g_serial = 0;

std::vector<std::string>& SortingNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
    auto& n = SortingNames();
    n = names;
    // ValueOf measures from "Default", so the table must contain it.
    if (std::find(n.begin(), n.end(), "Default") == n.end()) n.insert(n.begin(), "Default");
}

int SortingLayers::ValueOf(const std::string& name) {
    auto& n = SortingNames();
    auto it = std::find(n.begin(), n.end(), name);
    auto def = std::find(n.begin(), n.end(), "Default");
    if (it == n.end()) return 0;
    // Layers before "Default" get negative values: with Back, Default, Front they are -1, 0 and 1.
    return static_cast<int>(it - n.begin()) - static_cast<int>(def - n.begin());
}

void SortingLayers::Reset() {
    SortingNames() = {"Default"};
}

Renderer::Renderer() : serial_(++g_serial) {
    Registry().push_back(this);
}

// ownsMaterial_ is not copied and starts false, so the copy's first material() call clones instead
// of editing the original's material.
Renderer::Renderer(const Renderer& o)
    : Behaviour(o),
      sortingLayerName(o.sortingLayerName),
      sortingOrder(o.sortingOrder),
      sharedMaterial_(o.sharedMaterial_),
      serial_(++g_serial) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    // remove keeps the others in creation order, which All passes on.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> out;
    for (Renderer* r : Registry())
        if (r->gameObject() && !r->IsBeingDestroyed() && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

namespace {
const RegisteredReset kReset{"engine::SortingLayers", &SortingLayers::Reset};
}  // namespace

}  // namespace engine
