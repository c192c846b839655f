/*
 * Resamples a texture on the CPU through static buffers shared by the calling thread and its
 * workers. ChangeScale checks its input, copies the source pixels, fixes the ratios and sizes, and
 * only then hands out bands of target rows to PointScale or BilinearScale. The scalers only read
 * the shared source and each writes its own rows, so the pixel loops take no lock. A counter under
 * the mutex tells the caller when the bands are done, after which the result is written back to
 * the texture and the buffers are emptied.
 */
#include "foundation/util/texture_scale_util.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace Orbisk::Util {
namespace {

// Only wakes the waiter; the state it waits for is _finishCount, guarded by _mutex.
std::condition_variable& FinishedSignal() {
    static std::condition_variable cv;
    return cv;
}

// The engine keeps rows top first; the scaler works on rows from the bottom.
std::vector<engine::Color> FlipRows(const std::vector<engine::Color>& src, int width, int height) {
    std::vector<engine::Color> out(src.size());
    // Row y lands at height - 1 - y: with height 3, row 0 goes to 2 and row 1 stays. Flipping
    // twice restores the order, so one function serves both directions.
    for (int y = 0; y < height; ++y)
        std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    out.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    return out;
}

}  // namespace

engine::Color TextureScaleUtil::ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
}

void TextureScaleUtil::FinishOne() {
    {
        // The count changes under the mutex so that the waiter cannot miss it between testing the
        // count and going to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        --_finishCount;
    }
    FinishedSignal().notify_all();
}

void TextureScaleUtil::PointScale(ThreadData data) {
    for (int y = data.Start; y < data.End; ++y) {
        // The cast truncates to the source row: going from 4 rows to 8 the ratio is 0.5, so target
        // row 5 gives 2.5 and reads source row 2.
        const int row = static_cast<int>(_ratio.y * static_cast<float>(y)) * _orgWidth;
        const int yw = y * _targetWidth;
        for (int x = 0; x < _targetWidth; ++x)
            _newColors[static_cast<size_t>(yw + x)] =
                _textureColors[static_cast<size_t>(row + static_cast<int>(_ratio.x * static_cast<float>(x)))];
    }
}

void TextureScaleUtil::BilinearScale(ThreadData data) {
    for (int y = data.Start; y < data.End; ++y) {
        // With 4 source rows and 8 target rows the ratio is 3/8, so y = 7 gives 2.625: rows 2 and
        // 3 are blended with ty = 0.625.
        const int fy = static_cast<int>(std::floor(static_cast<float>(y) * _ratio.y));
        // A one-pixel-high (or wide) source has no second row (column): reuse the last one.
        const int fy2 = std::min(fy + 1, _orgHeight - 1);
        const int row1 = fy * _orgWidth;
        const int row2 = fy2 * _orgWidth;
        const int yw = y * _targetWidth;
        const float ty = static_cast<float>(y) * _ratio.y - static_cast<float>(fy);
        for (int x = 0; x < _targetWidth; ++x) {
            const int fx = static_cast<int>(std::floor(static_cast<float>(x) * _ratio.x));
            const int fx2 = std::min(fx + 1, _orgWidth - 1);
            const float tx = static_cast<float>(x) * _ratio.x - static_cast<float>(fx);
            auto at = [](int i) { return _textureColors[static_cast<size_t>(i)]; };
            // Blends along x in both rows first, then along y between the two results.
            _newColors[static_cast<size_t>(yw + x)] =
                ColorLerpUnclamped(ColorLerpUnclamped(at(row1 + fx), at(row1 + fx2), tx),
                                   ColorLerpUnclamped(at(row2 + fx), at(row2 + fx2), tx), ty);
        }
    }
}

void TextureScaleUtil::ChangeScale(engine::Texture* texture, int width, int height, bool useBilinear) {
    // Both checks run before any shared state changes, so a refused call leaves the texture and
    // the last worker count as they were.
    if (!texture || texture->width() < 1 || texture->height() < 1) {
        engine::Log::Error("[TextureScaleUtil.ChangeScale] 텍스쳐가 정상적이지 않습니다.");
        return;
    }
    if (width <= 0 || height <= 0) {
        engine::Log::Error(std::string("[TextureScaleUtil.ChangeScale] ") +
                           (width <= 0 ? "width" : "height") + " 가 정상적이지 않습니다.");
        return;
    }

    const int srcW = texture->width(), srcH = texture->height();
    _textureColors = FlipRows(texture->GetPixels(), srcW, srcH);
    // Sized before any worker starts, so the workers write to separate elements of a vector that
    // no longer reallocates.
    _newColors.assign(static_cast<size_t>(width) * static_cast<size_t>(height), engine::Color());
    if (useBilinear)
        _ratio = {static_cast<float>(srcW - 1) / static_cast<float>(width),
                  static_cast<float>(srcH - 1) / static_cast<float>(height)};
    else
        _ratio = {static_cast<float>(srcW) / static_cast<float>(width),
                  static_cast<float>(srcH) / static_cast<float>(height)};
    _orgWidth = srcW;
    _orgHeight = srcH;
    _targetWidth = width;

    auto work = useBilinear ? &TextureScaleUtil::BilinearScale : &TextureScaleUtil::PointScale;
    // hardware_concurrency may return 0, hence the floor of 1. The cap at height gives every band
    // at least one row.
    const int n = std::min(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), height);
    _lastWorkerCount = 0;
    if (n < 2) {
        work({0, height});
    } else {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Counts the caller's band too, and must be set before the first thread starts, or an
            // early FinishOne would be overwritten.
            _finishCount = n;
        }
        const int slice = height / n;
        std::vector<std::thread> workers;
        for (int i = 0; i < n - 1; ++i)
            workers.emplace_back([work, slice, i] {
                work({slice * i, slice * (i + 1)});
                FinishOne();
            });
        _lastWorkerCount = n - 1;
        // The caller takes the last band together with the remainder: height 10 with n = 4 gives
        // slices of 2, so the workers do rows 0 to 5 and the caller 6 to 9.
        work({slice * (n - 1), height});
        FinishOne();
        engine::Log::Info("Scaleing Process Begin.");
        {
            std::unique_lock<std::mutex> lock(_mutex);
            FinishedSignal().wait(lock, [] { return _finishCount == 0; });
        }
        // A std::thread destroyed while still joinable ends the program, so each one is joined
        // even though its work is done.
        for (auto& t : workers) t.join();
        engine::Log::Info("Scaleing Process End.");
    }

    // The size has to change first, because the new pixel array matches the target dimensions.
    texture->Resize(width, height);
    texture->SetPixels(FlipRows(_newColors, width, height));
    texture->Apply();
    _textureColors.clear();
    _textureColors.shrink_to_fit();
    _newColors.clear();
    _newColors.shrink_to_fit();
}

}  // namespace Orbisk::Util
