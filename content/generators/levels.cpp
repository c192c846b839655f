// gen_levels: lays out the level pictures from short shape descriptions and writes the maps,
// the level and chapter settings and the chapter lists of the game settings.
//
//   gen_levels OUT_DIR [--sheet FILE.png]
//     OUT_DIR/Maps/<Name>.json                  curves, edges and the pre-drawn count
//     OUT_DIR/Settings/Levels/Level_<key>.json  map, notebook, pens, flags, key
//     OUT_DIR/Settings/Chapters/Chapter_<n>.json
//     OUT_DIR/Settings/GameSettings.json        its chapter lists and bonus chapter (the other
//                                               members are kept as they are)
//     --sheet writes a contact sheet of every picture (pre-drawn edges grey, player edges in
//     drawing order from blue to red, arcs at the rake's reach, dots as discs) to look at.
//
// A picture is drawn in world units inside a box of about 4.6 x 5.4 around the origin, y up.
// Shapes: straight runs (one edge per segment, or per run), smooth curves through points (a
// Catmull-Rom curve, cut into edges at chosen points), closed smooth loops, arcs and full circles
// (swept by the rake pen round a centre) and dots.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "kit/generator_run.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;
// The rake pen's reach (48 pixels at the guide's 0.00775 world units a pixel): the radius of
// every arc and circle at a brush scale of 1.
constexpr float kArcRadius = 0.372f;

struct P {
    float x, y;
};
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, float k) {
    return {a.x * k, a.y * k};
}
float Dist(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/* MAPS */

struct Curve {
    // True joins the points with straight segments, false with a Catmull-Rom curve. Dots and arcs
    // use a linear curve that holds a single point.
    bool linear;
    std::vector<P> points;
};

// One stroke along a curve. `curve` counts from 0, unlike the point numbers. Equal `from` and `to`
// mean a dot, or, with `rotate` set, an arc round that point, and code that measures or draws
// edges has to tell these cases apart.
struct Edge {
    int curve, from, to;  // 1-based point numbers
    bool rotate = false;
    // Clock angles in degrees, 0 up and 90 right; they have a meaning only while `rotate` is set.
    int startAngle = 0, endAngle = 0;
};

// Collects one picture. A shape call appends a curve and then the edges that run along it, so the
// order of the calls in a picture is the order of its edges. That order decides which edges are
// pre-drawn and at which edge a level's pen changes.
class MapBuilder {
  public:
    explicit MapBuilder(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The edges added so far are pre-drawn; the next ones are the player's.
    MapBuilder& Play() {
        // Stores a count, not a list, so the pre-drawn edges are always the first ones. A second
        // call would move the border, and without a call the whole picture is left to the player.
        pre_ = static_cast<int>(edges_.size());
        return *this;
    }
    // Straight segments through the points, one edge each.
    MapBuilder& Lines(std::vector<P> pts) {
        const int c = AddCurve(true, pts);
        // Five points give the four edges 1-2, 2-3, 3-4 and 4-5. The shape is not closed by
        // itself: a closed outline has to repeat its first point at the end.
        for (int i = 1; i < static_cast<int>(pts.size()); ++i) edges_.push_back({c, i, i + 1});
        return *this;
    }
    // Straight segments through the points, one edge from each cut to the next (point indices).
    MapBuilder& Run(std::vector<P> pts, std::vector<int> cuts) {
        const int c = AddCurve(true, pts);
        // Cuts count from 0 and edges from 1, hence the + 1: cuts {0, 5, 11} become the edges 1-6
        // and 6-12. With fewer than two cuts the curve is stored but no edge runs along it.
        for (size_t i = 1; i < cuts.size(); ++i) edges_.push_back({c, cuts[i - 1] + 1, cuts[i] + 1});
        return *this;
    }
    // A smooth curve through the points, one edge from each cut to the next (default: the
    // whole curve).
    MapBuilder& Smooth(std::vector<P> pts, std::vector<int> cuts = {}) {
        // The two cuts are the first and the last point, so the whole curve becomes a single edge.
        if (cuts.empty()) cuts = {0, static_cast<int>(pts.size()) - 1};
        const int c = AddCurve(false, pts);
        for (size_t i = 1; i < cuts.size(); ++i) edges_.push_back({c, cuts[i - 1] + 1, cuts[i] + 1});
        return *this;
    }
    // A closed smooth loop through the points, cut at the given point indices (the last cut may
    // be pts.size(), the first point again). A point before and after the loop makes its seam as
    // smooth as the rest.
    MapBuilder& Loop(std::vector<P> pts, std::vector<int> cuts) {
        // At least one point is required, since the last one is read straight away.
        const int n = static_cast<int>(pts.size());
        std::vector<P> ring = {pts[n - 1]};
        ring.insert(ring.end(), pts.begin(), pts.end());
        ring.push_back(pts[0]);
        // The remainder makes a single point follow itself; without it the index would run past
        // the end.
        ring.push_back(pts[1 % n]);
        const int c = AddCurve(false, ring);
        // The shift is 2: one because edges count from 1 and one for the point put before the
        // loop. With 14 points and cuts {0, 5, 10, 14} the edges are 2-7, 7-12 and 12-16, and
        // point 16 is the first point again.
        for (size_t i = 1; i < cuts.size(); ++i) edges_.push_back({c, cuts[i - 1] + 2, cuts[i] + 2});
        return *this;
    }
    // An ellipse as a loop of `n` points, starting at angle `start` (degrees, 0 = right,
    // counter-clockwise), cut into `parts` edges.
    MapBuilder& Ellipse(P c, float rx, float ry, int parts, float start = 90, int n = 16,
                        bool clockwise = true) {
        std::vector<P> pts;
        for (int i = 0; i < n; ++i) {
            // With the defaults the points step 22.5 degrees clockwise from the top, so point 4 is
            // at the right and point 8 at the bottom.
            const float a = (start + (clockwise ? -1 : 1) * 360.0f * i / n) * kPi / 180;
            pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
        }
        std::vector<int> cuts;
        // The last cut is always n, which closes the loop. Whole-number division spreads a
        // remainder: 16 points in 3 parts give the cuts 0, 5, 10 and 16. `parts` must be at least
        // 1 and no larger than n, or two cuts coincide and the edge between them turns into a dot.
        for (int k = 0; k <= parts; ++k) cuts.push_back(n * k / parts);
        return Loop(pts, cuts);
    }
    // An arc swept clockwise round `centre` from one clock angle to another (0 up, 90 right);
    // equal angles sweep a full circle.
    MapBuilder& Arc(P centre, int startAngle, int endAngle) {
        // The centre is the curve's single point. The radius is not stored in the map, so a
        // picture has to leave room for the fixed reach of the pen.
        const int c = AddCurve(true, {centre});
        edges_.push_back({c, 1, 1, true, startAngle, endAngle});
        return *this;
    }
    // Equal angles stand for a full turn, not for an empty sweep.
    MapBuilder& Circle(P centre) { return Arc(centre, 0, 0); }
    MapBuilder& Dot(P at) {
        const int c = AddCurve(true, {at});
        // Starts and ends at the same point without the rotate flag, which is what marks it as a
        // dot.
        edges_.push_back({c, 1, 1});
        return *this;
    }

    int PlayerEdges() const { return static_cast<int>(edges_.size()) - pre_; }
    int PreDrawn() const { return pre_; }
    const std::vector<Curve>& curves() const { return curves_; }
    const std::vector<Edge>& edges() const { return edges_; }

    // Curve indices are written counting from 0 and point numbers counting from 1, just as they
    // are held in memory. Curves keep their order, because edges refer to them by position.
    json ToJson() const {
        json curves = json::array(), edges = json::array();
        // Rounds coordinates to thousandths, so 0.41749 becomes 0.417; this removes the noise of
        // sines and cosines.
        auto round = [](float v) { return std::round(v * 1000) / 1000; };
        for (const Curve& c : curves_) {
            json pts = json::array();
            for (P p : c.points) pts.push_back({round(p.x), round(p.y)});
            curves.push_back({{"type", c.linear ? "Linear" : "CatmullRom"}, {"points", pts}});
        }
        for (const Edge& e : edges_) {
            json j = {{"curve", e.curve}, {"from", e.from}, {"to", e.to}};
            // The three rotation members are written for arcs alone, so a dot is an edge with
            // equal ends and no such members.
            if (e.rotate) {
                j["rotate"] = true;
                j["startAngle"] = e.startAngle;
                j["endAngle"] = e.endAngle;
            }
            edges.push_back(j);
        }
        // The result settings are the same for every picture; just the first three members differ
        // between maps.
        return {{"preDrawingCount", pre_},  {"curves", curves},
                {"edges", edges},           {"resultAnimInterval", 0.15},
                {"resultFinishWait", 0.75}, {"resultSound", "Sound/velotrace_picture"}};
    }

  private:
    // Returns the new curve's index counting from 0, which callers put into their edges right
    // away. Curves are never removed or reordered, so an index stays valid.
    int AddCurve(bool linear, std::vector<P> pts) {
        curves_.push_back({linear, std::move(pts)});
        return static_cast<int>(curves_.size()) - 1;
    }
    std::string name_;
    int pre_ = 0;
    std::vector<Curve> curves_;
    std::vector<Edge> edges_;
};

/* GEOMETRY FOR THE SHEET AND THE CHECKS (the game's own curve: uniform Catmull-Rom, end
   segments mirrored) */

std::vector<P> Sample(const Curve& c, int from, int to) {
    // Takes point indices counting from 0, so callers subtract 1 from an edge's numbers. Linear
    // stretches give their own points; smooth ones give 24 samples a segment plus the end point,
    // 49 for two segments.
    std::vector<P> out;
    const auto& p = c.points;
    const int n = static_cast<int>(p.size());
    // Works from the lower index to the higher and turns the result round at the end if the edge
    // runs backwards, so the first sample is where the stroke starts.
    const int a = std::min(from, to), b = std::max(from, to);
    for (int i = a; i < b; ++i) {
        if (c.linear) {
            out.push_back(p[i]);
            continue;
        }
        const P p1 = p[i], p2 = p[i + 1];
        // At an end of the curve the missing neighbour is mirrored: for points 1 and 3 on a line
        // it is -1. Inside the curve the real neighbours are used even beyond the edge's cuts, so
        // cutting a curve does not change its shape.
        const P p0 = i >= 1 ? p[i - 1] : p1 * 2.0f - p2;
        const P p3 = i + 2 < n ? p[i + 2] : p2 * 2.0f - p1;
        // Stops at t = 23/24, since t = 1 is the start of the next segment or the end point added
        // after the loop; going further would put that point in twice.
        for (int s = 0; s < 24; ++s) {
            const float t = s / 24.0f, t2 = t * t, t3 = t2 * t;
            // At t = 0 this gives p1 and at t = 1 it gives p2, so the curve passes through its
            // points. The outer two only bend it.
            out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(p[b]);
    if (from > to) std::reverse(out.begin(), out.end());
    return out;
}

// Sums the straight pieces between samples, so a bend comes out slightly short. A single point or
// none gives 0.
float Length(const std::vector<P>& pts) {
    float l = 0;
    for (size_t i = 1; i < pts.size(); ++i) l += Dist(pts[i - 1], pts[i]);
    return l;
}

/* THE PICTURES */

using Draw = std::function<void(MapBuilder&)>;

// Points of a regular star or polygon round a centre, starting at the top, clockwise.
std::vector<P> Ring(P c, float r, int n, float startDeg = 90, float inner = 0) {
    std::vector<P> out;
    // With an inner radius the points alternate between tips and notches, which takes two per tip.
    const int count = inner > 0 ? 2 * n : n;
    // Running up to and including `count` repeats the first point and so closes the shape. Five
    // tips with an inner radius give 11 points, 36 degrees apart.
    for (int i = 0; i <= count; ++i) {
        const float a = (startDeg - 360.0f * i / count) * kPi / 180;
        // Even indices lie on the outer radius and odd ones on the inner, so the tips of a star
        // are its even points.
        const float rr = inner > 0 && i % 2 ? inner : r;
        out.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    return out;
}

// Built on the first call and then shared. A name is both the map's file name and what a level
// uses to find it, so renaming a picture means changing its level too. The list's order sets the
// order on the sheet, not the order of play.
const std::vector<std::pair<std::string, Draw>>& Pictures() {
    static const std::vector<std::pair<std::string, Draw>> pictures = {
        /* CHAPTER 1: HOME */
        {"House",
         [](MapBuilder& m) {
             // Ends on its first point to close the walls: four edges, all pre-drawn because Play
             // follows.
             m.Lines({{-1.6f, -2.2f}, {1.6f, -2.2f}, {1.6f, 0.3f}, {-1.6f, 0.3f}, {-1.6f, -2.2f}});
             m.Play();
             m.Lines({{-2.0f, 0.3f}, {0, 2.2f}, {2.0f, 0.3f}});
             m.Lines({{-0.45f, -2.2f}, {-0.45f, -0.8f}, {0.45f, -0.8f}, {0.45f, -2.2f}});
         }},
        {"Cup",
         [](MapBuilder& m) {
             m.Lines({{-2.1f, -1.9f}, {2.1f, -1.9f}});
             m.Play();
             // Starting at 180 degrees puts the two cuts at the left and right ends of the rim, so
             // the far half and the near half are separate strokes. The sides of the cup meet the
             // rim at these ends.
             m.Ellipse({0, 1.0f}, 1.3f, 0.32f, 2, 180);
             m.Lines({{-1.3f, 1.0f}, {-0.95f, -1.45f}});
             m.Smooth({{-0.95f, -1.45f}, {0, -1.62f}, {0.95f, -1.45f}});
             m.Lines({{0.95f, -1.45f}, {1.3f, 1.0f}});
             m.Smooth({{1.22f, 0.55f}, {2.0f, 0.45f}, {2.05f, -0.4f}, {1.1f, -0.75f}});
             m.Smooth({{-0.3f, 1.6f}, {-0.1f, 2.0f}, {-0.4f, 2.35f}, {-0.2f, 2.7f}});
         }},
        {"Tree",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.3f}, {2.2f, -2.3f}});
             m.Play();
             m.Lines({{-0.35f, -2.3f}, {-0.35f, -0.5f}});
             m.Lines({{0.35f, -2.3f}, {0.35f, -0.5f}});
             std::vector<P> crown;
             // Fourteen points run counter-clockwise from the bottom, with the radius switching
             // between 1.55 and 1.85 for a bumpy crown. The number of points must be even, or two
             // equal radii would meet at the seam.
             for (int i = 0; i < 14; ++i) {
                 const float a = (270 + 360.0f * i / 14) * kPi / 180;
                 const float r = i % 2 ? 1.85f : 1.55f;
                 crown.push_back({r * std::cos(a), 0.9f + 0.85f * r * std::sin(a)});
             }
             // The three strokes span 5, 5 and 4 points. They are edges 3 to 5 counting from 0, so
             // the first dot is edge 6, where level 104 changes its pen.
             m.Loop(crown, {0, 5, 10, 14});
             m.Dot({-0.7f, 0.6f});
             m.Dot({0.6f, 1.3f});
             m.Dot({0.2f, 0.1f});
         }},
        {"Fish",
         [](MapBuilder& m) {
             m.Smooth({{-1.9f, 0}, {-1.0f, 1.0f}, {0.3f, 1.1f}, {1.2f, 0.25f}});
             m.Play();
             m.Smooth({{-1.9f, 0}, {-1.0f, -1.0f}, {0.3f, -1.1f}, {1.2f, -0.25f}});
             // The tail begins and ends where the two body curves stop, at (1.2, 0.25) and (1.2,
             // -0.25), and so closes the outline.
             m.Lines({{1.2f, 0.25f}, {2.2f, 1.0f}, {2.2f, -1.0f}, {1.2f, -0.25f}});
             m.Smooth({{-0.7f, 0.7f}, {-0.45f, 0}, {-0.7f, -0.7f}});
             m.Dot({-1.25f, 0.3f});
             m.Dot({-2.0f, 1.3f});
             m.Dot({-1.7f, 2.0f});
         }},
        {"Sailboat",
         [](MapBuilder& m) {
             m.Lines({{-2.1f, -0.9f}, {2.1f, -0.9f}, {1.4f, -1.9f}, {-1.4f, -1.9f}, {-2.1f, -0.9f}});
             m.Play();
             m.Lines({{0.1f, -0.9f}, {0.1f, 2.5f}});
             m.Lines({{0.1f, 2.3f}, {1.6f, -0.5f}, {0.1f, -0.5f}});
             m.Lines({{-0.15f, 2.0f}, {-1.5f, -0.5f}, {-0.15f, -0.5f}});
             // Nine points 0.55 apart alternate between two heights. The wave is one curve cut in
             // the middle, so its two strokes join smoothly.
             m.Smooth({{-2.2f, -2.3f},
                       {-1.65f, -2.05f},
                       {-1.1f, -2.3f},
                       {-0.55f, -2.05f},
                       {0, -2.3f},
                       {0.55f, -2.05f},
                       {1.1f, -2.3f},
                       {1.65f, -2.05f},
                       {2.2f, -2.3f}},
                      {0, 4, 8});
         }},
        {"IceCream",
         [](MapBuilder& m) {
             m.Lines({{-1.1f, 0}, {0, -2.5f}, {1.1f, 0}});
             m.Play();
             m.Lines({{-0.7f, -0.9f}, {0.45f, -0.1f}});
             m.Lines({{0.7f, -0.9f}, {-0.45f, -0.1f}});
             // This curve and the next two share their end points. As separate curves they meet in
             // corners, which keeps the scoops apart; one long curve would round the joints off.
             m.Smooth({{-1.1f, 0}, {-1.5f, 0.6f}, {-0.9f, 1.3f}, {-0.2f, 1.2f}});
             m.Smooth({{-0.2f, 1.2f}, {0.1f, 1.9f}, {0.8f, 1.8f}, {1.0f, 1.15f}});
             m.Smooth({{1.0f, 1.15f}, {1.6f, 0.6f}, {1.1f, 0}});
             m.Lines({{-1.1f, 0}, {1.1f, 0}});
             m.Smooth({{0.5f, 1.85f}, {0.7f, 2.25f}, {1.0f, 2.4f}});
             m.Dot({0.5f, 2.0f});
         }},
        {"Balloon",
         [](MapBuilder& m) {
             m.Smooth({{0, -0.4f}, {0.25f, -1.2f}, {-0.2f, -1.9f}, {0.15f, -2.6f}});
             m.Play();
             // The loop begins at the bottom, where the string and the knot are, and the last cut,
             // 10, is the first point again.
             m.Loop({{0, -0.2f},
                     {-0.9f, 0.3f},
                     {-1.45f, 1.2f},
                     {-1.3f, 2.1f},
                     {-0.6f, 2.6f},
                     {0, 2.7f},
                     {0.6f, 2.6f},
                     {1.3f, 2.1f},
                     {1.45f, 1.2f},
                     {0.9f, 0.3f}},
                    {0, 3, 5, 7, 10});
             m.Lines({{0, -0.2f}, {-0.25f, -0.45f}, {0.25f, -0.45f}, {0, -0.2f}});
             m.Smooth({{-0.75f, 1.9f}, {-0.65f, 2.2f}, {-0.35f, 2.35f}});
         }},
        {"Snowman",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.4f}, {2.2f, -2.4f}});
             m.Play();
             m.Ellipse({0, -1.2f}, 1.2f, 1.15f, 2, 90);
             m.Ellipse({0, 0.85f}, 0.85f, 0.85f, 2, 90);
             m.Circle({-0.4f, 1.05f});
             m.Circle({0.4f, 1.05f});
             // Swept clockwise from 120 to 240, the arc passes 180, which is straight down, so it
             // draws a smile. Swapping the angles would draw the other 240 degrees, over the top.
             m.Arc({0, 0.75f}, 120, 240);
             m.Dot({0, -0.7f});
             m.Dot({0, -1.3f});
             m.Lines({{-1.1f, -0.75f}, {-2.0f, 0.2f}});
             m.Lines({{1.1f, -0.75f}, {2.0f, 0.2f}});
         }},
        {"Sun",
         [](MapBuilder& m) {
             m.Ellipse({0, 0}, 1.1f, 1.1f, 2, 90);
             m.Play();
             // Eight rays go clockwise from the top, 45 degrees apart. They start at radius 1.4,
             // which leaves a gap of 0.3 to the disc. The rays are edges 2 to 9, and level 109
             // changes its pen at edge 10, the first eye.
             for (int i = 0; i < 8; ++i) {
                 const float a = (90 - 45.0f * i) * kPi / 180;
                 m.Lines(
                     {{1.4f * std::cos(a), 1.4f * std::sin(a)}, {2.15f * std::cos(a), 2.15f * std::sin(a)}});
             }
             m.Dot({-0.4f, 0.3f});
             m.Dot({0.4f, 0.3f});
             m.Smooth({{-0.55f, -0.3f}, {0, -0.65f}, {0.55f, -0.3f}});
         }},

        /* CHAPTER 2: GARDEN */
        {"Cat",
         [](MapBuilder& m) {
             // Point 0 is the bottom and point 4 the top of the head, so the cuts give a left and
             // a right half.
             m.Loop({{0, -1.2f},
                     {-1.1f, -0.9f},
                     {-1.6f, 0},
                     {-1.3f, 0.9f},
                     {0, 1.25f},
                     {1.3f, 0.9f},
                     {1.6f, 0},
                     {1.1f, -0.9f}},
                    {0, 4, 8});
             m.Play();
             m.Lines({{-1.3f, 0.85f}, {-1.2f, 2.1f}, {-0.45f, 1.2f}});
             m.Lines({{1.3f, 0.85f}, {1.2f, 2.1f}, {0.45f, 1.2f}});
             m.Dot({-0.55f, 0.25f});
             m.Dot({0.55f, 0.25f});
             m.Lines({{-0.22f, -0.1f}, {0.22f, -0.1f}, {0, -0.42f}, {-0.22f, -0.1f}});
             m.Lines({{-0.6f, -0.3f}, {-2.1f, -0.1f}});
             m.Lines({{-0.6f, -0.5f}, {-2.0f, -0.75f}});
             m.Lines({{0.6f, -0.3f}, {2.1f, -0.1f}});
             m.Lines({{0.6f, -0.5f}, {2.0f, -0.75f}});
         }},
        {"Butterfly",
         [](MapBuilder& m) {
             m.Smooth({{0, 1.2f}, {0.12f, 0}, {0, -1.5f}});
             m.Play();
             // The wings on the right repeat these points with x negated, so a change on one side
             // has to be made on the other as well.
             m.Smooth({{-0.1f, 0.6f}, {-1.0f, 2.2f}, {-2.1f, 2.0f}, {-2.0f, 0.7f}, {-0.1f, 0.1f}});
             m.Smooth({{0.1f, 0.6f}, {1.0f, 2.2f}, {2.1f, 2.0f}, {2.0f, 0.7f}, {0.1f, 0.1f}});
             m.Smooth({{-0.1f, -0.1f}, {-1.7f, -0.5f}, {-1.6f, -1.8f}, {-0.4f, -1.5f}, {-0.05f, -0.7f}});
             m.Smooth({{0.1f, -0.1f}, {1.7f, -0.5f}, {1.6f, -1.8f}, {0.4f, -1.5f}, {0.05f, -0.7f}});
             m.Smooth({{-0.05f, 1.2f}, {-0.4f, 1.9f}, {-0.8f, 2.5f}});
             m.Smooth({{0.05f, 1.2f}, {0.4f, 1.9f}, {0.8f, 2.5f}});
             m.Dot({-0.8f, 2.5f});
             m.Dot({0.8f, 2.5f});
             m.Dot({-1.3f, 1.3f});
             m.Dot({1.3f, 1.3f});
         }},
        {"Mushroom",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.3f}, {2.2f, -2.3f}});
             m.Play();
             // The middle cut is the top of the cap. Both strokes belong to one curve, so there is
             // no corner where they meet.
             m.Smooth({{-2.1f, 0}, {-1.6f, 1.3f}, {0, 2.1f}, {1.6f, 1.3f}, {2.1f, 0}}, {0, 2, 4});
             m.Smooth({{-2.1f, 0}, {0, -0.35f}, {2.1f, 0}});
             m.Smooth({{-0.6f, -0.25f}, {-0.75f, -1.3f}, {-0.65f, -2.3f}});
             m.Smooth({{0.6f, -0.25f}, {0.75f, -1.3f}, {0.65f, -2.3f}});
             m.Circle({-1.0f, 0.75f});
             m.Circle({0.05f, 1.35f});
             m.Circle({1.05f, 0.7f});
             m.Dot({0, 0.35f});
         }},
        {"Umbrella",
         [](MapBuilder& m) {
             m.Smooth({{-2.2f, 0.6f}, {-1.6f, 1.9f}, {0, 2.5f}, {1.6f, 1.9f}, {2.2f, 0.6f}}, {0, 2, 4});
             m.Play();
             m.Smooth({{-2.2f, 0.6f}, {-1.65f, 0.95f}, {-1.1f, 0.6f}});
             m.Smooth({{-1.1f, 0.6f}, {-0.55f, 0.95f}, {0, 0.6f}});
             m.Smooth({{0, 0.6f}, {0.55f, 0.95f}, {1.1f, 0.6f}});
             m.Smooth({{1.1f, 0.6f}, {1.65f, 0.95f}, {2.2f, 0.6f}});
             m.Lines({{0, 2.5f}, {0, 0.6f}});
             // Shaft and handle are one curve cut at its second point: the long shaft is one
             // stroke, the hook another, and the bend between them stays smooth.
             m.Smooth({{0, 0.6f}, {0, -1.8f}, {-0.2f, -2.35f}, {-0.6f, -2.4f}, {-0.8f, -2.0f}}, {0, 1, 4});
             m.Dot({-1.7f, -1.0f});
             m.Dot({1.6f, -0.7f});
             m.Dot({1.2f, -1.6f});
         }},
        {"Car",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -0.9f}, {2.2f, -0.9f}});
             m.Play();
             m.Lines({{-2.2f, -0.9f}, {-2.2f, 0.2f}, {-1.2f, 0.3f}});
             m.Smooth({{-1.2f, 0.3f}, {-0.7f, 1.3f}, {0.7f, 1.35f}, {1.3f, 0.3f}});
             m.Lines({{1.3f, 0.3f}, {2.2f, 0.1f}, {2.2f, -0.9f}});
             m.Lines({{-0.8f, 0.35f}, {-0.45f, 1.0f}, {-0.1f, 1.05f}, {-0.1f, 0.35f}, {-0.8f, 0.35f}});
             m.Lines({{0.15f, 0.35f}, {0.15f, 1.05f}, {0.5f, 1.0f}, {0.9f, 0.35f}, {0.15f, 0.35f}});
             m.Circle({-1.2f, -0.9f});
             m.Circle({1.2f, -0.9f});
             m.Dot({2.0f, -0.2f});
         }},
        {"Bird",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -1.6f}, {2.2f, -1.6f}});
             m.Play();
             // The body is left open between (1.3, 0.3) and (1.2, 0.9); the next curve, round the
             // head, joins these two points.
             m.Smooth({{1.2f, 0.9f},
                       {0.3f, 1.5f},
                       {-0.9f, 0.9f},
                       {-1.5f, -0.3f},
                       {-0.4f, -1.0f},
                       {0.8f, -0.6f},
                       {1.3f, 0.3f}},
                      {0, 3, 6});
             m.Smooth({{1.2f, 0.9f}, {1.5f, 1.1f}, {1.3f, 0.3f}});
             m.Lines({{1.5f, 1.0f}, {2.2f, 0.75f}, {1.45f, 0.55f}});
             m.Smooth({{-0.6f, 0.4f}, {0.1f, 0.7f}, {0.5f, 0.1f}, {-0.3f, -0.35f}});
             m.Lines({{-1.5f, -0.3f}, {-2.2f, 0.3f}, {-2.1f, -0.5f}, {-1.4f, -0.6f}});
             m.Dot({1.15f, 0.95f});
             m.Lines({{-0.2f, -0.95f}, {-0.3f, -1.6f}});
             m.Lines({{0.3f, -0.9f}, {0.3f, -1.6f}});
         }},
        {"Apple",
         [](MapBuilder& m) {
             m.Smooth({{0, 1.2f}, {0.15f, 1.8f}, {0.1f, 2.3f}});
             m.Play();
             m.Smooth({{0, 1.0f}, {-0.8f, 1.5f}, {-1.8f, 0.9f}, {-1.9f, -0.6f}, {-1.0f, -1.9f}, {0, -1.6f}},
                      {0, 3, 5});
             m.Smooth({{0, 1.0f}, {0.8f, 1.5f}, {1.8f, 0.9f}, {1.9f, -0.6f}, {1.0f, -1.9f}, {0, -1.6f}},
                      {0, 3, 5});
             // The leaf is two curves between the same two points, which keeps both its ends
             // pointed; a loop would round them.
             m.Smooth({{0.1f, 1.9f}, {0.9f, 2.4f}, {1.5f, 2.0f}});
             m.Smooth({{1.5f, 2.0f}, {0.8f, 1.75f}, {0.1f, 1.9f}});
             m.Smooth({{-1.2f, 0.7f}, {-1.4f, 0.2f}, {-1.35f, -0.3f}});
             m.Dot({-1.2f, 1.0f});
         }},
        {"Snail",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -1.8f}, {2.2f, -1.8f}});
             m.Play();
             std::vector<P> shell;
             for (int i = 0; i <= 28; ++i) {
                 // The spiral turns 660 degrees clockwise from the top, a little under two turns,
                 // while its radius shrinks from 1.5 to 0.225.
                 const float t = i / 28.0f, a = (90 - 660 * t) * kPi / 180, r = 1.5f * (1 - 0.85f * t);
                 shell.push_back({-0.3f + r * std::cos(a), -0.1f + r * std::sin(a)});
             }
             // The 29 points are cut into three strokes, edges 1 to 3 behind the pre-drawn ground.
             // The body begins at edge 4, where level 203 changes its pen.
             m.Smooth(shell, {0, 10, 20, 28});
             m.Smooth({{-1.6f, -1.5f},
                       {0, -1.8f},
                       {1.6f, -1.7f},
                       {2.2f, -1.2f},
                       {1.9f, -0.3f},
                       {1.2f, -0.4f},
                       {1.1f, -1.0f}},
                      {0, 3, 6});
             m.Lines({{1.75f, -0.3f}, {1.6f, 0.9f}});
             m.Lines({{2.05f, -0.5f}, {2.2f, 0.7f}});
             m.Dot({1.6f, 0.9f});
             m.Dot({2.2f, 0.7f});
         }},
        {"Rocket",
         [](MapBuilder& m) {
             m.Smooth({{-0.8f, -1.2f}, {-0.95f, 0.4f}, {-0.55f, 1.8f}, {0, 2.6f}});
             m.Smooth({{0.8f, -1.2f}, {0.95f, 0.4f}, {0.55f, 1.8f}, {0, 2.6f}});
             m.Play();
             m.Lines({{-0.8f, -1.2f}, {0.8f, -1.2f}});
             m.Ellipse({0, 0.8f}, 0.45f, 0.45f, 2, 90);
             m.Lines({{-0.85f, -0.3f}, {-1.7f, -1.5f}, {-0.8f, -1.2f}});
             m.Lines({{0.85f, -0.3f}, {1.7f, -1.5f}, {0.8f, -1.2f}});
             m.Lines({{-0.55f, -1.2f}, {-0.35f, -2.0f}, {0, -1.5f}, {0.35f, -2.0f}, {0.55f, -1.2f}});
             m.Dot({-1.8f, 1.6f});
             m.Dot({1.7f, 2.2f});
             m.Dot({1.9f, 0.4f});
         }},

        /* CHAPTER 3: ADVENTURE */
        {"Owl",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.0f}, {2.2f, -2.0f}});
             m.Play();
             m.Loop({{0, -1.9f},
                     {-1.2f, -1.5f},
                     {-1.6f, 0},
                     {-1.3f, 1.4f},
                     {0, 1.8f},
                     {1.3f, 1.4f},
                     {1.6f, 0},
                     {1.2f, -1.5f}},
                    {0, 2, 4, 6, 8});
             m.Lines({{-1.3f, 1.4f}, {-1.5f, 2.3f}, {-0.6f, 1.7f}});
             m.Lines({{1.3f, 1.4f}, {1.5f, 2.3f}, {0.6f, 1.7f}});
             m.Circle({-0.6f, 0.8f});
             m.Circle({0.6f, 0.8f});
             m.Lines({{-0.18f, 0.35f}, {0, 0}, {0.18f, 0.35f}});
             m.Smooth({{-1.0f, 0.1f}, {-1.25f, -0.6f}, {-0.9f, -1.3f}});
             m.Smooth({{1.0f, 0.1f}, {1.25f, -0.6f}, {0.9f, -1.3f}});
             // From 90 through 180 to 270 the sweep covers the lower half of the circle, so the
             // feathers hang down.
             m.Arc({-0.42f, -0.55f}, 90, 270);
             m.Arc({0.42f, -0.55f}, 90, 270);
             m.Arc({0, -1.15f}, 90, 270);
         }},
        {"Castle",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.3f}, {2.2f, -2.3f}});
             m.Play();
             m.Lines({{-2.0f, -2.3f}, {-2.0f, 0.6f}, {-1.2f, 0.6f}, {-1.2f, -2.3f}});
             m.Lines({{1.2f, -2.3f}, {1.2f, 0.6f}, {2.0f, 0.6f}, {2.0f, -2.3f}});
             // The battlements have steps of 0.4. Cutting them at points 5 and 11 groups them into
             // two strokes of length 2.0 and 2.4, where Lines would ask for eleven short ones.
             m.Run({{-1.2f, -0.2f},
                    {-0.8f, -0.2f},
                    {-0.8f, 0.2f},
                    {-0.4f, 0.2f},
                    {-0.4f, -0.2f},
                    {0, -0.2f},
                    {0, 0.2f},
                    {0.4f, 0.2f},
                    {0.4f, -0.2f},
                    {0.8f, -0.2f},
                    {0.8f, 0.2f},
                    {1.2f, 0.2f}},
                   {0, 5, 11});
             m.Lines({{-2.1f, 0.6f}, {-1.6f, 1.7f}, {-1.1f, 0.6f}});
             m.Lines({{1.1f, 0.6f}, {1.6f, 1.7f}, {2.1f, 0.6f}});
             m.Lines({{-1.6f, 1.7f}, {-1.6f, 2.5f}, {-1.1f, 2.3f}, {-1.6f, 2.1f}});
             m.Run({{-0.5f, -2.3f}, {-0.5f, -1.2f}, {0.5f, -1.2f}, {0.5f, -2.3f}}, {0, 1, 3});
             m.Smooth({{-0.5f, -1.2f}, {0, -0.8f}, {0.5f, -1.2f}});
             m.Dot({-1.6f, -0.6f});
             m.Dot({1.6f, -0.6f});
             m.Dot({-1.6f, 1.0f});
             m.Dot({1.6f, 1.0f});
         }},
        {"Bicycle",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.0f}, {2.2f, -2.0f}});
             m.Play();
             // The hub circles below use the same centres. Their radius of 0.372 lies well inside
             // the wheel's 0.95, so the two do not touch.
             m.Ellipse({-1.3f, -1.0f}, 0.95f, 0.95f, 2, 90);
             m.Ellipse({1.3f, -1.0f}, 0.95f, 0.95f, 2, 90);
             m.Circle({-1.3f, -1.0f});
             m.Circle({1.3f, -1.0f});
             m.Lines({{-1.3f, -1.0f}, {-0.1f, -1.0f}, {0.8f, 0.3f}, {-0.6f, 0.3f}, {-1.3f, -1.0f}});
             m.Lines({{-0.1f, -1.0f}, {-0.7f, 0.65f}});
             m.Lines({{-1.05f, 0.65f}, {-0.35f, 0.65f}});
             m.Lines({{1.3f, -1.0f}, {0.7f, 0.95f}, {1.15f, 1.25f}});
             m.Circle({-0.1f, -1.0f});
         }},
        {"Teapot",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -1.9f}, {2.2f, -1.9f}});
             m.Play();
             m.Smooth({{-1.0f, 0.8f},
                       {-1.6f, 0.3f},
                       {-1.7f, -0.8f},
                       {-1.1f, -1.6f},
                       {0, -1.7f},
                       {1.1f, -1.6f},
                       {1.7f, -0.8f},
                       {1.6f, 0.3f},
                       {1.0f, 0.8f}},
                      {0, 2, 4, 6, 8});
             m.Ellipse({0, 0.8f}, 1.0f, 0.22f, 2, 180);
             // The knob stands on the top of the lid's ellipse, 0.8 + 0.22 = 1.02. It closes by
             // repeating its first point in a Smooth curve, which leaves a corner at the foot
             // where Loop would round it.
             m.Smooth({{0, 1.02f}, {-0.35f, 1.3f}, {0, 1.6f}, {0.35f, 1.3f}, {0, 1.02f}}, {0, 2, 4});
             m.Dot({0, 1.75f});
             m.Smooth({{-1.65f, -0.2f}, {-2.2f, 0.3f}, {-2.1f, 1.2f}, {-1.6f, 1.4f}});
             m.Smooth({{1.6f, 0.35f}, {2.3f, 0.6f}, {2.1f, -0.3f}, {1.7f, -0.6f}});
             m.Smooth({{-1.0f, -0.5f}, {-0.4f, -0.3f}, {0.2f, -0.6f}, {0.8f, -0.4f}});
         }},
        {"Turtle",
         [](MapBuilder& m) {
             m.Smooth({{-1.8f, -0.8f}, {-1.5f, 0.6f}, {0, 1.5f}, {1.5f, 0.6f}, {1.8f, -0.8f}}, {0, 2, 4});
             m.Play();
             m.Lines({{-1.8f, -0.8f}, {1.8f, -0.8f}});
             m.Lines(
                 {{-0.6f, -0.8f}, {-0.9f, 0.2f}, {-0.3f, 0.8f}, {0.3f, 0.8f}, {0.9f, 0.2f}, {0.6f, -0.8f}});
             m.Lines({{-0.9f, 0.2f}, {-1.6f, 0.2f}});
             m.Lines({{0.9f, 0.2f}, {1.6f, 0.2f}});
             m.Lines({{-0.3f, 0.8f}, {-0.5f, 1.4f}});
             m.Lines({{0.3f, 0.8f}, {0.5f, 1.4f}});
             m.Smooth({{1.8f, -0.5f}, {2.3f, -0.2f}, {2.2f, -0.9f}, {1.8f, -0.85f}});
             m.Dot({2.1f, -0.4f});
             m.Smooth({{-1.2f, -0.8f}, {-1.4f, -1.5f}, {-0.9f, -1.4f}, {-0.8f, -0.8f}});
             m.Smooth({{0.8f, -0.8f}, {0.9f, -1.4f}, {1.4f, -1.5f}, {1.2f, -0.8f}});
         }},
        {"Elephant",
         [](MapBuilder& m) {
             m.Lines({{-2.2f, -2.2f}, {2.2f, -2.2f}});
             m.Play();
             m.Smooth({{1.2f, 0.6f}, {0.4f, 1.4f}, {-1.0f, 1.3f}, {-1.9f, 0.4f}, {-1.8f, -0.8f}}, {0, 2, 4});
             m.Lines({{-1.8f, -0.8f},
                      {-1.8f, -2.2f},
                      {-1.2f, -2.2f},
                      {-1.2f, -1.1f},
                      {0.3f, -1.1f},
                      {0.3f, -2.2f},
                      {0.9f, -2.2f},
                      {0.9f, -0.6f}});
             m.Smooth({{1.2f, 0.6f}, {1.6f, 1.5f}, {2.2f, 1.0f}, {2.1f, -0.4f}, {1.7f, -1.3f}, {1.4f, -1.8f}},
                      {0, 3, 5});
             m.Smooth({{1.25f, -0.3f}, {1.6f, -1.0f}, {1.35f, -1.6f}});
             m.Smooth({{0.6f, 1.2f}, {0.1f, 0.4f}, {0.6f, -0.4f}, {0.9f, -0.6f}});
             m.Dot({1.5f, 0.6f});
             m.Smooth({{-1.9f, 0.2f}, {-2.25f, -0.2f}, {-2.1f, -0.7f}});
         }},
        {"Guitar",
         [](MapBuilder& m) {
             m.Lines({{-0.2f, 0.7f}, {-0.2f, 2.2f}, {0.2f, 2.2f}, {0.2f, 0.7f}});
             m.Play();
             // Cuts at every third of the twelve points give four strokes, and the last cut
             // returns to the bottom.
             m.Loop({{0, -2.4f},
                     {-1.2f, -2.1f},
                     {-1.45f, -1.0f},
                     {-0.8f, -0.25f},
                     {-0.95f, 0.5f},
                     {-0.55f, 1.0f},
                     {0, 0.85f},
                     {0.55f, 1.0f},
                     {0.95f, 0.5f},
                     {0.8f, -0.25f},
                     {1.45f, -1.0f},
                     {1.2f, -2.1f}},
                    {0, 3, 6, 9, 12});
             m.Ellipse({0, -0.9f}, 0.42f, 0.42f, 2, 90);
             m.Lines({{-0.5f, -1.9f}, {0.5f, -1.9f}});
             m.Lines({{-0.32f, 2.2f}, {-0.32f, 2.7f}, {0.32f, 2.7f}, {0.32f, 2.2f}});
             m.Dot({-0.55f, 2.5f});
             m.Dot({0.55f, 2.5f});
             m.Lines({{-0.1f, 2.2f}, {-0.1f, -1.9f}});
             m.Lines({{0.1f, 2.2f}, {0.1f, -1.9f}});
         }},
        {"Octopus",
         [](MapBuilder& m) {
             m.Smooth({{-1.4f, 0}, {-1.4f, 1.3f}, {0, 2.3f}, {1.4f, 1.3f}, {1.4f, 0}}, {0, 2, 4});
             m.Play();
             m.Smooth({{-1.4f, 0}, {-1.9f, -0.9f}, {-1.5f, -1.7f}, {-2.1f, -2.3f}});
             m.Smooth({{-0.8f, -0.2f}, {-1.0f, -1.1f}, {-0.6f, -1.8f}, {-0.9f, -2.5f}});
             m.Smooth({{-0.25f, -0.25f}, {-0.3f, -1.2f}, {0.05f, -1.9f}, {-0.15f, -2.6f}});
             m.Smooth({{0.3f, -0.25f}, {0.4f, -1.2f}, {0.15f, -1.9f}, {0.45f, -2.6f}});
             m.Smooth({{0.85f, -0.2f}, {1.05f, -1.1f}, {0.7f, -1.8f}, {1.0f, -2.5f}});
             m.Smooth({{1.4f, 0}, {1.9f, -0.9f}, {1.5f, -1.7f}, {2.1f, -2.3f}});
             m.Dot({-0.5f, 0.9f});
             m.Dot({0.5f, 0.9f});
             m.Smooth({{-0.4f, 0.4f}, {0, 0.15f}, {0.4f, 0.4f}});
             m.Dot({-1.9f, 1.9f});
             m.Dot({1.8f, 2.2f});
         }},
        {"Lighthouse",
         [](MapBuilder& m) {
             m.Smooth({{-2.2f, -2.3f}, {-1.1f, -1.9f}, {0, -2.1f}, {1.1f, -1.9f}, {2.2f, -2.3f}});
             m.Play();
             m.Lines({{-0.9f, -2.05f}, {-0.55f, 1.0f}});
             m.Lines({{0.9f, -2.05f}, {0.55f, 1.0f}});
             m.Lines({{-0.8f, -1.0f}, {0.8f, -1.0f}});
             m.Lines({{-0.68f, 0}, {0.68f, 0}});
             m.Lines({{-0.75f, 1.0f}, {0.75f, 1.0f}});
             m.Lines({{-0.5f, 1.0f}, {-0.5f, 1.7f}, {0.5f, 1.7f}, {0.5f, 1.0f}});
             m.Lines({{-0.65f, 1.7f}, {0, 2.3f}, {0.65f, 1.7f}});
             m.Dot({0, 1.35f});
             // The two beams are edges 12 and 13, and level 309 changes its pen at 12, so adding
             // or removing an edge above this line would shift the change to another part.
             m.Lines({{-0.7f, 1.45f}, {-2.1f, 2.0f}});
             m.Lines({{0.7f, 1.45f}, {2.1f, 2.0f}});
             // The cuts {0, 3} make the whole door a single stroke, although it has two corners.
             m.Run({{-0.2f, -2.05f}, {-0.2f, -1.4f}, {0.2f, -1.4f}, {0.2f, -2.05f}}, {0, 3});
         }},

        /* BONUS */
        {"Star",
         [](MapBuilder& m) {
             const std::vector<P> s = Ring({0, -0.1f}, 2.2f, 5, 90, 0.9f);
             // Even points are the tips, so each of the five strokes goes from one tip through a
             // notch to the next tip.
             m.Run(s, {0, 2, 4, 6, 8, 10});
             m.Play();
             m.Dot({-0.45f, 0.1f});
             m.Dot({0.45f, 0.1f});
             m.Smooth({{-0.45f, -0.5f}, {0, -0.8f}, {0.45f, -0.5f}});
         }},
        {"Heart",
         [](MapBuilder& m) {
             // Starts at the lower tip and ends in the notch on top. The right half uses the same
             // points with x negated, so both halves meet at the two ends.
             m.Smooth({{0, -2.2f}, {-1.3f, -0.8f}, {-2.0f, 0.6f}, {-1.5f, 1.7f}, {-0.5f, 1.8f}, {0, 1.0f}},
                      {0, 2, 5});
             m.Play();
             m.Smooth({{0, -2.2f}, {1.3f, -0.8f}, {2.0f, 0.6f}, {1.5f, 1.7f}, {0.5f, 1.8f}, {0, 1.0f}},
                      {0, 2, 5});
             m.Smooth({{-1.3f, 1.1f}, {-1.4f, 0.5f}, {-1.1f, 0}});
         }},
        {"Moon",
         [](MapBuilder& m) {
             // The outer and the inner curve of the crescent share both end points, and being
             // separate curves they meet there in sharp horns.
             m.Smooth({{0.4f, 2.2f}, {-1.2f, 1.6f}, {-1.7f, 0}, {-1.2f, -1.6f}, {0.4f, -2.2f}}, {0, 2, 4});
             m.Play();
             m.Smooth({{0.4f, 2.2f}, {-0.5f, 1.2f}, {-0.7f, 0}, {-0.5f, -1.2f}, {0.4f, -2.2f}}, {0, 2, 4});
             m.Dot({1.2f, 1.2f});
             m.Dot({1.7f, -0.2f});
             m.Dot({1.0f, -1.3f});
         }},
        {"Crown",
         [](MapBuilder& m) {
             m.Lines({{-1.9f, -1.2f}, {1.9f, -1.2f}});
             m.Play();
             m.Lines({{-1.9f, -1.2f},
                      {-2.1f, 1.4f},
                      {-1.0f, 0.3f},
                      {0, 1.9f},
                      {1.0f, 0.3f},
                      {2.1f, 1.4f},
                      {1.9f, -1.2f}});
             m.Lines({{-1.85f, -0.6f}, {1.85f, -0.6f}});
             m.Dot({-2.1f, 1.7f});
             m.Dot({0, 2.2f});
             m.Dot({2.1f, 1.7f});
             m.Dot({-0.9f, -0.9f});
             m.Dot({0, -0.9f});
             m.Dot({0.9f, -0.9f});
         }},
    };
    return pictures;
}

/* LEVELS AND CHAPTERS */

struct PenUse {
    // Counted from 0 over the whole edge list, pre-drawn edges included. In the tree, 6 is the
    // first dot, after the ground, two trunk lines and three crown strokes. Changing the strokes
    // of a picture can therefore call for a new number here.
    int edge;  // the map edge from which the pen is used
    std::string pen;
};
// One choice of pen for a level. It holds several entries when the pen changes on the way, and the
// first entry starts at edge 0.
struct Group {
    bool recommended;
    std::vector<PenUse> pens;
};
// The tables below fill these members by position, so a new member belongs at the end and needs a
// default value.
struct Level {
    // Goes into the file name, so it must be unique among all chapters, or one level would
    // overwrite another. In a chapter's `special`, 0 means that there is none.
    int key;
    // Must match a picture's name exactly; main reports a level whose map is not found.
    std::string map;
    bool autoSelect;
    std::vector<Group> groups;
    bool special = false;
};

Group G(std::string pen, bool recommended = false) {
    // The single entry starts at edge 0 and so covers the whole picture.
    return {recommended, {{0, "Pens/" + pen}}};
}
// A group whose pen changes at a later edge (the same kind of renderer draws both).
Group Change(std::string first, int edge, std::string then) {
    return {false, {{0, "Pens/" + first}, {edge, "Pens/" + then}}};
}

struct Chapter {
    std::string file;
    std::vector<Level> levels;  // eight ordinary levels
    Level special;
};

// Each chapter in rising difficulty: more edges, more curves, then short edges, dots and arcs.
std::vector<Chapter> Chapters() {
    // Levels that offer several groups have autoSelect off and exactly one recommended group;
    // those with a single group have it on. The pictures with arcs or circles, which are Snowman,
    // Mushroom, Car, Bicycle and Owl, offer the rake pen alone, so an arc added to another picture
    // would not fit its pens.
    return {
        {"Chapter_1",
         {
             {101, "House", false, {G("FeltTipPen", true), G("NeonPen"), G("MarkerPen")}},
             {102, "Cup", true, {G("MarkerPen")}},
             {103, "Sailboat", true, {G("TwoTonePen")}},
             {104, "Tree", true, {Change("FeltTipPen", 6, "MarkerPen")}},
             {105, "Fish", false, {G("JewelPen"), G("NeonPen", true)}},
             {106, "IceCream", true, {G("ColorChangingPen")}},
             {107, "Balloon", false, {G("GradationPen", true), G("MultiTonePen")}},
             {108, "Snowman", true, {G("RakePen")}},
         },
         {109, "Sun", true, {Change("StarPen", 10, "NeonPen")}, true}},
        {"Chapter_2",
         {
             {201, "Apple", false, {G("GradationPen"), G("JewelPen", true)}},
             {202, "Mushroom", true, {G("RakePen")}},
             {203, "Snail", true, {Change("ScratchPen", 4, "BrushPen")}},
             {204, "Butterfly", true, {G("GlitterPen")}},
             {205, "Umbrella", false, {G("BrushPen"), G("NeonPen"), G("TwoTonePen", true)}},
             {206, "Bird", true, {G("MultiTonePen")}},
             {207, "Cat", false, {G("ScratchPen", true), G("FeltTipPen")}},
             {208, "Car", true, {G("RakePen")}},
         },
         {209, "Rocket", true, {G("GlitterPen")}, true}},
        {"Chapter_3",
         {
             {301, "Octopus", false, {G("GlitterPen", true), G("NeonPen"), G("MultiTonePen")}},
             {302, "Teapot", true, {G("ColorChangingPen")}},
             {303, "Turtle", false, {G("TwoTonePen", true), G("JewelPen")}},
             {304, "Guitar", true, {G("GradationPen")}},
             {305, "Bicycle", true, {G("RakePen")}},
             {306, "Elephant", true, {G("BrushPen")}},
             {307, "Owl", true, {G("RakePen")}},
             {308, "Castle", false, {G("MarkerPen"), G("FeltTipPen"), G("StarPen", true)}},
         },
         {309, "Lighthouse", true, {Change("NeonPen", 12, "StarPen")}, true}},
    };
}

Chapter Bonus() {
    // The empty braces leave the special level's key at 0, so main writes no file for it and sets
    // the chapter's specialLevel to null.
    return {"Chapter_Bonus",
            {
                {10001, "Star", true, {G("StarPen")}},
                {10002, "Heart", true, {G("NeonPen")}},
                {10003, "Moon", true, {G("GlitterPen")}},
                {10004, "Crown", true, {G("JewelPen")}},
            },
            {}};
}

json LevelJson(const Level& l) {
    // Builds from the inside out: the pen entries of a group, then the groups, then the level. The
    // groups keep the order of the table.
    json groups = json::array();
    for (const Group& g : l.groups) {
        json list = json::array();
        for (const PenUse& u : g.pens) list.push_back({{"EdgeIndex", u.edge}, {"Pen", u.pen}});
        groups.push_back({{"isRecommended", g.recommended}, {"list", list}});
    }
    json j = {{"globalSettings", "Settings/GameSettings"},
              {"originEnv", "Envs/EnvNote"},
              {"originMap", "Maps/" + l.map},
              {"key", l.key},
              {"isAutoPenSelect", l.autoSelect},
              {"usedPenSettingGroupList", groups}};
    // Written just for special levels, so an ordinary level's file lacks the member instead of
    // holding false.
    if (l.special) j["isSpecial"] = true;
    return j;
}

std::string LevelPath(const Level& l) {
    // Has no extension because chapter files refer to levels this way; main appends .json when it
    // writes the file.
    return "Settings/Levels/Level_" + std::to_string(l.key);
}

/* THE SHEET */

void DrawSheet(const std::vector<MapBuilder>& maps, const fs::path& file) {
    // A cell is 6 world units wide at 40 pixels a unit, so a picture of 4.6 by 5.4 takes 184 by
    // 216 of its 240 pixels.
    constexpr int cell = 240, cols = 6;
    constexpr float scale = cell / 6.0f;
    // Rounds up so that a last, partly filled row still gets its space: 31 pictures need 6 rows.
    const int rows = static_cast<int>((maps.size() + cols - 1) / cols);
    engine::Texture t(cell * cols, cell * rows);
    t.Fill({250, 246, 238, 255});
    // Stamps a filled disc of radius r. World coordinates count from the middle of the cell and y
    // is negated to turn the picture upright: in the first cell (1.6, -2.2) lands on pixel (184,
    // 208).
    auto plot = [&](int ox, int oy, P p, engine::Color c, int r) {
        const int cx = ox + cell / 2 + static_cast<int>(p.x * scale),
                  cy = oy + cell / 2 - static_cast<int>(p.y * scale);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) t.SetPixel(cx + x, cy + y, c);
    };
    for (size_t i = 0; i < maps.size(); ++i) {
        const MapBuilder& m = maps[i];
        const int ox = static_cast<int>(i % cols) * cell, oy = static_cast<int>(i / cols) * cell;
        // The grey lines along the top and left of a cell separate it from its neighbours.
        for (int x = 0; x < cell; ++x) t.SetPixel(ox + x, oy, {0.8f, 0.8f, 0.8f, 1});
        for (int y = 0; y < cell; ++y) t.SetPixel(ox, oy + y, {0.8f, 0.8f, 0.8f, 1});
        const int total = static_cast<int>(m.edges().size());
        for (int e = 0; e < total; ++e) {
            const Edge& edge = m.edges()[e];
            const Curve& c = m.curves()[edge.curve];
            // Runs from 0 at the first player edge to 1 at the last. The test avoids dividing by 0
            // when there is just one, which is then blue. For pre-drawn edges the value is
            // negative, but their colour does not use it.
            const float k =
                m.PlayerEdges() > 1 ? static_cast<float>(e - m.PreDrawn()) / (m.PlayerEdges() - 1) : 0;
            const engine::Color color =
                e < m.PreDrawn() ? engine::Color(0.6f, 0.6f, 0.6f, 1)
                                 : engine::Color::Lerp({0.1f, 0.3f, 0.9f, 1}, {0.9f, 0.15f, 0.1f, 1}, k);
            if (edge.rotate) {
                // An end angle that is not above the start goes past the top and gains 360: 300 to
                // 60 sweeps 120 degrees, and 0 to 0 sweeps the full 360.
                const float a0 = static_cast<float>(edge.startAngle), sweep = edge.endAngle > edge.startAngle
                                                                                  ? edge.endAngle - a0
                                                                                  : edge.endAngle - a0 + 360;
                for (float a = 0; a <= sweep; a += 2) {
                    // Converts a clock angle to an ordinary one. At 0 it is -90 degrees, and
                    // cosine and negated sine give (0, 1), which is up; at 90 they give (1, 0), to
                    // the right.
                    const float th = (a0 + a - 90) * kPi / 180;
                    // Marks the centre, half the reach and the full reach, so the band swept by
                    // the pen can be seen and not just its rim.
                    for (int ring = 0; ring <= 2; ++ring)
                        plot(ox, oy, c.points[0] + P{std::cos(th), -std::sin(th)} * (kArcRadius * ring / 2),
                             color, 1);
                }
            } else if (edge.from == edge.to) {
                // Arcs also have equal ends, so this test has to come after the one for rotation.
                plot(ox, oy, c.points[edge.from - 1], color, 4);
            } else {
                const auto pts = Sample(c, edge.from - 1, edge.to - 1);
                // Each straight piece between samples is stepped in twelve parts whatever its
                // length: 3 units, which are 120 pixels, get a stamp every 10 pixels.
                for (size_t s = 1; s < pts.size(); ++s)
                    for (int q = 0; q <= 12; ++q)
                        plot(ox, oy, pts[s - 1] + (pts[s] - pts[s - 1]) * (q / 12.0f), color, 1);
                // A larger spot marks the first point, which shows the direction in which the edge
                // is to be drawn.
                plot(ox, oy, pts.front(), color, 2);
            }
        }
    }
    const std::string bytes = t.EncodeToPNG();
    // Binary mode keeps the PNG bytes as they are; in text mode Windows would change the line-feed
    // bytes among them.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_levels", "OUT_DIR [--sheet FILE.png]");
    std::string out, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sheet") {
            // Steps on to the option's value, so that the file name is not taken for the resources
            // folder on the next round.
            if (++i >= argc) return run.Usage("--sheet needs a file name");
            sheet = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            // Whatever starts with a dash and is not --sheet ends up here, a lone dash included.
            return run.Usage("unknown option " + a);
        } else if (out.empty()) {
            out = a;
        } else {
            return run.Usage("more than one resources folder given");
        }
    }
    if (out.empty()) return run.Usage("expected the resources folder");
    // Comes before the first write, because the paths handed to SaveJson are relative to this
    // root.
    if (!run.SetRoot(out)) return 2;
    auto write = [&](const fs::path& rel, const json& j) { run.SaveJson(j, rel); };

    // Maps: each picture, with its edges measured (no edge but a dot may be shorter than 0.3).
    std::vector<MapBuilder> maps;
    // Filled here and read in the level loop, so the maps have to be built before the levels are
    // checked.
    std::set<std::string> names;
    for (const auto& [name, draw] : Pictures()) {
        // A picture starts from an empty builder, so its curve indices begin at 0 and nothing
        // carries over from the one before.
        MapBuilder m(name);
        draw(m);
        for (size_t e = 0; e < m.edges().size(); ++e) {
            const Edge& edge = m.edges()[e];
            // Arcs and dots start and end at the same point, so their measured length would be 0
            // and they would be reported wrongly.
            if (edge.rotate || edge.from == edge.to) continue;
            const float len = Length(Sample(m.curves()[edge.curve], edge.from - 1, edge.to - 1));
            // A short edge is reported and marks the run as failed, but the loop goes on and the
            // map is still written, so one run names all such edges. The number printed counts
            // from 0.
            if (len < 0.3f) {
                std::cerr << "gen_levels: " << name << " edge " << e << " is only " << len << " long\n";
                run.Fail();
            }
        }
        std::cout << name << ": " << m.PreDrawn() << " pre-drawn, " << m.PlayerEdges() << " to draw\n";
        write(fs::path("Maps") / (name + ".json"), m.ToJson());
        names.insert(name);
        // Moves the builder away, so it has to be the last use of `m`. The list is kept for the
        // sheet.
        maps.push_back(std::move(m));
    }

    // Levels and chapters.
    std::vector<Chapter> chapters = Chapters();
    // Joins the others so that the same loop writes its files. Its path goes into `bonusLevel`
    // further down and not into a chapter list.
    chapters.push_back(Bonus());
    json chapterPaths = json::object();
    for (const Chapter& c : chapters) {
        json list = json::array();
        std::vector<Level> all = c.levels;
        // The copy lets the special level be checked and written like the rest while `c.levels`
        // stays without it.
        if (c.special.key) all.push_back(c.special);
        for (const Level& l : all) {
            // An unknown picture marks the run as failed, but the level file is still written and
            // the later levels are checked too.
            if (!names.count(l.map)) {
                std::cerr << "gen_levels: level " << l.key << " names no picture " << l.map << "\n";
                run.Fail();
            }
            write(LevelPath(l) + ".json", LevelJson(l));
        }
        // Lists the ordinary levels alone; the special one has its own member in the chapter file.
        for (const Level& l : c.levels) list.push_back(LevelPath(l));
        write(fs::path("Settings/Chapters") / (c.file + ".json"),
              {{"levelList", list},
               {"specialLevel", c.special.key ? json(LevelPath(c.special)) : json(nullptr)}});
        // Keyed by the chapter's file name. The look-ups below must use the same spelling: on a
        // name that is missing, operator[] would add a null entry instead of failing.
        chapterPaths[c.file] = "Settings/Chapters/" + c.file;
    }

    // The chapter lists of the three game flows: B (the default) and A in order; C tries the
    // hardest chapter second.
    const fs::path game = run.root() / "Settings/GameSettings.json";
    json settings = json::object();
    // The last argument turns exceptions off, so broken JSON gives a discarded value, which the
    // next line replaces with an empty object. A missing file ends up with an empty object as
    // well. The stream is closed at the end of this statement, before the same file is written
    // again.
    if (std::ifstream in(game); in) settings = json::parse(in, nullptr, false);
    if (!settings.is_object()) settings = json::object();
    // Assigning to a member replaces it and leaves the others as they were read, in their old
    // order.
    settings["chapterList"] = {chapterPaths["Chapter_1"], chapterPaths["Chapter_2"],
                               chapterPaths["Chapter_3"]};
    settings["chapterList_B"] = settings["chapterList"];
    settings["chapterList_C"] = {chapterPaths["Chapter_1"], chapterPaths["Chapter_3"],
                                 chapterPaths["Chapter_2"]};
    settings["bonusLevel"] = chapterPaths["Chapter_Bonus"];
    write("Settings/GameSettings.json", settings);

    // Comes after the files are written and runs even when a check has failed, so a reported edge
    // can be looked at. The path is used as given, not below the resources folder.
    if (!sheet.empty()) DrawSheet(maps, sheet);
    return run.ExitCode();
}
