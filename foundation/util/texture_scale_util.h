#pragma once
// `TextureScaleUtil`: resizes a texture's pixels in place, point-sampled or bilinear, spread over
// worker threads; the calling thread blocks until every worker is done. Calls must not overlap
// (the buffers are process-wide).
#include <mutex>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace Orbisk::Util {

class TextureScaleUtil {
  public:
    struct ThreadData {
        int Start = 0;  // target rows [Start, End)
        int End = 0;
    };

    // Refuses (error line) a missing texture and zero or negative sizes.
    static void ChangeScale(engine::Texture* texture, int width, int height, bool useBilinear);
    // c1 + (c2 - c1) * value per channel, value not clamped.
    static engine::Color ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value);

    // Number of worker threads the last ChangeScale started (0 when it ran on the caller alone).
    static int LastWorkerCount() { return _lastWorkerCount; }

  private:
    static void PointScale(ThreadData data);
    static void BilinearScale(ThreadData data);
    static void FinishOne();

    static inline std::vector<engine::Color> _textureColors;  // rows from the bottom
    static inline std::vector<engine::Color> _newColors;
    static inline engine::Vector2 _ratio;
    static inline int _orgWidth = 0;
    static inline int _orgHeight = 0;
    static inline int _targetWidth = 0;
    static inline int _finishCount = 0;
    static inline std::mutex _mutex;
    static inline int _lastWorkerCount = 0;
};

}  // namespace Orbisk::Util
