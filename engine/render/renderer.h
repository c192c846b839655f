#pragma once
// `Renderer`: a world renderer component. Cameras draw every enabled renderer on an active
// object whose layer is in their culling mask, ordered by sorting layer, then sorting order,
// then distance (farther first), then creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class Camera;
class Material;

// The ordered table of sorting layer names; "Default" is built in at value 0.
class SortingLayers {
  public:
    // Names in drawing order (back to front); "Default" is added at the front when missing.
    static void Set(const std::vector<std::string>& names);
    static int ValueOf(const std::string& name);  // 0 for unknown names
    static void Reset();
};

class Renderer : public Behaviour {
  public:
    Renderer();
    Renderer(const Renderer& o);
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The material shared with other renderers (may be null: the default shader).
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: a copy of the shared one made on first use.
    Material* material();

    // Draws into Graphics::Target() through `camera` (its WorldToTargetPixel mapping).
    virtual void Draw(const Camera& camera) = 0;

    // Every enabled renderer on an active object, in creation order (cameras use it).
    static std::vector<Renderer*> All();

  protected:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;

  private:
    uint64_t serial_ = 0;
    friend class Camera;
};

}  // namespace engine
