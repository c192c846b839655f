/*
 * Lays pooled dots and, in the arrow style, a line along one edge, then consumes them as the pen
 * advances. Initialize must come first, since it makes the pool and lists; one of the SetPathPoint
 * calls then lays the path, PassDistance reports progress, and ClearPathPoint empties the guide
 * before the next edge. Everything is measured as distance along the path, and PositionAt turns a
 * distance into a point for straight sections and arcs alike. Update and PassDistance share
 * moveStartDistance and moveDistance, which together place the first arrow.
 */
#include "gameplay/guide/path_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDotStyleInterval = 0.1f;
constexpr float kLinePointInterval = 0.01f;
constexpr float kPixelsToWorld = 0.00775f;

void ShowImage(const engine::Ref<engine::Image>& image, bool show) {
    if (image) image->gameObject()->SetActive(show);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

/* LEVEL AND EDGE */

void PathDrawer::Initialize(int poolingCount, float interval, float scaleFactor, engine::Color lineColor) {
    isFlowB = Helper::ETCHelper::IsDrawingPathFlowB();
    if (!pool) pool.emplace();

    // Dots and markers get an opaque tint because dots fade through their own alpha; the line
    // below keeps the alpha of lineColor.
    const engine::Color dotColor = WithAlpha(lineColor, 1);
    for (auto& dot : *pool)
        if (dot) dot->Initialize(scaleFactor, dotColor);

    const engine::Ref<PathObject>& origin = isFlowB ? origin_B : origin_A;
    // The pool only grows: with 20 dots present, a call for 12 makes none, and LayPath may still
    // use all 20.
    while (static_cast<int>(pool->size()) < poolingCount && origin) {
        engine::Object* copy = engine::Object::Instantiate(origin->gameObject(), transform());
        PathObject* dot = copy ? copy->GetComponent<PathObject>() : nullptr;
        // Stops the loop when no dot can be made; the pool would not grow and the loop would never
        // end.
        if (!dot) break;
        dot->Initialize(scaleFactor, dotColor);
        pool->push_back(dot);
    }

    if (dot_Start) {
        dot_Start->SetColor(dotColor);
        dot_Start->transform()->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    }
    if (dot_End) dot_End->SetColor(dotColor);
    ShowImage(dot_Start, false);
    ShowImage(dot_End, false);

    isMoving = false;
    edge.reset();
    moveStartDistance = 0;
    moveDistance = 0;
    targetDistance = 0;
    // The dot style ignores the interval passed in and uses its fixed spacing.
    unitInterval = isFlowB ? interval : kDotStyleInterval;
    if (!pathPointList) pathPointList.emplace();

    if (line) line->material()->SetColor("_BaseColor", lineColor);
    if (!lineDistanceList) lineDistanceList.emplace();
    if (line) line->SetPositionCount(0);
    targetLinePositionIndex = 0;
}

void PathDrawer::SetPathPoint(const Map::Edge& e) {
    onArc_ = false;
    LayPath(e, e.Length());
}

void PathDrawer::SetPathPoint_ForRotate(const Map::Edge& e, float r) {
    // onArc_ and radius must be set before LayPath, which already places dots through PositionAt.
    onArc_ = true;
    radius = r * kPixelsToWorld;
    // Equal angles are drawn as a whole turn, and guided as one.
    const float sweep =
        e.EndAngle == e.StartAngle ? 360.0f : static_cast<float>(std::abs(e.EndAngle - e.StartAngle));
    // A 90 degree sweep at 100 pixels has a radius of 0.775 and a length of about 1.217 world
    // units.
    LayPath(e, sweep / 360.0f * 2 * kPi * radius);
}

void PathDrawer::LayPath(const Map::Edge& e, float length) {
    if (!pool || !pathPointList) return;
    edge = e;
    moveStartDistance = 0;
    moveDistance = 0;
    isMoving = true;
    const float L = targetDistance = length;

    const int poolSize = static_cast<int>(pool->size());
    // The count is compared as a float before the cast, so a huge quotient cannot overflow an int.
    // A length of 1 with spacing 0.3 wants floor(3.33) + 1 = 4 dots; a smaller pool spreads what
    // it has over the whole path. A spacing of 0 or less takes the whole pool.
    const float wanted = unitInterval > 0 ? std::floor(L / unitInterval) + 1 : static_cast<float>(poolSize);
    const int count = wanted < poolSize ? static_cast<int>(wanted) : poolSize;
    // Differs from the laid spacing: 4 dots on length 1 are laid at 0, 0.33, 0.67 and 1, but
    // travel 0.25 apart, so the gap stays even when an arrow wraps from the end to the start.
    finalInterval = count > 0 ? L / count : 0;
    for (int i = 0; i < count; ++i) {
        const engine::Ref<PathObject>& dot = (*pool)[i];
        if (!dot) continue;
        // A single dot sits at the start, which also avoids dividing by zero.
        const float d = count == 1 ? 0 : L * i / (count - 1);
        dot->SetWorldPosition(PositionAt(d));
        dot->SetAlpha(1);
        if (isFlowB) dot->SetWorldRotation(DirectionAt(d));
        pathPointList->push_back({d, dot});
    }

    if (isFlowB && line) {
        // A path of no length gives no line points. Otherwise the first and last points fall on
        // the path's ends, and lineDistanceList gets one entry per point, in the same order.
        const int n = static_cast<int>(std::ceil(L / kLinePointInterval));
        line->SetPositionCount(n);
        for (int j = 0; j < n; ++j) {
            const float d = n == 1 ? 0 : L * j / (n - 1);
            line->SetPosition(j, PositionAt(d));
            lineDistanceList->push_back(d);
        }
    }

    if (dot_Start) {
        dot_Start->transform()->SetPosition(PositionAt(0));
        ShowImage(dot_Start, true);
    }
    if (dot_End) {
        dot_End->transform()->SetPosition(PositionAt(L));
        // The last hundredth of the path gives the direction; the -90 turns the marker's local up
        // axis along it.
        dot_End->transform()->SetRotation(CalculateDir(PositionAt(0.99f * L), PositionAt(L), -90));
        ShowImage(dot_End, true);
    }
}

void PathDrawer::PassDistance(float distance) {
    if (distance < 0 || !pathPointList) return;

    // Taking the pen's advance off the offset keeps the arrows where they are. Going from 0.2 to
    // 0.5 with offset 0.1 gives -0.2, and one step of 0.25 makes it 0.05: the first arrow is then
    // at 0.55, where the second one was.
    moveDistance -= distance - moveStartDistance;
    moveStartDistance = distance;
    if (moveDistance < 0) {
        // Without a spacing (nothing laid, or a path of no length) there is nothing to keep in step.
        if (finalInterval > 0)
            while (moveDistance < 0) moveDistance += finalInterval;
        else
            moveDistance = 0;
    }

    for (auto it = pathPointList->begin(); it != pathPointList->end();) {
        // A dot exactly at the distance stays. Erasing a passed dot keeps Update from moving it
        // while it fades and stops a second fade.
        if (it->Distance < distance) {
            if (it->Path) it->Path->PlayFadeOut();
            it = pathPointList->erase(it);
        } else {
            ++it;
        }
    }

    if (line) {
        const int count = line->positionCount();
        if (targetLinePositionIndex < count) {
            const int known = lineDistanceList ? static_cast<int>(lineDistanceList->size()) : 0;
            // The search resumes at the last index, so a smaller distance later does not bring the
            // line back. With points at 0, 0.01, 0.02 and 0.03, a distance of 0.015 stops at index
            // 2, and points 0 and 1 collapse onto it. The limit of count - 1 keeps GetPosition in
            // range.
            int index = targetLinePositionIndex;
            while (index < count - 1 && index < known && (*lineDistanceList)[index] <= distance) ++index;
            const engine::Vector3 at = line->GetPosition(index);
            for (int j = 0; j < index; ++j) line->SetPosition(j, at);
            targetLinePositionIndex = index;
        } else {
            line->SetPositionCount(0);
        }
    }

    ShowImage(dot_Start, false);
}

void PathDrawer::ClearPathPoint() {
    isMoving = false;
    edge.reset();
    moveStartDistance = 0;
    moveDistance = 0;
    targetDistance = 0;
    ShowImage(dot_Start, false);
    ShowImage(dot_End, false);
    if (pathPointList) {
        for (auto& point : *pathPointList)
            if (point.Path) point.Path->SetAlpha(0);
        pathPointList->clear();
    }
    // LayPath appends, so old distances left here would no longer match the indices of the next
    // line's points.
    if (lineDistanceList) lineDistanceList->clear();
    if (line) line->SetPositionCount(0);
    targetLinePositionIndex = 0;
}

/* PER FRAME */

void PathDrawer::Update() {
    // Past this guard the path has length and at least one dot was laid, so finalInterval is above
    // 0 and the wrapping loops below can end.
    if (!isFlowB || !isMoving || !pathPointList || pathPointList->empty() || !edge ||
        !(targetDistance > moveStartDistance))
        return;

    moveDistance += moveSpeed * static_cast<float>(engine::Time::deltaTime());
    if (moveDistance >= targetDistance) moveDistance -= targetDistance;

    // Arrows are placed from the first one onwards, wrapping into the part not yet passed. With
    // length 1, 0.5 passed and spacing 0.25, a value of 1.05 wraps to 0.05 and then steps up to
    // 0.55.
    float a = moveStartDistance + moveDistance;
    for (auto& point : *pathPointList) {
        if (!point.Path) continue;
        point.Path->SetWorldPosition(PositionAt(a));
        point.Distance = a;
        point.Path->SetWorldRotation(DirectionAt(a));
        a += finalInterval;
        while (a > targetDistance) a -= targetDistance;
        while (a < moveStartDistance) a += finalInterval;
    }
}

/* LOOK */

float PathDrawer::Alpha() const {
    return group ? group->alpha : 1.0f;
}

void PathDrawer::SetAlpha(float alpha) {
    if (group) group->alpha = alpha;
    if (line) {
        // Initialize puts the line's colour on its material, so the ends carry only white and the
        // fade.
        line->SetStartColor(engine::Color(1, 1, 1, alpha));
        line->SetEndColor(engine::Color(1, 1, 1, alpha));
    }
}

/* ARC HELPERS */

float PathDrawer::CalculateArcFrom(float degree) const {
    return degree / 360.0f * 2 * kPi * radius;
}

engine::Vector3 PathDrawer::CalculateArcPoint(float arc) const {
    const engine::Vector3 centre = edge ? edge->Evaluate(0) : engine::Vector3();
    // A point arc has no angle to speak of: it is the centre.
    if (radius == 0) return centre;
    const int startAngle = edge ? edge->StartAngle : 0;
    // Angle 0 is straight above the centre: theta is then -90 degrees, giving (0, radius). A
    // quarter turn later theta is 0, giving (radius, 0).
    const float theta = arc / radius + (startAngle - 90) * kPi / 180.0f;
    return centre + engine::Vector3(radius * std::cos(theta), -radius * std::sin(theta), 0);
}

float PathDrawer::CalculateRadFrom(float arc) const {
    // The result is in radians and needs a radius other than 0.
    return arc / radius;
}

engine::Quaternion PathDrawer::CalculateDir(engine::Vector3 from, engine::Vector3 to, float offsetAngle) {
    // Coinciding points give an angle of 0, leaving just the offset.
    const engine::Vector3 u = to - from;
    const float degrees = std::atan2(u.y, u.x) * 180.0f / kPi;
    return engine::Quaternion::Euler(0, 0, degrees + offsetAngle);
}

engine::Vector3 PathDrawer::PositionAt(float distance) const {
    if (onArc_) return CalculateArcPoint(distance);
    return edge ? edge->Travel(distance) : engine::Vector3();
}

engine::Quaternion PathDrawer::DirectionAt(float d) const {
    // Looks back where it can, so that directions near the end do not sample beyond the path. Near
    // the start it looks ahead: with a check distance of 0.01, d = 0.005 compares 0.005 with
    // 0.015.
    if (d - dirCheckDistance > 0) return CalculateDir(PositionAt(d - dirCheckDistance), PositionAt(d), 0);
    return CalculateDir(PositionAt(d), PositionAt(d + dirCheckDistance), 0);
}

void PathDrawer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(group);
    map.Remap(dot_Start);
    map.Remap(dot_End);
    map.Remap(origin_A);
    map.Remap(origin_B);
    map.Remap(line);
    // The pool and pathPointList refer to the same dots, so both must be remapped to stay in
    // agreement.
    if (pool)
        for (auto& dot : *pool) map.Remap(dot);
    if (pathPointList)
        for (auto& point : *pathPointList) map.Remap(point.Path);
}

}  // namespace Script
