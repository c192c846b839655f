/*
 * Stores rectangles as a corner and a size and derives edges, centre and hit tests from them on
 * demand. The tests assume width and height are not negative, and nothing here enforces that.
 * Moving x or y shifts the whole rectangle, since the maximum edges are computed and not stored.
 */
#pragma once
// Axis-aligned rectangle: position of the minimum corner plus size.
#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // Takes edges, not a size: (2, 3, 10, 8) becomes x 2, y 3, width 8, height 5. Swapped edges
    // give a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    // Inclusive of the minimum edges, exclusive of the maximum edges.
    constexpr bool Contains(Vector2 p) const {
        // The half-open test lets adjoining rectangles share an edge without both claiming a point
        // on it. An empty rectangle contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean touching is not overlapping: x ranges 0..10 and 10..15 fail
        // because 10 < 10 is false.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect& o) const {
        return Mathf::Approximately(x, o.x) && Mathf::Approximately(y, o.y) &&
               Mathf::Approximately(width, o.width) && Mathf::Approximately(height, o.height);
    }
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
