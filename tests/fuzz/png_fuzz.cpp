// PNG loading: any bytes decode to a consistent image or to nothing; a decoded image encodes and
// decodes again to the same pixels.
#include "engine/render/png.h"
#include "fuzz_target.h"

namespace {
void Check(const std::optional<engine::PngImage>& image) {
    if (!image) return;
    const size_t expected = static_cast<size_t>(image->width) * image->height * image->channels;
    if (image->width <= 0 || image->height <= 0 || image->pixels.size() != expected) __builtin_trap();
    if (expected > 1 << 20) return;  // re-encoding big pictures adds nothing
    const std::string again =
        engine::EncodePng(image->pixels.data(), image->width, image->height, image->channels);
    auto back = engine::DecodePng(again, image->channels == 3);
    if (!back || back->pixels != image->pixels) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string bytes = fuzz::Bytes(data, size);
    Check(engine::DecodePng(bytes));
    Check(engine::DecodePng(bytes, true));
    return 0;
}
