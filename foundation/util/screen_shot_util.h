#pragma once
// `ScreenShotUtil`: renders a camera into a square image and writes it as a PNG file
// (a development utility). Main thread only.
#include <string>

#include "engine/render/camera.h"

namespace Orbisk::Util {

class ScreenShotUtil {
  public:
    enum class EOutputPostProcessing { None = 0, ChangeScale = 1 };

    // Writes folder/fileName(.png) from the camera's view, `outputSize` pixels square; the camera
    // keeps the target it had. Failures are logged.
    static void SaveScene(const std::string& folder, const std::string& fileName, engine::Camera* camera,
                          int outputSize);
};

}  // namespace Orbisk::Util
