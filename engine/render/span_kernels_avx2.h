#pragma once
// The widest row kernels of the software renderer (internal to engine/render): AVX2 forms of the
// row-pair filters and the stamp blends, built in their own file and chosen at run time on
// processors that have AVX2, with AVX-512 forms of the colour rows for processors that have that
// too. The filters do whole blocks and return how many columns they did (the caller finishes the
// rest); the blends do the whole run. They give the same bytes as the SSE2 and scalar forms. The
// colour row is read up to 16 texels past a pixel's left texel (64 in ColourRows), and `left` and
// the weights up to 8 entries past the run.
#include <cstddef>
#include <cstdint>

namespace engine::spans::avx2 {

// True when this build has the kernels and the processor runs them (defined with the SSE2 kernels,
// so asking is safe on any processor).
bool Available();
// Turns the kernels on (when available) or off, for tests of the narrower forms; the previous state.
bool Use(bool on);
// The same for the AVX-512 forms (used only with the others on).
bool WideAvailable();
bool UseWide(bool on);

// out[k] = r0[k] and r1[k] weighted fy / 256 towards r1 (bytes, or RGBA pixels).
int FilterCoverageRows(const uint8_t* r0, const uint8_t* r1, int count, uint32_t fy, uint8_t* out);
int FilterColourRows(const uint32_t* r0, const uint32_t* r1, int count, uint32_t fy, uint32_t* out);

// Pixel i filtered from row[left[i]] and row[left[i] + 1] by `weight` (0..255 towards the right
// one; colour rows take `weight7`, the same times 128), then:
//   coverage rows: kp scaled by the coverage, blended over (or added to) dst[i];
//   colour rows:   tinted by k when `tinted`, blended over (or added to) dst[i].
int BlendCoverageAlong(bool additive, uint32_t* dst, int n, const uint8_t* row, const int32_t* left,
                       const uint16_t* weight, uint32_t kp);
int BlendColourAlong(bool additive, bool tinted, uint32_t* dst, int n, const uint32_t* row,
                     const int32_t* left, const uint16_t* weight7, const uint32_t k[4]);

// The rows of an axis-aligned mapping of a colour texture that does not repeat, read along one
// plan of texel columns (rows run right, towards higher texel columns).
struct ColourRowsPlan {
    const uint32_t* texels = nullptr;   // the level, w x h
    const uint32_t* extents = nullptr;  // per texel row: first | end << 16 of its texels that are not zero
    int w = 0, h = 0;
    int first = 0, used = 0;            // the texel columns [first, first + used) the rows read
    int n = 0;                          // pixels a row
    int32_t dU = 0;                     // texels a pixel (16.16), above 0
    const int32_t* left = nullptr;      // per pixel (padded by 8): its left texel, counted from first
    const uint16_t* weight7 = nullptr;  // per pixel (padded by 8): 128 x (0..255 towards the right texel)
    const int32_t* firstAt = nullptr;   // per column 0..used: the first pixel whose left texel is it or
                                        // later (needed only by plans of more than kFullRowsUpTo pixels)
    uint32_t* scratch = nullptr;        // kColourRowsChunk rows of used + 64 texels
};
// Rows filtered ahead of their blends, and the widest plan whose rows are blended in full.
constexpr int kColourRowsChunk = 8;
constexpr int kFullRowsUpTo = 128;
// Row r (of `rows`) blends the pixels dst + r * stride .. + n from texel row V[r] (16.16, offset
// by half a texel) over (or added to) the target, tinted by k when `tinted`; `wide`: with the
// AVX-512 forms.
void ColourRows(bool additive, bool tinted, bool wide, uint32_t* dst, ptrdiff_t stride, const int32_t* V,
                int rows, const ColourRowsPlan& p, const uint32_t k[4]);

}  // namespace engine::spans::avx2
