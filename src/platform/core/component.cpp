/*
 * Implements the component side of enabling, routines and delayed calls. Enabling updates the
 * flags, tells the scene and then runs the entry moment, while timed work is handed to the
 * engine's scheduler with this component as owner. Except for SetReceivesContacts, the methods
 * that reach the object or scheduler expect the component to be attached.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"

namespace dw {

Component::~Component() = default;

// Counting from 1 leaves 0 to mean that no type was assigned, which ComponentCast relies on.
uint32_t NextComponentTypeId() {
    static uint32_t next = 0;
    return ++next;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake, or on an inactive object, only the flag is recorded and no entry moment runs
    // here.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    Scene& scene = gameObject_->scene();
    scene.TouchInterface(*gameObject_, true);
    if (on) {
        // Set before the calls below so that code they run already sees the new state; it also
        // keeps OnDisable from running without an earlier OnEnable.
        onEnableCalled_ = true;
        scene.SyncPhases(*this);
        OnEnable();
        // Start is only queued here, so fields set after enabling are still seen by it.
        scene.QueueStart(*this);
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        scene.SyncPhases(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || gameObject_->pendingDestroy() || !gameObject_->activeInHierarchy()) {
        Log("StartRoutine refused: object '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return gameObject_->scene().engine().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle) return;
    Scheduler& s = gameObject_->scene().engine().scheduler();
    // Only a slot owned by this component is stopped, so a handle from another component has no
    // effect. Returning at the match also ends the loop over the list once Stop has run.
    for (uint32_t slot : routineSlots_)
        if (slot == handle.slot) return s.Stop(handle);
}

void Component::StopAllRoutines() {
    gameObject_->scene().engine().scheduler().StopOwnedBy(*this);
}

void Component::Invoke(std::string name, std::function<void()> call, float delaySeconds) {
    // Unlike StartRoutine, an inactive object is accepted; only destruction refuses the call. The
    // final 0 below is the repeat interval, making this a single call.
    if (destroyed_ || gameObject_->pendingDestroy()) return;
    gameObject_->scene().engine().scheduler().AddCall(this, std::move(name), std::move(call),
                                                      delaySeconds, 0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                                float repeatSeconds) {
    if (destroyed_ || gameObject_->pendingDestroy()) return;
    gameObject_->scene().engine().scheduler().AddCall(this, std::move(name), std::move(call),
                                                      delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view name) {
    if (name.empty()) return;  // an empty name is not "all"; use CancelInvoke()
    gameObject_->scene().engine().scheduler().CancelCallsOf(*this, name);
}

void Component::CancelInvoke() {
    // An empty name selects all calls of this component in the scheduler, which is why the
    // overload above turns empty names away.
    gameObject_->scene().engine().scheduler().CancelCallsOf(*this, {});
}

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_->scene().engine().scheduler().IsCalling(*this, name);
}

void Component::SetReceivesContacts(bool on) {
    if (on == receivesContacts_) return;
    receivesContacts_ = on;
    // The object counts its receivers, so the count moves only on a real change. In a constructor
    // there is no object yet and just the flag is set.
    if (gameObject_) gameObject_->contactReceivers_ += on ? 1 : -1;
}

}  // namespace dw
