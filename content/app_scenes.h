#pragma once
// The loader scene (build index 0: the application object and the loading screen), a
// placeholder game scene (build index 1) and the development ad test screen template.
namespace content {

void RegisterAppScenes();

}  // namespace content
