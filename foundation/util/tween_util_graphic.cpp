// Colour tweens of TweenUtil for UI graphics (through the graphic's own colour setter).
#include "engine/ui/graphic.h"
#include "foundation/util/tween_util_color_job.h"

namespace Orbisk::Util {

ORBISK_COLOR_TWEEN_OPS(engine::Graphic, to->color(), to->SetColor(c))

}  // namespace Orbisk::Util
