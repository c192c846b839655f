#pragma once
// The pen content: a template per pen class ("Pens/GlitterPen", ... "Pens/DummyPen"), the stroke
// sound, and the skin resources behind the skin records' paths (thumbnails, body textures,
// accessory templates, frame sprites), all generated in code.
#include <string>
#include <vector>

namespace content {

// Registers the pen templates and skin resources with engine::Resources.
void RegisterPensContent();

// The pen templates that RegisterPensContent registers.
const std::vector<std::string>& PenTemplatePaths();

}  // namespace content
