#pragma once
// Base class of everything that gives an object behaviour.
//
// The engine calls the entry moments below; a component overrides the ones it needs:
// - Awake: once, inside Instantiate / AddComponent (after the whole template is built), also
//   when the component starts disabled; deferred to the first activation for an object that is
//   created inactive.
// - OnEnable / OnDisable: whenever the component becomes active-and-enabled or stops being so.
// - Start: once, at the start of the first frame in which the object is active and the component
//   enabled, or before the next physics step of the frame for one activated by a physics step;
//   never inside Instantiate, SetActive or enabling, so a field set right after Instantiate is
//   seen by Start.
// - Update (every frame), FixedUpdate (every physics step), LateUpdate (after routines): only
//   while active, enabled and started.
// - OnTriggerEnter2D / Stay / Exit: contacts of this object's colliders, with the other collider.
// - OnTapped: the object was pressed in the world (front-most collider under the pointer).
// - OnApplicationFocus(false): the window lost focus.
// - OnDestroy: the object or component is being destroyed.
//
// Routines started by a component belong to it: they run whether or not it is enabled, and stop
// when its object is deactivated or destroyed. Delayed and repeated calls run whether or not the
// component is enabled or its object active, until cancelled or the object is destroyed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class GameObject;
class Transform;
class Collider2D;
class Engine;

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Whether contact moments are delivered to this component. Kinds that never handle them
    // (colliders, renderers) turn it off, so the many colliders of a road area cost nothing
    // per contact.
    bool receivesContacts() const { return receivesContacts_; }
    // Destroy was asked for this component itself (or it is gone): it hears no more contacts,
    // although the removal waits for the end of the frame. (For its object, see pendingDestroy.)
    bool destroyRequested() const { return destroyed_ || destroyRequested_; }

    // Entry moments.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnTapped() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnDestroy() {}

    // Timed routines. Starting one on an inactive object does nothing and returns an empty
    // handle. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // Harmless on an empty, finished or already stopped handle.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed and repeated calls, in game time, identified by name for cancellation.
    void Invoke(std::string name, std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                         float repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // all of this component's calls
    bool IsInvoking(std::string_view name) const;

  protected:
    void SetReceivesContacts(bool on);

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Scheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool destroyed_ = false;
    bool destroyRequested_ = false;  // Destroy(component) was called
    bool queuedForStart_ = false;
    bool receivesContacts_ = true;
    std::vector<uint32_t> routineSlots_;  // scheduler slots this component owns
    std::vector<uint32_t> invokeSlots_;
};

}  // namespace dw
