#pragma once
// The loader scene (build index 0: the application object and the loading screen) and the
// development ad test screen template.
namespace content {

void RegisterAppScenes();

}  // namespace content
