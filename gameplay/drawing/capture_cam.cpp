/*
 * Renders copies of a level's map and drawing space with a separate camera and reads the result
 * back into a plain texture. Initialize hides the contents, and CoroutineCapture shows them,
 * waits, renders, calls back and then hides them again. The originals are read only before the
 * first yield; from then on the routine works on its own copies.
 */
#include "gameplay/drawing/capture_cam.h"

#include "engine/render/render_texture.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/level/map.h"

namespace Script {

void CaptureCam::RemapReferences(const engine::CloneMap& map) {
    map.Remap(contents);
    map.Remap(cam);
    map.Remap(canvas);
    map.Remap(grid);
}

void CaptureCam::Initialize() {
    if (contents) contents->SetActive(false);
}

engine::Routine CaptureCam::CoroutineCapture(
    bool useGrid, DrawingSpace* targetSpace, Map* targetMap,
    std::function<void(std::shared_ptr<engine::Texture>)> onCaptured) {
    if (!targetSpace || !targetMap || !onCaptured || !contents || !cam || !canvas) co_return;
    engine::Ref<engine::Object> mapCopy = engine::Object::Instantiate(targetMap->gameObject(), canvas.get());
    engine::Ref<engine::Object> spaceCopy =
        engine::Object::Instantiate(targetSpace->gameObject(), canvas.get());
    if (grid) grid->SetActive(useGrid);
    contents->SetActive(true);

    auto target = std::make_shared<engine::RenderTexture>(CAPTURE_WIDTH, CAPTURE_HEIGHT, 24);
    target->wrapMode = engine::WrapMode::Clamp;
    target->filterMode = engine::FilterMode::Bilinear;
    target->Create();
    // The camera gets a raw pointer, so the shared pointer in this coroutine has to keep the
    // target alive across the yields.
    cam->SetTargetTexture(target.get());

    co_yield nullptr;
    co_yield nullptr;

    std::shared_ptr<engine::Texture> captured;
    // If the camera goes during the wait, nothing is captured and the callback is skipped, but the
    // clean-up below still runs.
    if (cam) {
        cam->SetTargetTexture(target.get());
        cam->Render();
        captured = std::make_shared<engine::Texture>(CAPTURE_WIDTH, CAPTURE_HEIGHT,
                                                     engine::TextureFormat::RGBA32, false);
        captured->wrapMode = engine::WrapMode::Clamp;
        captured->filterMode = engine::FilterMode::Bilinear;
        // ReadPixels reads from the active target, so it must be set first and cleared afterwards.
        engine::RenderTexture::SetActive(target.get());
        engine::RenderTexture::ReadPixels(*captured, {0, 0, CAPTURE_WIDTH, CAPTURE_HEIGHT}, 0, 0);
        captured->Apply();
        engine::RenderTexture::SetActive(nullptr);
        // Detached before the target is released below, so the camera is not left pointing at it.
        cam->SetTargetTexture(nullptr);
    }
    if (captured) onCaptured(captured);

    target->Release();
    if (contents) contents->SetActive(false);
    engine::Object::Destroy(spaceCopy.get());
    engine::Object::Destroy(mapCopy.get());
}

}  // namespace Script
