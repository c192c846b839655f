/*
 * Keeps the screen's size, dpi, safe area and pixels in one static struct that the accessors
 * share. A new resolution reaches the pixel buffer only at the next frameBuffer call.
 */
#include "engine/core/screen.h"
#include "engine/core/reset_registry.h"

namespace engine {

namespace {
struct ScreenData {
    int width = 540, height = 960;
    float dpi = 160;
    bool customSafe = false;
    Rect safe;
    std::vector<uint8_t> pixels;
};
ScreenData& D() {
    static ScreenData d;
    return d;
}
}  // namespace

int Screen::width() {
    return D().width;
}
int Screen::height() {
    return D().height;
}
float Screen::dpi() {
    return D().dpi;
}
// Follows the resolution until SetSafeArea is called, then stays fixed until Reset.
Rect Screen::safeArea() {
    return D().customSafe ? D().safe
                          : Rect(0, 0, static_cast<float>(D().width), static_cast<float>(D().height));
}
void Screen::SetResolution(int w, int h) {
    D().width = w > 0 ? w : 1;
    D().height = h > 0 ? h : 1;
}
void Screen::SetDpi(float dpi) {
    D().dpi = dpi;
}
void Screen::SetSafeArea(Rect area) {
    D().customSafe = true;
    D().safe = area;
}
std::vector<uint8_t>& Screen::frameBuffer() {
    auto& d = D();
    size_t need = static_cast<size_t>(d.width) * d.height * 4;
    // Four bytes per pixel, so 540 x 960 needs 2073600. Only the byte count is compared: a change
    // to 960 x 540 keeps the old contents.
    if (d.pixels.size() != need) d.pixels.assign(need, 0);
    return d.pixels;
}
void Screen::Reset() {
    D() = ScreenData{};
}

namespace {
const RegisteredReset kReset{"engine::Screen", &Screen::Reset};
}  // namespace

}  // namespace engine
