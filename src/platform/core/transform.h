#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the
// ordered list of its children. Sibling order is also the drawing order of interface objects.

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace dw {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Setters that change an object of an interface tree also tell the scene that the
    // interface's layout changed (the pointer's hover is looked up again).
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (inInterface_ && !(p == localPosition_)) InterfaceMoved();
        localPosition_ = p;
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (inInterface_ && !(q == localRotation_)) InterfaceMoved();
        localRotation_ = q;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (inInterface_ && !(s == localScale_)) InterfaceMoved();
        localScale_ = s;
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    // Heading about z in degrees [0, 360) of the world rotation.
    float eulerZ() const { return rotation().EulerZ(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Transform* parent() const { return parent_; }
    // Makes this a child of `newParent` (nullptr: a root), as the last sibling. With
    // worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, active or not; "a/b" walks down. nullptr when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  private:
    friend class GameObject;
    friend class Scene;
    void InterfaceMoved();
    GameObject* owner_;
    bool inInterface_ = false;  // see GameObject::inInterface
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace dw
