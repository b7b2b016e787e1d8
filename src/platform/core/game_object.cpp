/*
 * Keeps an object's activity, components and interface membership in step with its scene. A change
 * of the active flag goes down the tree only when activity in the hierarchy really changed, and
 * each component's onEnableCalled_ keeps OnEnable and OnDisable paired. Waking and start queues
 * are left to the Scene.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace dw {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string t) {
    if (t != tag_) scene_->Retag(*this, std::move(t));
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->owner_->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes. Under an inactive parent it is false both before and after, so
    // no component is notified.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    scene_->ActivityChanged(*this);
    scene_->TouchInterface(*this, true);
    HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !pendingDestroy_) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    Scheduler& sched = scene_->engine().scheduler();
    // Index loops: entry moments may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                // During a build, Awake is put off through the scene's queue.
                if (scene_->buildDepth_ > 0) {
                    scene_->pendingAwake_.push_back(&c);
                    continue;
                }
                scene_->Wake(c);
            } else if (c.enabled_ && !c.onEnableCalled_) {
                // Set before the call, so that if OnEnable deactivates the object, the nested pass
                // sees the flag and calls OnDisable.
                c.onEnableCalled_ = true;
                scene_->SyncPhases(c);
                c.OnEnable();
                scene_->QueueStart(c);
            }
        } else {
            if (c.onEnableCalled_) {
                c.onEnableCalled_ = false;
                scene_->SyncPhases(c);
                c.OnDisable();
            }
            // Outside the check above, so routines of disabled components stop too, as do those
            // OnDisable has just started.
            sched.StopOwnedBy(c);
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject& child = transform_.children_[i]->gameObject();
        // A child switched off by its own flag was inactive before and stays so, and its whole
        // branch is skipped.
        if (child.activeSelf_) child.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c, bool enabled) {
    Component& ref = *c;
    ref.gameObject_ = this;
    ref.enabled_ = enabled;
    if (ref.receivesContacts()) ++contactReceivers_;
    components_.push_back(std::move(c));
    if (ref.rootsInterface_ && ++interfaceRoots_ == 1) {
        scene_->interfaceRootObjects_.push_back(this);
        RefreshInterface();
    }
    scene_->TouchInterface(*this, true);
    // Comes last because registering can run Awake, which must find the component attached and the
    // interface state up to date.
    scene_->Register(ref, enabled);
}

void GameObject::RefreshInterface() {
    const Transform* p = transform_.parent_;
    // Relies on the parent's stored flag, so parents are refreshed before their children.
    bool in = interfaceRoots_ > 0 || (p && p->inInterface_);
    transform_.inInterface_ = in;
    for (Transform* child : transform_.children_) child->owner_->RefreshInterface();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

int GameObject::RootIndex() const {
    auto& roots = scene_->roots_;
    // Gives the size of the root list when this object is not a root.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = scene_->roots_;
    // Removed first, so the index counts positions among the other roots: with A, B, C, moving A
    // to 2 gives B, C, A. Call it for roots only, as the insert below adds the object even if it
    // was not in the list.
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace dw
