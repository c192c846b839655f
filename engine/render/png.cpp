/*
 * Encodes and decodes PNG images in memory through libpng, with strings as the source and sink of
 * bytes. When libpng meets an error it calls ErrorFn, which stores the message and jumps back to
 * the setjmp in EncodePng or DecodePng; there the libpng structs are destroyed and an empty result
 * is returned. Decoding checks the signature, then the size claimed by the header, and only then
 * requests the conversions to 8-bit RGB or RGBA and reads the rows.
 */
#include "engine/render/png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {
struct ReadCursor {
    const std::string* bytes;
    size_t pos;
};

void ReadFn(png_structp png, png_bytep out, png_size_t n) {
    auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when n bytes remain.
    if (c->pos + n > c->bytes->size()) png_error(png, "truncated data");
    std::memcpy(out, c->bytes->data() + c->pos, n);
    c->pos += n;
}

void WriteFn(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), n);
}

// There is nothing to flush, as WriteFn appends straight to the string.
void FlushFn(png_structp) {}

// libpng requires that an error handler never return, hence the jump. The message is copied into
// the caller's string first.
void ErrorFn(png_structp png, png_const_charp msg) {
    auto* err = static_cast<std::string*>(png_get_error_ptr(png));
    if (err) *err = msg;
    longjmp(png_jmpbuf(png), 1);
}

void WarnFn(png_structp, png_const_charp) {}

constexpr uint64_t kMaxDeflateRatio = 1032;
}  // namespace

std::string EncodePng(const uint8_t* pixels, int width, int height, int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
    std::string out;
    std::string err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, ErrorFn, WarnFn);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // setjmp yields 0 on the first pass and 1 when ErrorFn jumps here, so a failed info struct and
    // any later libpng error share one cleanup path.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error("PNG encode failed: " + err);
        return {};
    }
    png_set_write_fn(png, &out, WriteFn, FlushFn);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // Rows are tightly packed: a width of 3 with 4 channels gives 12 bytes per row.
    size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + stride * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<PngImage> DecodePng(const std::string& bytes, bool keepRgb) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        Log::Error("PNG decode failed: not a PNG image");
        return std::nullopt;
    }
    std::string err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, ErrorFn, WarnFn);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    // The image and the row table are declared before setjmp because a longjmp must not skip the
    // destructors of objects created after it.
    PngImage img;
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Log::Error("PNG decode failed: " + (err.empty() ? std::string("bad data") : err));
        return std::nullopt;
    }
    ReadCursor cursor{&bytes, 0};
    png_set_read_fn(png, &cursor, ReadFn);
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Deflate packs at most kMaxDeflateRatio bytes into one, so the rest of the file bounds the
    // size it can truly hold; a header claiming more is refused before anything is allocated.
    const uint64_t rawBytes = static_cast<uint64_t>(png_get_rowbytes(png, info)) * h;
    // With 1,000 bytes left the limit is 1,032,000, so a header for 1000x1000 RGBA at 8 bits,
    // which needs 4,000,000, is refused.
    const uint64_t canHold = static_cast<uint64_t>(bytes.size() - cursor.pos) * kMaxDeflateRatio;
    if (rawBytes > canHold) {
        png_destroy_read_struct(&png, &info, nullptr);
        Log::Error("PNG decode failed: the header claims " + std::to_string(w) + "x" + std::to_string(h) +
                   ", more than " + std::to_string(bytes.size()) + " bytes can hold");
        return std::nullopt;
    }
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    // Grey samples narrower than a byte are scaled to the full range, so a 1-bit sample of 1
    // becomes 255.
    if ((colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A tRNS chunk adds transparency to colour types without an alpha channel, such as palette
    // images, so these give four channels even with keepRgb.
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    int channels = 4;
    if (!hasAlpha) {
        if (keepRgb)
            channels = 3;
        else
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Must follow the conversion requests above, so that libpng writes rows of w * channels bytes,
    // the layout the buffer is sized for.
    png_read_update_info(png, info);
    img.width = static_cast<int>(w);
    img.height = static_cast<int>(h);
    img.channels = channels;
    img.pixels.resize(static_cast<size_t>(w) * h * channels);
    rows.resize(h);
    // The row pointers aim into one contiguous buffer, so img.pixels must not be resized after
    // this.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = img.pixels.data() + static_cast<size_t>(y) * w * channels;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails as a whole.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return img;
}

}  // namespace engine
