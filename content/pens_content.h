#pragma once
// The pen content: a template "Pens/<name>" for every pen look "Pen/Looks/<name>.json" (its class,
// stamps, colours, scales and class extras), the accessory templates and the framed sprites
// behind the skin records' paths. The pictures are PNG files made by gen_pictures.
#include <string>
#include <vector>

namespace content {

// Registers the pen templates and skin resources with engine::Resources.
void RegisterPensContent();

// The pen templates that RegisterPensContent registers (one per file in "Pen/Looks").
std::vector<std::string> PenTemplatePaths();

}  // namespace content
