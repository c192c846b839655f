#pragma once
// `DrawCommand`: one finished or ongoing stroke: the brush it began with and its segments.
#include <vector>

#include "gameplay/sandbox/brush_config.h"
#include "gameplay/sandbox/segment.h"

namespace SimpleDrawCanvas::Domain {

class DrawCommand {
  public:
    DrawCommand() = default;
    explicit DrawCommand(const BrushConfig& config) : brushConfig(config) {}

    BrushConfig brushConfig = BrushConfig::DefaultConfig();

    const std::vector<Segment>& Segments() const { return _segments; }
    void AddSegment(engine::Vector2 start, engine::Vector2 end) { _segments.push_back({start, end}); }

  private:
    std::vector<Segment> _segments;
};

}  // namespace SimpleDrawCanvas::Domain
