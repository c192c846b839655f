#pragma once
// `Transform`: an object's place in the hierarchy and its local pose (position, rotation, scale).
// World values are derived through the parents. Children are kept in sibling order.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& o);
    ~Transform() override;
    ENGINE_CLONEABLE(Transform)

    /* HIERARCHY */
    Transform* parent() const { return parent_; }
    // Attaches under `parent` (nullptr: the scene root). With worldPositionStays the world pose is
    // kept; otherwise the local pose is. The object moves to the parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // Finds a descendant by a "/"-separated path of child names; nullptr when missing.
    Transform* Find(const std::string& path) const;

    /* LOCAL POSE */
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    /* WORLD POSE */
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 euler, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    // Set by every pose or hierarchy change; cleared by whoever reads it.
    bool hasChanged = true;

  protected:
    // Called after the local pose or the parent changed (RectTransform recomputes its layout).
    virtual void OnTransformChanged() {}
    void MarkChanged();

  private:
    friend class Object;
    friend class World;
    friend class Scene;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
