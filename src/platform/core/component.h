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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class GameObject;
class Transform;
class Collider2D;
class Engine;

// The per-frame phases a component can take part in, as bits.
namespace Phases {
inline constexpr unsigned kFixedUpdate = 1u << 0;
inline constexpr unsigned kUpdate = 1u << 1;
inline constexpr unsigned kLateUpdate = 1u << 2;
inline constexpr int kCount = 3;
}  // namespace Phases

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // Added to an object (always, except between construction and AddComponent).
    bool attached() const { return gameObject_ != nullptr; }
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
    // Creation order among the components of all scenes (the order phases run them in).
    uint64_t serial() const { return serial_; }
    // The concrete class, as a dense number (see ComponentTypeId).
    uint32_t typeId() const { return typeId_; }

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
    // Said by the constructor of a kind whose object roots an interface tree (a canvas): moves,
    // activity and parenting below it then count as changes of the interface's layout.
    void MarkInterfaceRoot() { rootsInterface_ = true; }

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
    bool rootsInterface_ = false;
    bool inPhaseLists_ = false;  // live: in the scene's lists of the phases it uses
    unsigned phases_ = 0;        // Phases bits of the entry moments the class overrides
    uint32_t typeId_ = 0;
    uint64_t serial_ = 0;
    std::vector<uint32_t> routineSlots_;  // scheduler slots this component owns
    std::vector<uint32_t> invokeSlots_;
};

// Dense numbers from 1 for the concrete component classes, given out as each is first added.
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

// Which phases a class takes part in: those whose entry moment it (or a base between it and
// Component) overrides. A moment that cannot be named from here (private, or in two bases)
// counts as overridden, so the answer is never too small.
template <class T>
constexpr unsigned PhasesOf() {
    using Moment = void (Component::*)();
    unsigned bits = 0;
    if constexpr (!requires { &T::FixedUpdate; }) {
        bits |= Phases::kFixedUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Moment>) {
        bits |= Phases::kFixedUpdate;
    }
    if constexpr (!requires { &T::Update; }) {
        bits |= Phases::kUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::Update), Moment>) {
        bits |= Phases::kUpdate;
    }
    if constexpr (!requires { &T::LateUpdate; }) {
        bits |= Phases::kLateUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Moment>) {
        bits |= Phases::kLateUpdate;
    }
    return bits;
}

// The component as a T (a component class or another base, such as an interface), or nullptr.
// Answers come from a table per T indexed by the component's concrete class: the first look-up
// for a class asks dynamic_cast once, later ones reuse its answer, so look-ups by kind cost an
// index instead of a walk of the class hierarchy.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    // Per concrete class: kUnknown, kNo, or the offset of the T inside the object.
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNo = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t> table;
    uint32_t id = c->typeId();
    if (id == 0) return dynamic_cast<T*>(c);  // not added through AddComponent
    if (id >= table.size()) table.resize(id + 1, kUnknown);
    std::ptrdiff_t& entry = table[id];
    if (entry == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        entry = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNo;
        return t;
    }
    if (entry == kNo) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry);
    }
}

}  // namespace dw
