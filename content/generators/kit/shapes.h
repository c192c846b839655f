#pragma once
// The generators' colour helpers and signed distances (negative inside) of the small shapes they
// draw: rounded rectangles, discs, segments, stars, triangles and rings, with the coverage of a
// distance for anti-aliased edges.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/color.h"

namespace kit {

using engine::Color;

constexpr float kPi = 3.14159265f;

/* COLOURS */

Color Rgb(int r, int g, int b, float a = 1);
// a to b by t, t held in 0..1.
Color Mix(Color a, Color b, float t);
// The colour with its alpha times `a`.
Color Alpha(Color c, float a);
// The same with `a` held in 0..1.
Color Alpha01(Color c, float a);
// The colour with alpha `a`.
Color WithAlpha(Color c, float a);
// `top` over `base`, both straight alpha.
Color Over(Color base, Color top);

/* NOISE AND EASING */

// Repeatable value in 0..1 for a lattice point.
float Hash(int x, int y);
// Smooth value noise in 0..1.
float Noise(float x, float y);
float Smooth(float e0, float e1, float x);

/* DISTANCES (same units as x, y) */

// Coverage of a shape at distance d with an edge `soft` wide.
float Fill(float d, float soft = 1);
// A rounded rectangle of half-size (hx, hy) and corner radius r, centred at the origin or at (cx, cy).
float RoundRect(float x, float y, float hx, float hy, float r);
float RoundRect(float x, float y, float cx, float cy, float hx, float hy, float r);
float Circle(float x, float y, float cx, float cy, float r);
float Ellipse(float x, float y, float cx, float cy, float rx, float ry);
// Distance to the segment a-b; with `r`, to a stroke of half-width r along it.
float Segment(float x, float y, float ax, float ay, float bx, float by);
float Segment(float x, float y, float ax, float ay, float bx, float by, float r);
// A five-pointed star of outer radius r (point up, y down); k sets how deep the notches are.
float Star(float x, float y, float cx, float cy, float r, float k = 0.5f);
// A five-pointed star (point up, y down) of outer and inner radius, as polygons.
float PolyStar(float x, float y, float cx, float cy, float outer, float inner);
// A convex polygon, points in either order, by its largest edge distance.
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& p);
// A triangle of either winding.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);
float Union(float a, float b);
float Subtract(float a, float b);
// A ring `half` wide on each side of the shape's edge.
float Ring(float d, float half);

}  // namespace kit
