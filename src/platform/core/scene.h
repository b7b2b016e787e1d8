#pragma once
// The objects of the running scene and the rules of their life.
//
// The scene owns every object; objects marked persistent survive a scene load. Finds see only
// objects active in the hierarchy that are not being destroyed, in creation order. Destroy is
// deferred to the end of the frame, but a destroyed object's routines and calls stop at once
// and it gets no more entry moments or contacts.

#include <functional>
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

    // Frame phases, driven by the Engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool hasFocus);
    // Destroys what is pending; returns when nothing more is.
    void FlushDestroyed();
    // Destroys every object that is not persistent and takes the new name.
    void Clear(std::string newName);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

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

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order, for the per-frame moments
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int buildDepth_ = 0;
    uint64_t nextSerial_ = 1;
};

}  // namespace dw
