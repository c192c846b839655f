/*
 * Turns a sprite and a rectangle into quads, whole, in nine slices or cut to a fill amount, and
 * reads the sprite's alpha for hit tests. PopulateMesh picks the path: slices are built straight
 * from the rectangle, other kinds first pass through DrawingRect, and filled ones are then trimmed
 * or cut. In a fill, positions and texture coordinates get the same fractions and cuts, so the
 * picture stays in place while part of it is hidden. Local y runs up and v runs down, so ty0, the
 * bottom edge, comes from the uv rectangle's yMax.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// Quad corners in the order lower left, upper left, upper right, lower right; uvs follow the
// same corners (the "v0" side is the bottom of the image).
struct Corners {
    Vector2 xy[4];
    Vector2 uv[4];
};

// Moves the corners of a quad so that only the part on one side of a ray from `corner` is left.
// The angle is measured from the horizontal edge there, as if the quad were a unit square; without
// invert the part next to that edge stays, with invert the part next to the vertical edge. The
// larger of cos and sin is scaled to 1, which puts the ray's end on the quad's border. With corner
// 0, cos 0.8 and sin 0.6, sin becomes 0.75 and, not inverted, both upper corners move to (1,
// 0.75), leaving a triangle.
void Cut(Vector2 xy[4], float cos, float sin, bool invert, int corner) {
    int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            // At 45 degrees the ray ends exactly in the opposite corner.
            cos = 1;
            sin = 1;
        }
        // The steps above moved i2 only along the other axis, so the coordinate of i2 read here is
        // still the far edge.
        if (!invert)
            xy[i3].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
        else
            xy[i1].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                // i1 is set before i2 because i2.y is the far end of this interpolation.
                xy[i1].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i2].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (invert)
            xy[i3].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
    }
}

// Cuts one quarter quad to the swept angle about `corner`; false when nothing is left.
bool RadialCut(Corners& q, float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // A clockwise sweep starts at the vertical edge about corners 0 and 2 but at the horizontal
    // edge about 1 and 3, so the side to keep swaps.
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    // The inverted side is what remains beyond the ray: a fill of 0.25 puts the ray at 67.5
    // degrees and keeps the last 22.5.
    if (invert) angle = 1 - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    Cut(q.xy, c, s, invert, corner);
    Cut(q.uv, c, s, invert, corner);
    return true;
}

void AddCorners(UIMesh& mesh, const Corners& q, Color color) {
    Vector3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = {q.xy[i].x, q.xy[i].y, 0};
    mesh.AddQuad(p, q.uv, color);
}

// The fx and fy fractions apply to the drawing rectangle and the texture range alike: for x from 0
// to 200, fx 0.5 to 1 gives 100 to 200 and the right half of the picture.
void SetSub(Corners& q, Vector4 v, float tx0, float ty0, float tx1, float ty1, float fx0, float fx1,
            float fy0, float fy1) {
    float x0 = Mathf::LerpUnclamped(v.x, v.z, fx0), x1 = Mathf::LerpUnclamped(v.x, v.z, fx1);
    float y0 = Mathf::LerpUnclamped(v.y, v.w, fy0), y1 = Mathf::LerpUnclamped(v.y, v.w, fy1);
    float u0 = Mathf::LerpUnclamped(tx0, tx1, fx0), u1 = Mathf::LerpUnclamped(tx0, tx1, fx1);
    float w0 = Mathf::LerpUnclamped(ty0, ty1, fy0), w1 = Mathf::LerpUnclamped(ty0, ty1, fy1);
    q.xy[0] = {x0, y0};
    q.xy[1] = {x0, y1};
    q.xy[2] = {x1, y1};
    q.xy[3] = {x1, y0};
    q.uv[0] = {u0, w0};
    q.uv[1] = {u0, w1};
    q.uv[2] = {u1, w1};
    q.uv[3] = {u1, w0};
}

}  // namespace

// PopulateFilled scales edges by this value without clamping, so above 1 they would run past the
// rectangle.
void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}

// Sprite pixels per canvas unit: a sprite of 200 on a canvas with a reference of 100 gives 2, so
// 64 pixels cover 32 units. A reference of 0 or less counts as 100.
float Image::pixelsPerUnit() const {
    float sppu = sprite ? sprite->pixelsPerUnit() : 100;
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit : 100;
    return ref > 0 ? sppu / ref : sppu / 100;
}

const Texture* Image::mainTexture() const {
    return sprite ? sprite->texture() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!sprite || !r) return;
    float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
    if (ppu <= 0) return;
    Rect sr = sprite->rect();
    // The anchors are brought together first so that the size delta alone sets the size.
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta({sr.width / ppu, sr.height / ppu});
}

float Image::preferredWidth() const {
    if (!sprite) return 0;
    float ppu = pixelsPerUnit();
    // The middle can shrink to nothing, so only the left and right borders ask for room.
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().x + sprite->border().z) / ppu;
    return sprite->rect().width / ppu;
}

float Image::preferredHeight() const {
    if (!sprite) return 0;
    float ppu = pixelsPerUnit();
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().y + sprite->border().w) / ppu;
    return sprite->rect().height / ppu;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    // Sliced images ignore preserveAspect; without a sprite they have no border and fall through
    // to the single quad.
    if (sprite && type == Type::Sliced) {
        PopulateSliced(mesh, r, uv);
        return;
    }
    const Vector4 v = DrawingRect(r);
    if (type != Type::Filled) {
        // Texture coordinates of the image's bottom and top edges; v runs down.
        Corners q;
        SetSub(q, v, uv.xMin(), uv.yMax(), uv.xMax(), uv.yMin(), 0, 1, 0, 1);
        AddCorners(mesh, q, color());
        return;
    }
    PopulateFilled(mesh, v, uv);
}

// Nine parts: the sprite's border keeps its size (shrunk when the rectangle is smaller), the
// middle stretches; the centre part is left out without fillCenter.
void Image::PopulateSliced(UIMesh& mesh, Rect r, Rect uv) const {
    const Color col = color();
    const float tx0 = uv.xMin(), tx1 = uv.xMax(), ty0 = uv.yMax(), ty1 = uv.yMin();
    Vector4 b = sprite->border();  // left, top, right, bottom in sprite pixels
    float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
    if (ppu <= 0) ppu = 1;
    float left = b.x / ppu, top = b.y / ppu, right = b.z / ppu, bottom = b.w / ppu;
    // Both borders shrink by one factor until they just meet: 20 and 40 in a width of 30 become 10
    // and 20. The texture coordinates keep the full border, so the corners are scaled, not
    // cropped.
    if (r.width > 0 && left + right > r.width) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (r.height > 0 && bottom + top > r.height) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Rect sr = sprite->rect();
    Texture* tex = sprite->texture();
    // Texture coordinates span the whole texture, so border pixels are divided by its size and not
    // by the sprite's.
    float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : sr.width;
    float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : sr.height;
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float us[4] = {tx0, tx0 + b.x / tw, tx1 - b.z / tw, tx1};
    // Going up the image lowers v: from a bottom edge at 1, a border of 16 pixels in a texture 64
    // high ends at 0.75.
    float vs[4] = {ty0, ty0 - b.w / th, ty1 + b.y / th, ty1};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // A border of 0 gives an empty row or column, which adds no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            Corners q;
            q.xy[0] = {xs[x], ys[y]};
            q.xy[1] = {xs[x], ys[y + 1]};
            q.xy[2] = {xs[x + 1], ys[y + 1]};
            q.xy[3] = {xs[x + 1], ys[y]};
            q.uv[0] = {us[x], vs[y]};
            q.uv[1] = {us[x], vs[y + 1]};
            q.uv[2] = {us[x + 1], vs[y + 1]};
            q.uv[3] = {us[x + 1], vs[y]};
            AddCorners(mesh, q, col);
        }
}

// The simple and filled drawing rectangle (xMin, yMin, xMax, yMax), narrowed to the sprite's
// aspect when asked.
Vector4 Image::DrawingRect(Rect r) const {
    Vector4 v{r.xMin(), r.yMin(), r.xMax(), r.yMax()};
    if (preserveAspect && sprite && sprite->rect().height > 0 && r.height > 0) {
        float spriteRatio = sprite->rect().width / sprite->rect().height;
        float rectRatio = r.width / r.height;
        Vector2 pv = rectTransform()->pivot();
        // A sprite wider than the rectangle keeps the full width, and the pivot shares out the
        // spare height: 200 x 100 in a 100 x 100 rectangle is 50 high, starting 25 up with a pivot
        // of 0.5 and at the bottom with 0.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            v.y = r.yMin() + (r.height - h) * pv.y;
            v.w = v.y + h;
        } else {
            float w = r.height * spriteRatio;
            v.x = r.xMin() + (r.width - w) * pv.x;
            v.z = v.x + w;
        }
    }
    return v;
}

// The part of the drawing rectangle `v` that the fill amount shows.
void Image::PopulateFilled(UIMesh& mesh, Vector4 v, Rect uv) const {
    const Color col = color();
    float tx0 = uv.xMin(), tx1 = uv.xMax(), ty0 = uv.yMax(), ty1 = uv.yMin();
    if (fillAmount_ < 0.001f) return;
    if (fillMethod == FillMethod::Horizontal) {
        float fill = (tx1 - tx0) * fillAmount_;
        // Origin 1 keeps the right end: x from 0 to 200 at 0.25 starts at 150, and u from 0 to 1
        // starts at 0.75.
        if (fillOrigin == 1) {
            v.x = v.z - (v.z - v.x) * fillAmount_;
            tx0 = tx1 - fill;
        } else {
            v.z = v.x + (v.z - v.x) * fillAmount_;
            tx1 = tx0 + fill;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        // Negative when v runs down, and the same sums still hold: from 1 to 0 at a fill of 0.25
        // it is -0.25, so a fill from the bottom ends at 0.75.
        float fill = (ty1 - ty0) * fillAmount_;
        if (fillOrigin == 1) {
            v.y = v.w - (v.w - v.y) * fillAmount_;
            ty0 = ty1 - fill;
        } else {
            v.w = v.y + (v.w - v.y) * fillAmount_;
            ty1 = ty0 + fill;
        }
    }
    Corners q;
    SetSub(q, v, tx0, ty0, tx1, ty1, 0, 1, 0, 1);
    bool radial = fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical;
    if (!radial || fillAmount_ >= 1) {
        AddCorners(mesh, q, col);
        return;
    }
    if (fillMethod == FillMethod::Radial90) {
        // The whole rectangle is the one quarter, and fillOrigin is directly the corner it turns
        // about, in Corners order.
        if (RadialCut(q, fillAmount_, fillClockwise, fillOrigin)) AddCorners(mesh, q, col);
    } else if (fillMethod == FillMethod::Radial180) {
        // Two halves turn about the middle of one edge: bottom, left, top or right for origins 0
        // to 3. Side 0 is the half that a clockwise sweep enters first, which is why the halves
        // swap places for origins 2 and 3.
        for (int side = 0; side < 2; ++side) {
            float fx0, fx1, fy0, fy1;
            int even = fillOrigin > 1 ? 1 : 0;
            if (fillOrigin == 0 || fillOrigin == 2) {
                fy0 = 0;
                fy1 = 1;
                if (side == even) {
                    fx0 = 0;
                    fx1 = 0.5f;
                } else {
                    fx0 = 0.5f;
                    fx1 = 1;
                }
            } else {
                fx0 = 0;
                fx1 = 1;
                if (side == even) {
                    fy0 = 0.5f;
                    fy1 = 1;
                } else {
                    fy0 = 0;
                    fy1 = 0.5f;
                }
            }
            Corners s;
            SetSub(s, v, tx0, ty0, tx1, ty1, fx0, fx1, fy0, fy1);
            // Each half covers 0.5 of the amount. Clockwise at 0.75, side 0 gets 1.5, clamped to
            // full, and side 1 gets 0.5; the other direction swaps them.
            float val = fillClockwise ? fillAmount_ * 2 - side : fillAmount_ * 2 - (1 - side);
            if (RadialCut(s, Mathf::Clamp01(val), fillClockwise, (side + fillOrigin + 3) % 4))
                AddCorners(mesh, s, col);
        }
    } else {
        // Four quadrants in Corners order, each turning about its inner corner, (corner + 2) % 4,
        // which is the centre of the whole rectangle.
        for (int corner = 0; corner < 4; ++corner) {
            float fx0 = corner < 2 ? 0 : 0.5f, fx1 = corner < 2 ? 0.5f : 1;
            float fy0 = (corner == 0 || corner == 3) ? 0 : 0.5f,
                  fy1 = (corner == 0 || corner == 3) ? 0.5f : 1;
            Corners s;
            SetSub(s, v, tx0, ty0, tx1, ty1, fx0, fx1, fy0, fy1);
            // The remainder is the quadrant's place in the clockwise sweep. With origin 0 at 0.6
            // the total is 2.4, so corners 0 and 1 are full, corner 2 gets 0.4 and corner 3
            // nothing.
            float val = fillClockwise ? fillAmount_ * 4 - ((corner + fillOrigin) % 4)
                                      : fillAmount_ * 4 - (3 - ((corner + fillOrigin) % 4));
            if (RadialCut(s, Mathf::Clamp01(val), fillClockwise, (corner + 2) % 4)) AddCorners(mesh, s, col);
        }
    }
}

bool Image::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    // A threshold of 0 or less turns the alpha test off, and one above 1 can be met by no pixel.
    // With no texture to read, the rectangle test alone decides.
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!sprite || !sprite->texture()) return true;
    Vector2 local;
    RectTransform* rt = rectTransform();
    // This also fails for a null rt, so the lines below run only with a rectangle.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    float nx = (local.x - r.x) / r.width, ny = (local.y - r.y) / r.height;
    Rect sr = sprite->rect();
    int px = static_cast<int>(std::floor(sr.x + nx * sr.width));
    // Pixel rows are counted from the top, so ny is flipped: the top edge, ny = 1, reads row sr.y.
    int py = static_cast<int>(std::floor(sr.y + (1 - ny) * sr.height));
    const Texture* t = sprite->texture();
    // The far edges count as inside the rectangle, so nx = 1 on a sprite filling a texture 64 wide
    // gives column 64, which is pulled back to 63.
    px = std::clamp(px, 0, t->width() - 1);
    py = std::clamp(py, 0, t->height() - 1);
    return t->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
