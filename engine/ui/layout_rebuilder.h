#pragma once
// `LayoutRebuilder` and `LayoutUtility`: run layouts now and read the combined layout sizes of a
// rectangle. The UI module rebuilds every layout root of every canvas each frame (after Update
// and again before drawing); code that needs the result at once calls ForceRebuildLayoutImmediate.
namespace engine {

class RectTransform;

class LayoutRebuilder {
  public:
    // Runs the layout of `rect` and everything it controls, now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every layout root below every active canvas (placing fresh rectangles first).
    static void RebuildAll();
};

class LayoutUtility {
  public:
    // axis 0: width, 1: height. Priority wins, then the largest value; defaults 0.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace engine
