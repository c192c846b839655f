#pragma once
// The path guide templates: "Guide/PathDot" and "Guide/PathArrow" (one guide dot of each
// style) and "Guide/PathDrawer" (a whole guide: a world-space canvas with its markers, both dot
// templates and the line). The game scene makes two copies of the guide.
namespace content {

// Registers the guide templates with engine::Resources.
void RegisterGuideContent();

}  // namespace content
