// Colour tweens of TweenUtil for materials and sprite renderers.
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/util/tween_util_color_job.h"

namespace Orbisk::Util {

ORBISK_COLOR_TWEEN_OPS(engine::Material, to->color(), to->SetColor(c))
ORBISK_COLOR_TWEEN_OPS(engine::SpriteRenderer, to->color, to->color = c)

}  // namespace Orbisk::Util
