#pragma once
// The objects of the running scene and the rules of their life.
//
// The scene owns every object; objects marked persistent survive a scene load. Finds see only
// objects active in the hierarchy that are not being destroyed, in creation order; the finds
// by tag look only at the objects of that tag, kept in a list per tag. Destroy is
// deferred to the end of the frame, but a destroyed object's routines and calls stop at once
// and it gets no more entry moments or contacts.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"

namespace dw {

class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine) : engine_(&engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // A new empty object (active), optionally under a parent (local placement at its origin).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a template at a world position and rotation, optionally under a parent.
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Counts the changes that can alter which objects the finds by a tag other than the default
    // see: activations (but of untagged objects without children, which change no such answer),
    // reparenting, retagging, destruction. Equal counts mean equal answers, for caches.
    uint64_t hierarchyEdits() const { return hierarchyEdits_; }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (Visible(*o))
                if (T* t = o->GetComponent<T>(); t && t->enabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (Visible(*o))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Template building: Awake of everything added inside waits for EndBuild.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Frame phases, driven by the Engine. Each phase runs the live components that use it (those
    // whose class overrides its moment, started, enabled, on an active object, not being
    // destroyed) in creation order, from lists kept as components change; a component that
    // leaves or joins the list during the phase is run if and only if it is live when the phase
    // reaches its place, and never twice. Components created during a phase wait for the next.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool hasFocus);
    // Destroys what is pending; returns when nothing more is.
    void FlushDestroyed();
    // Destroys every object that is not persistent and takes the new name.
    void Clear(std::string newName);

    // Changes of the interface trees (objects at or below a canvas), as counters that grow:
    // `interfaceStructure` with activity, parenting, sibling order, objects and components
    // made, enabled, disabled or destroyed; `interfaceLayout` with those and with every move,
    // turn or scale of an interface object. The pointer's hover is looked up again when the
    // layout changed; kept lists of the interface are rebuilt when its structure did. Code that
    // changes the interface by writing fields while it is shown (a RectTransform's placement,
    // a graphic's raycastTarget, a group's blocksRaycasts, a canvas's sortingOrder) says so with
    // MarkInterfaceLayoutChanged (RectTransform::LayoutChanged).
    uint64_t interfaceStructure() const { return interfaceStructure_; }
    uint64_t interfaceLayout() const { return interfaceLayout_; }
    void MarkInterfaceLayoutChanged() { ++interfaceLayout_; }

    // Today's frame without the kept lists: every phase walks every component and the event
    // system raycasts every canvas every frame, finding them by a scan of all objects. Only the
    // frame benchmark turns it on, to compare both in one run.
    bool fullScanFrames() const { return fullScanFrames_; }
    void SetFullScanFrames(bool on) { fullScanFrames_ = on; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void ActivityChanged(const GameObject& o);

    bool Visible(const GameObject& o) const { return !o.pendingDestroy_ && o.activeInHierarchy(); }
    void Register(Component& c, bool enabled);
    void Wake(Component& c);  // Awake, then OnEnable when enabled; queue for Start
    void QueueStart(Component& c);
    void MarkDestroyed(GameObject& o);
    void TearDown(GameObject& o);  // OnDisable / OnDestroy of o and below, stop work
    void MarkErased(GameObject& o);
    void EraseObjects(const std::vector<GameObject*>& tops);
    template <class F>
    void ForEachLive(F&& f);
    template <class F>
    void RunPhase(int phase, F&& f);
    // Puts the component into the lists of its phases or takes it out, as its state says.
    void SyncPhases(Component& c);
    // Counts a change of `o` when it is part of, or holds, an interface tree.
    void TouchInterface(const GameObject& o, bool structural);
    bool AffectsInterface(const GameObject& o) const;
    void Retag(GameObject& o, std::string tag);

    // Live components of one phase in creation order; `edits` counts insertions and removals
    // so that a running phase notices them.
    struct PhaseList {
        std::vector<Component*> items;
        uint64_t edits = 0;
    };

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order, for the per-frame moments
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    PhaseList phaseLists_[Phases::kCount];
    // The objects of each tag but the default one, in creation order, for the finds by tag.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    bool erasingTagged_ = false;  // the objects leaving in this flush include tagged ones
    std::vector<GameObject*> interfaceRootObjects_;  // objects with a canvas
    uint64_t interfaceStructure_ = 0;
    uint64_t interfaceLayout_ = 0;
    bool fullScanFrames_ = false;
    int buildDepth_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t hierarchyEdits_ = 0;
};

}  // namespace dw
