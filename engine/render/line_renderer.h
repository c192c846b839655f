#pragma once
// `LineRenderer`: a polyline of points with a width that runs from start to end and a colour
// gradient along it, multiplied by the material colour. Drawn facing the camera.
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    ENGINE_CLONEABLE(LineRenderer)

    bool useWorldSpace = true;  // otherwise points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    bool loop = false;

    /* POINTS */
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);        // new points are zero
    void SetPosition(int index, Vector3 p);  // out of range: ignored
    Vector3 GetPosition(int index) const;    // out of range: zero
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }

    /* COLOUR (a gradient of keys at 0..1 along the line; two keys by default) */
    Color startColor() const;
    Color endColor() const;
    void SetStartColor(Color c);
    void SetEndColor(Color c);
    void SetColorKeys(std::vector<std::pair<float, Color>> keys);
    Color EvaluateColor(float t) const;

    void Draw(const Camera& camera) override;

  private:
    std::vector<Vector3> positions_;
    std::vector<std::pair<float, Color>> keys_{{0.f, Color::white()}, {1.f, Color::white()}};
};

}  // namespace engine
