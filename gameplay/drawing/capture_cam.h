#pragma once
// `CaptureCam`: turns a finished level into a 407 x 512 image: copies the level's map and
// drawing space onto a private canvas (optionally over the notebook grid) and renders its own
// camera once into a texture that it hands to the caller.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class DrawingSpace;
class Map;

class CaptureCam : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr int CAPTURE_WIDTH = 407;
    static constexpr int CAPTURE_HEIGHT = 512;

    ENGINE_CLONEABLE(CaptureCam)
    void RemapReferences(const engine::CloneMap& map) override;

    /* SCENE */
    engine::Ref<engine::Object> contents;  // what the camera sees; hidden except while capturing
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::RectTransform> canvas;  // the copies go under it
    engine::Ref<engine::Object> grid;

    // Two frames plus one render; `onCaptured` gets the new texture (the caller owns it). Ends at
    // once without calling back when an argument or a scene reference is missing.
    engine::Routine CoroutineCapture(bool useGrid, DrawingSpace* targetSpace, Map* targetMap,
                                     std::function<void(std::shared_ptr<engine::Texture>)> onCaptured);
    // Hides `contents`.
    void Initialize();
};

}  // namespace Script
