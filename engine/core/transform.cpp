/*
 * Stores a local pose per node and works out world values on demand by walking up the parents; no
 * world value is cached. World setters convert into the parent's space and go through the local
 * setters, which flag the whole subtree as changed. SetParent rewires the hierarchy, rebases the
 * pose if asked, moves the object between scenes and wakes or disables its behaviours. A node's
 * parent_ and that parent's children_ must agree, because the sibling methods search one through
 * the other.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

// Copies the pose alone. Parent and children start out empty, so the copy is detached.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (!object_ || !object_->scene()) return 0;
        // A root has no parent list to search, so its index is its place among the scene's roots.
        auto roots = object_->scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == object_) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The clamp comes after the removal, so the index counts the other siblings only. In [A, B,
    // C], moving A to 3 clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->MarkChanged();
}

void Transform::SetAsLastSibling() {
    // childCount() is one past the last valid index; SetSiblingIndex clamps it.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // `start` may equal the length: after a trailing slash the last part is empty and is skipped,
    // so "a/b/" finds the same node as "a/b". An empty path gives this transform itself.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            // Among children of the same name the first one wins, and the search doesn't come back
            // to try the others.
            for (Transform* c : cur->children_)
                if (c->gameObject()->name == part) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the node itself too, so this also refuses self-parenting. A cycle
    // would make the walks up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform.SetParent: cannot attach '" + name() + "' below itself");
        return;
    }
    bool wasActive = object_ ? object_->activeInHierarchy() : false;
    // The world pose must be read before parent_ changes, since it is derived through the old
    // parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_->MarkChanged();
    }
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(newParent->rotation()) * wr;
            Vector3 ps = newParent->lossyScale();
            // A world scale of 3 under a parent scale of 2 becomes a local 1.5. A parent axis of 0
            // gives 0 instead of dividing by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                           ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    if (object_ && newParent && newParent->object_ && newParent->object_->scene() != object_->scene())
        Scene::MoveSubtree(object_, newParent->object_->scene());
    MarkChanged();
    // An object still under construction is left alone here, because World::EndBuild wakes its
    // behaviours.
    if (object_ && !object_->constructing_) {
        bool nowActive = object_->activeInHierarchy();
        if (wasActive && !nowActive) World::DeactivateTree(object_);
        if (!wasActive && nowActive) World::ActivateTree(object_);
    }
}

void Transform::MarkChanged() {
    hasChanged = true;
    OnTransformChanged();
    // Descendants are flagged too, as their world pose depends on this node.
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing keeps rounding errors from building up when rotations are multiplied again and
    // again.
    localRotation_ = q.normalized();
    MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis and rotation is ignored, so the skew from a rotated child under
    // an unevenly scaled parent doesn't show here.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 d, bool worldSpace) {
    // Both branches move in world space. The local one turns d by the rotation but doesn't scale
    // it, so the distance stays as given.
    if (worldSpace)
        SetPosition(position() + d);
    else
        SetPosition(position() + TransformDirection(d));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    SetRotation(Quaternion::LookRotation(worldPoint - position(), up));
}

}  // namespace engine
