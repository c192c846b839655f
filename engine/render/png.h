#pragma once
// PNG encoding and decoding of raw pixel buffers through libpng.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 4;             // 3 (RGB24) or 4 (RGBA32)
    std::vector<uint8_t> pixels;  // row-major, top row first
};

// Encodes `pixels` (width * height * channels bytes, top row first). Empty on failure.
std::string EncodePng(const uint8_t* pixels, int width, int height, int channels);
// Decodes any PNG into RGBA32 (or RGB24 when `keepRgb` and the image has no alpha).
// Nothing (and an error line) for bad or truncated data.
std::optional<PngImage> DecodePng(const std::string& bytes, bool keepRgb = false);

}  // namespace engine
