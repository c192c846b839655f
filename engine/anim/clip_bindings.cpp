/*
 * Turns sampled property values into changes on objects in two stages. Write collects transform
 * axes, colour channels and the active flag in one Pose record per object, with masks telling
 * which parts were written, but sends group and image values straight to their components. Finish
 * merges each record with the object's live values, applies it, switches active flags and empties
 * the list, so the same Writer can take the next sample.
 */
#include "engine/anim/clip_bindings.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"

namespace engine::ClipBindings {

namespace {

void SetAxis(Vector3& v, int axis, float value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}

// Mask bits 1, 2 and 4 stand for x, y and z. A mask of 5 takes x and z from `set` and keeps the
// current y.
Vector3 Merge(Vector3 current, Vector3 set, int mask) {
    if (mask & 1) current.x = set.x;
    if (mask & 2) current.y = set.y;
    if (mask & 4) current.z = set.z;
    return current;
}

// Group and image properties of the target; missing components are skipped.
void WriteUi(Object* target, AnimProperty property, float value) {
    switch (property) {
        case AnimProperty::GroupAlpha:
            if (auto* g = target->GetComponent<UIGroup>()) g->alpha = value;
            break;
        case AnimProperty::GroupInteractable:
            if (auto* g = target->GetComponent<UIGroup>()) g->interactable = value >= 0.5f;
            break;
        case AnimProperty::GroupBlocksRaycasts:
            if (auto* g = target->GetComponent<UIGroup>()) g->blocksRaycasts = value >= 0.5f;
            break;
        case AnimProperty::FillAmount:
            if (auto* i = target->GetComponent<Image>()) i->SetFillAmount(value);
            break;
        default:
            break;
    }
}

}  // namespace

bool IsFlag(AnimProperty p) {
    return p == AnimProperty::GroupInteractable || p == AnimProperty::GroupBlocksRaycasts ||
           p == AnimProperty::Active;
}

// Finds the record by linear search or appends one. The reference holds only until the next call,
// since an append may move the vector's storage.
Writer::Pose& Writer::PoseOf(Object* o) {
    for (auto& p : poses_)
        if (p.object.get() == o) return p;
    poses_.push_back({});
    poses_.back().object = o;
    return poses_.back();
}

void Writer::Write(Object* target, AnimProperty property, float value) {
    int index = static_cast<int>(property);
    // The range tests and the modulo depend on the order of the enum: position, scale, then Euler
    // angles, each as x, y, z from value 0. Value 4, for example, lands on axis 1 of the scale.
    // Reordering those entries would send values to the wrong axis.
    if (property <= AnimProperty::LocalEulerZ) {
        Pose& p = PoseOf(target);
        int axis = index % 3;
        if (property <= AnimProperty::LocalPositionZ) {
            SetAxis(p.position, axis, value);
            // Axis 2 sets bit 4, the z bit that Merge tests. A second write to the same axis
            // replaces the first.
            p.positionMask |= 1 << axis;
        } else if (property <= AnimProperty::LocalScaleZ) {
            SetAxis(p.scale, axis, value);
            p.scaleMask |= 1 << axis;
        } else {
            SetAxis(p.euler, axis, value);
            p.eulerMask |= 1 << axis;
        }
        return;
    }
    if (property == AnimProperty::Active) {
        // Stores 0 or 1; the initial -1 means no active value was written, so Finish leaves the
        // flag alone.
        PoseOf(target).activeValue = value >= 0.5f ? 1 : 0;
        return;
    }
    if (property >= AnimProperty::ColorR && property <= AnimProperty::ColorA) {
        Pose& p = PoseOf(target);
        // Gives 0 to 3, which must match the r, g, b, a order of the pointer array in Finish.
        int channel = static_cast<int>(property) - static_cast<int>(AnimProperty::ColorR);
        p.color[channel] = value;
        p.colorMask |= 1 << channel;
        return;
    }
    WriteUi(target, property, value);
}

void Writer::Finish() {
    for (auto& p : poses_) {
        Object* o = p.object.get();
        // The Ref can yield null by now; such a record is dropped.
        if (!o) continue;
        Transform* t = o->transform();
        if (p.positionMask) t->SetLocalPosition(Merge(t->localPosition(), p.position, p.positionMask));
        if (p.scaleMask) t->SetLocalScale(Merge(t->localScale(), p.scale, p.scaleMask));
        if (p.eulerMask) {
            // With all three angles written the current rotation need not be read; otherwise the
            // missing angles come from it.
            Vector3 e = p.eulerMask == 7 ? p.euler : Merge(t->localEulerAngles(), p.euler, p.eulerMask);
            t->SetLocalEulerAngles(e);
        }
        if (p.colorMask)
            if (auto* g = o->GetComponent<Graphic>()) {
                // Starting from the live colour keeps the channels that no curve wrote, such as
                // alpha when only r, g and b are animated.
                Color c = g->color();
                float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
                for (int i = 0; i < 4; ++i)
                    if (p.colorMask & (1 << i)) *channels[i] = p.color[i];
                g->SetColor(c);
            }
    }
    // Active flags last: deactivating may stop the player that is writing.
    for (auto& p : poses_)
        if (Object* o = p.object.get(); o && p.activeValue >= 0 && o->activeSelf() != (p.activeValue == 1))
            o->SetActive(p.activeValue == 1);
    // Without this, old masks would apply these values again at the next Finish.
    poses_.clear();
}

}  // namespace engine::ClipBindings
