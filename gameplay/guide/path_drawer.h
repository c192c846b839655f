#pragma once
// `PathDrawer`: the path guide of one edge: dots (or, in the arrow style, arrows travelling
// along the edge over a thin line) and start and end markers. Dots the pen has passed fade out
// and the passed part of the line shrinks away. All lengths are in world units.
#include <list>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/guide/path_object.h"
#include "gameplay/guide/path_point.h"
#include "gameplay/level/map.h"

namespace Script {

class PathDrawer : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(PathDrawer)

    /* SET IN THE SCENE */
    engine::Ref<engine::UIGroup> group;  // fades the whole guide
    engine::Ref<engine::Image> dot_Start;
    engine::Ref<engine::Image> dot_End;
    engine::Ref<PathObject> origin_A;        // dot template (dot style)
    engine::Ref<PathObject> origin_B;        // arrow template (arrow style)
    float moveSpeed = 1.5f;                  // world units per second
    engine::Ref<engine::LineRenderer> line;  // arrow style only
    float dirCheckDistance = 0.01f;

    /* RUN TIME */
    std::optional<std::vector<engine::Ref<PathObject>>> pool;  // made once, reused every level
    bool isFlowB = false;
    float unitInterval = 0;   // wanted spacing
    float finalInterval = 0;  // path length / dot count: spacing of the travelling arrows
    bool isMoving = false;
    std::optional<Map::Edge> edge;
    float moveStartDistance = 0;  // distance the pen has passed
    float moveDistance = 0;       // offset of the travelling arrows beyond it
    float targetDistance = 0;     // length of the guided path
    float radius = 0;             // arcs only
    std::optional<std::list<PathPoint>> pathPointList;
    std::optional<std::vector<float>> lineDistanceList;  // distance of each line point
    int targetLinePositionIndex = 0;                     // first line point not yet passed

    /* LEVEL AND EDGE */
    // Reads the guide style, fills the pool up to poolingCount dots (made once), tints the dots,
    // markers and line with lineColor and leaves the guide empty.
    void Initialize(int poolingCount, float unitInterval, float scaleFactor, engine::Color lineColor);
    // Lays the guide along a section edge. Points are appended: clear the guide first.
    void SetPathPoint(const Map::Edge& edge);
    // Lays the guide along an arc edge; radius is in pixels (scaled to world units here).
    void SetPathPoint_ForRotate(const Map::Edge& edge, float radius);
    // The pen has reached `distance` along the path: passed dots fade, the line shrinks, the
    // start marker hides. Negative distances are ignored.
    void PassDistance(float distance);
    // Empties the guide and hides everything in it.
    void ClearPathPoint();

    /* LOOK */
    // The group's alpha (1 without a group); setting it also tints the line white with that alpha.
    float Alpha() const;
    void SetAlpha(float alpha);

    /* ARC HELPERS */
    float CalculateArcFrom(float degree) const;          // arc length of a sweep
    engine::Vector3 CalculateArcPoint(float arc) const;  // clockwise from StartAngle
    float CalculateRadFrom(float arc) const;
    // Rotation about the screen axis that points along from -> to, plus offsetAngle degrees.
    static engine::Quaternion CalculateDir(engine::Vector3 from, engine::Vector3 to, float offsetAngle);

    // Moves the arrows towards the edge's end (arrow style only).
    void Update() override;

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void LayPath(const Map::Edge& edge, float length);
    engine::Vector3 PositionAt(float distance) const;
    engine::Quaternion DirectionAt(float distance) const;
    bool onArc_ = false;  // laid by SetPathPoint_ForRotate: positions are arc points
};

}  // namespace Script
