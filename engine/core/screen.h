#pragma once
// The screen: its size in pixels, density and safe area, and the frame buffer that rendering
// fills each frame (RGBA8, row-major, top row first). The window presents that buffer.
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    // In pixels, origin bottom left (as game engines report it); the whole screen by default.
    static Rect safeArea();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);

    // RGBA8 pixels of the last finished frame; width() * height() * 4 bytes.
    static std::vector<uint8_t>& frameBuffer();
    static void Reset();
};

}  // namespace engine
