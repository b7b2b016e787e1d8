#pragma once
// An object of a scene: a name, a tag, an active flag, a Transform and the components it owns.
//
// Objects are owned by the Scene; hold a Ref<GameObject> to keep track of one. Activity: an
// object is active in the hierarchy when it and all its parents are active. Deactivating stops
// the routines of every component below it and calls their OnDisable; re-activating calls
// OnEnable again (and Awake first for components that never had it).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace dw {

class Scene;

class GameObject : public Tracked {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component. Awake (and OnEnable) run at once unless a template is being built, in
    // which case they run when the whole template is done; for an inactive object they wait for
    // its first activation. Set `enabled` false before Awake by passing startEnabled = false.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return Add<T>(true, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& AddDisabledComponent(Args&&... args) {
        return Add<T>(false, std::forward<Args>(args)...);
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; includeInactive also searches
    // inactive descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // How many of the components take contact moments (receivesContacts); physics skips the
    // objects with none.
    int contactReceivers() const { return contactReceivers_; }

    // Child object lookup by name (also inactive children); "a/b" walks down.
    GameObject* FindChild(std::string_view path) const;
    // Creates a new empty child object (placed at the parent's origin).
    GameObject& CreateChild(std::string name);

    bool pendingDestroy() const { return pendingDestroy_; }
    bool persistent() const { return persistent_; }
    // Creation order among the objects of the scene.
    uint64_t serial() const { return serial_; }
    // The object or an ancestor carries an interface root (a canvas).
    bool inInterface() const { return transform_.inInterface_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    template <class T, class... Args>
    T& Add(bool enabled, Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.typeId_ = ComponentTypeId<T>();
        ref.phases_ = PhasesOf<T>();
        Attach(std::move(owned), enabled);
        return ref;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, bool enabled);
    // Called after this object's activity in the hierarchy may have changed.
    void HierarchyActivityChanged(bool wasActive);
    void PropagateActivation(bool nowActive);
    // Recomputes whether this object and those below it are in an interface tree.
    void RefreshInterface();
    int RootIndex() const;
    void SetRootIndex(int index);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool erased_ = false;  // leaving the scene's lists in this flush
    bool persistent_ = false;
    uint64_t serial_ = 0;  // creation order, for stable finds
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int contactReceivers_ = 0;
    int interfaceRoots_ = 0;  // own components that root an interface tree
};

// Shows or hides the object a reference holds (its own flag, as SetActive); nothing once it is
// gone. Shown reads that flag, false for a reference to nothing.
inline void SetShown(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
inline bool Shown(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}
// The component of that kind on the object a reference holds; nullptr once it is gone.
template <class T>
T* ComponentOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace dw
