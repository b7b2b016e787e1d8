/*
 * Computes world placement on demand from local values and keeps parent and child links in step.
 * Nothing is cached: position, rotation and scale walk up the parents on each call, and the world
 * setters convert into the parent's space before storing. SetParent relinks both sides, the
 * scene's root list included, and tells the scene of the change.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <climits>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace dw {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::InterfaceMoved() {
    owner_->scene_->TouchInterface(*owner_, false);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World is parent times local, so local is the inverse parent times world; normalizing keeps
// rounding errors from building up.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: with position 10, no rotation and scale 2, world 12
// gives 1. An axis scaled to 0 cannot be undone and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    auto safe = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) {
        if (newParent == parent_ && parent_) SetAsLastSibling();
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values and activity are read before the links change, since they depend on the parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    Scene& scene = *owner_->scene_;
    scene.TouchInterface(*owner_, true);
    auto& roots = scene.roots_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        roots.erase(std::remove(roots.begin(), roots.end(), owner_), roots.end());
    }
    parent_ = newParent;
    ++scene.hierarchyEdits_;
    if (parent_)
        parent_->children_.push_back(this);
    else
        roots.push_back(owner_);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto safe = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    owner_->RefreshInterface();
    // The notice before the detach counts leaving an interface; this one counts entering another,
    // once membership is refreshed.
    scene.TouchInterface(*owner_, true);
    owner_->HierarchyActivityChanged(wasActive);
}

// Children may share a name: if the first "a" has no "b" below it, the search goes on to the next
// "a".
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    owner_->scene_->TouchInterface(*owner_, true);
    if (!parent_) {
        owner_->SetRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    // The index counts places after removal: in A, B, C, moving A to 1 leaves B, C and gives B, A,
    // C. Clamping sends INT32_MAX to the end.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, const_cast<Transform*>(this));
}

}  // namespace dw
