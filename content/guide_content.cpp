/*
 * Draws the path guide's small pictures from distance formulas and assembles its three templates
 * in code. Each picture is painted once, on first use, and then shared by the images built from
 * it. The single dot and arrow templates and the two inside the drawer come from the same helper,
 * so they are wired alike. Registration passes on the builder functions themselves, and each
 * builder returns the root object of its template.
 */
#include "content/guide_content.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/guide/path_object.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// Canvas units per world unit of the guide's canvas: its pictures are sized in hundredths.
constexpr float kCanvasScale = 0.01f;
constexpr int kLineSortingOrder = 100;  // the line, then the dots and markers over it
constexpr int kCanvasSortingOrder = 101;

// A white picture whose alpha is `coverage` at each point of the square -1..1 (y up).
std::shared_ptr<engine::Sprite> Picture(int size, const std::function<float(float, float)>& coverage) {
    // The loop covers the whole texture before Apply is called once. Colour stays white even where
    // alpha is 0, so blending neighbouring pixels at an edge changes only the alpha.
    auto tex = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres. With size 32, x = 0 gives u = -0.96875 and y = 0 gives v =
            // +0.96875, so row 0 holds the top of the shape.
            const float u = (x + 0.5f) / size * 2 - 1, v = 1 - (y + 0.5f) / size * 2;
            tex->SetPixel(x, y, Color(1, 1, 1, std::clamp(coverage(u, v), 0.0f, 1.0f)));
        }
    tex->Apply();
    return engine::Sprite::Create(tex);
}

// Soft-edged coverage of a shape whose signed distance (negative inside) is `d`, in picture units.
float Soft(float d, float size) {
    // One picture unit is size / 2 pixels, so d * size / 2 is the distance in pixels. Coverage is
    // 0.5 on the edge and reaches 0 half a pixel outside: size 32 and d = 0.03125 give 0.5 - 0.5 =
    // 0. Deeper points go past 0..1, and Picture clamps them.
    return 0.5f - d * size / 2;
}

// The static keeps one sprite for the whole run, so a change made to it would show in every dot
// that uses it.
std::shared_ptr<engine::Sprite> DotPicture() {
    static auto s = Picture(32, [](float u, float v) { return Soft(std::hypot(u, v) - 0.8f, 32); });
    return s;
}

// A chevron pointing along +x (the guide turns its x axis along the path).
std::shared_ptr<engine::Sprite> ArrowPicture() {
    static auto s = Picture(48, [](float u, float v) {
        // The strokes follow |v| + 0.9u = 0.3, which meets the axis at u = 0.33 and falls back to
        // u = -0.5 at |v| = 0.75. The 0.28 is half their thickness, measured in this formula's
        // value and not in true distance.
        const float arm = std::fabs(std::fabs(v) + u * 0.9f - 0.3f) - 0.28f;  // two slanted strokes
        // Cuts the arms level at |v| = 0.75 and blunts the tip at u = 0.6; unclipped, it would
        // reach about 0.64. Taking the max of two distances keeps only the area inside both.
        const float clip = std::max(std::fabs(v) - 0.75f, u - 0.6f);
        return Soft(std::max(arm, clip), 48);
    });
    return s;
}

// A ring: where the edge starts.
std::shared_ptr<engine::Sprite> StartPicture() {
    // The band is centred on radius 0.7 and 0.16 wide to each side, so it runs from 0.54 to 0.86
    // and stays inside the picture.
    static auto s =
        Picture(48, [](float u, float v) { return Soft(std::fabs(std::hypot(u, v) - 0.7f) - 0.16f, 48); });
    return s;
}

// A triangle pointing along +y (the end marker is turned a quarter back from the path).
std::shared_ptr<engine::Sprite> EndPicture() {
    static auto s = Picture(48, [](float u, float v) {
        // The sides meet at v = 0.83, and at the base, v = -0.75, they are 0.89 from the axis.
        const float side = std::fabs(u) * 1.6f + v * 0.9f - 0.75f;
        return Soft(std::max(side, -0.75f - v), 48);
    });
    return s;
}

// The static_cast holds because CreateWith has just given the object this very transform type. A
// null parent is passed when the object is to be a template's root.
engine::RectTransform* NewRect(const char* name, engine::Transform* parent, Vector2 size) {
    Object* o = Object::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(o->transform());
    rect->SetSizeDelta(size);
    return rect;
}

engine::Image* NewImage(const char* name, engine::Transform* parent, Vector2 size,
                        std::shared_ptr<engine::Sprite> sprite) {
    auto* image = NewRect(name, parent, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

// One hidden guide dot with its group and fade.
Script::PathObject* NewPathObject(const char* name, engine::Transform* parent, Vector2 size,
                                  std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* image = NewImage(name, parent, size, std::move(sprite));
    Object* o = image->gameObject();
    auto* group = o->AddComponent<engine::UIGroup>();
    // The dot is hidden through its group's alpha and stays active, so whoever shows it raises the
    // alpha and needs no SetActive call.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* dot = o->AddComponent<Script::PathObject>();
    dot->trans = static_cast<engine::RectTransform*>(o->transform());
    dot->group = group;
    dot->dot = image;
    // Runs from 0 to 1 over a time of 0 to 1, so it describes progress and carries no duration of
    // its own.
    dot->fadeOutCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    return dot;
}

// Size and picture repeat those of the drawer's origin_A, and the arrow's repeat origin_B; change
// them together to keep both looks equal.
Object* BuildPathDot() {
    return NewPathObject("PathDot", nullptr, {8, 8}, DotPicture())->gameObject();
}

Object* BuildPathArrow() {
    return NewPathObject("PathArrow", nullptr, {24, 24}, ArrowPicture())->gameObject();
}

Object* BuildPathDrawer() {
    Object* root = Object::CreateWith<engine::RectTransform>("PathDrawer");
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->SetSizeDelta({1000, 1000});
    // The 1000-unit canvas becomes 10 world units wide, an 8-unit dot 0.08 and a 24-unit arrow or
    // marker 0.24.
    rect->SetLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->receivesEvents = false;
    canvas->sortingOrder = kCanvasSortingOrder;
    auto* group = root->AddComponent<engine::UIGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;

    auto* guide = root->AddComponent<Script::PathDrawer>();
    guide->group = group;

    Object* lineObject = Object::Create("Line", root->transform());
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.03f;
    line->sortingOrder = kLineSortingOrder;
    line->SetSharedMaterial(std::make_shared<engine::Material>("Engine/Unlit"));
    guide->line = line;

    // A holder without size that keeps the two dot templates apart from the markers under the
    // root.
    engine::Transform* templates = NewRect("Templates", root->transform(), {0, 0});
    guide->origin_A = NewPathObject("Dot", templates, {8, 8}, DotPicture());
    guide->origin_B = NewPathObject("Arrow", templates, {24, 24}, ArrowPicture());

    guide->dot_Start = NewImage("Dot_Start", root->transform(), {24, 24}, StartPicture());
    guide->dot_End = NewImage("Dot_End", root->transform(), {24, 24}, EndPicture());
    // The markers have no group of their own, unlike the dots, so they are hidden by switching the
    // objects off and must be activated to appear.
    guide->dot_Start->gameObject()->SetActive(false);
    guide->dot_End->gameObject()->SetActive(false);
    return root;
}

}  // namespace

// The path strings are the keys for loading, so a renamed one must be changed wherever it is
// requested.
void RegisterGuideContent() {
    engine::Resources::RegisterPrefab("Guide/PathDot", BuildPathDot);
    engine::Resources::RegisterPrefab("Guide/PathArrow", BuildPathArrow);
    engine::Resources::RegisterPrefab("Guide/PathDrawer", BuildPathDrawer);
}

}  // namespace content
