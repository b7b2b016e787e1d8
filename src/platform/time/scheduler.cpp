/*
 * Resumes suspended coroutines and runs delayed callbacks once their time has come. Start and
 * AddCall take a slot, reusing freed ones; waits arrive in Suspend through the current scheduler,
 * and Suspend and AddCall queue entries that point at slots. RunDue sets the clocks, then hands
 * due entries to Resume or RunCall. Ending work changes its slot's generation, so entries still
 * queued for it are recognised as stale and need no search. Work that is still executing is only
 * marked, and its slot is released after it returns.
 */
#include "platform/time/scheduler.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/component.h"

namespace dw {

namespace {
// Fills the gap with the last element, so the order of the list is not kept.
void EraseValue(std::vector<uint32_t>& v, uint32_t value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
// Skips 0 on wrap-around, because generation 0 marks an empty RoutineHandle.
uint32_t NextGeneration(uint32_t g) {
    return g + 1 == 0 ? 1 : g + 1;
}
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::abort();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
    // Without a current scheduler nothing is queued, and the coroutine simply stays suspended.
    if (Scheduler* s = Scheduler::Current()) s->Suspend(kind, seconds, h);
}

// The condition is tested before the first wait, so one that already holds costs no frame. It is
// taken by value because the coroutine outlives the caller's argument.
Routine WaitUntil(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

// Destroying the outermost frame is enough: a nested routine is owned by a Routine object inside
// the frame that awaits it.
Scheduler::~Scheduler() {
    for (auto& s : routines_)
        if (s.live && s.top) s.top.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    uint32_t slot;
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& s = routines_[slot];
    s.top = routine.Release();
    s.leaf = s.top;
    s.owner = owner;
    s.live = true;
    s.stopRequested = false;
    ++liveRoutines_;
    if (owner) owner->routineSlots_.push_back(slot);
    // Taken before Resume, since a routine that ends at once changes the generation; IsRunning
    // then fails and the caller gets an empty handle.
    RoutineHandle handle{slot, s.generation};
    Resume(slot);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void Scheduler::Resume(uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    // Resumes can nest: when the routine in slot 0 starts one in slot 1, the running slot goes 0,
    // 1 and back to 0, so later waits of the first are booked to the right slot.
    uint32_t previous = runningSlot_;
    runningSlot_ = slot;
    s.running = true;
    // Resumes the innermost suspended routine; when that one ends, control passes straight to the
    // routine awaiting it, so `top` is done only when the whole chain is.
    s.leaf.resume();
    s.running = false;
    runningSlot_ = previous;
    if (s.top.done() || s.stopRequested) Finish(slot);
}

void Scheduler::Finish(uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    if (!s.live) return;
    if (s.running) {  // stopped from inside itself: ends when it next suspends
        s.stopRequested = true;
        return;
    }
    s.live = false;
    s.generation = NextGeneration(s.generation);
    --liveRoutines_;
    if (s.owner) EraseValue(s.owner->routineSlots_, slot);
    s.owner = nullptr;
    // The slot is fully released before the frame is destroyed, because a destructor may call
    // Start and be given this same slot; `s` must not be touched after that.
    auto top = std::exchange(s.top, {});
    s.leaf = {};
    freeRoutines_.push_back(slot);
    top.destroy();  // may run destructors of the routine's locals, which may start new work
}

// An empty or outdated handle does nothing, even if its slot now holds another routine.
void Scheduler::Stop(const RoutineHandle& handle) {
    if (IsRunning(handle)) Finish(handle.slot);
}

void Scheduler::StopOwnedBy(Component& owner) {
    // A copy, because Finish removes slots from the owner's list during the loop.
    std::vector<uint32_t> slots = owner.routineSlots_;
    for (uint32_t slot : slots) Finish(slot);
}

bool Scheduler::IsRunning(const RoutineHandle& handle) const {
    if (!handle || handle.slot >= routines_.size()) return false;
    const RoutineSlot& s = routines_[handle.slot];
    return s.live && s.generation == handle.generation && !s.stopRequested;
}

void Scheduler::Suspend(WaitKind kind, double seconds, std::coroutine_handle<> leaf) {
    if (runningSlot_ == UINT32_MAX) return;  // not inside a routine: nothing will resume it
    RoutineSlot& s = routines_[runningSlot_];
    s.leaf = leaf;
    // Makes entries from earlier waits of this routine stale.
    ++s.waitSeq;
    // No entry is queued for a routine asked to stop; Resume finishes it as soon as control
    // returns there.
    if (s.stopRequested) return;
    Entry e{0, seq_++, runningSlot_, s.generation, s.waitSeq, false};
    switch (kind) {
        case WaitKind::GameTime:
            e.due = gameNow_ + std::max(0.0, seconds);
            gameHeap_.push(e);
            break;
        case WaitKind::RealTime:
            e.due = realNow_ + std::max(0.0, seconds);
            realHeap_.push(e);
            break;
        case WaitKind::Frame:
            // Stores the frame in which the wait began: one registered in frame 10 resumes when
            // RunDue gets frame 11.
            e.due = static_cast<double>(frame_);
            nextFrame_.push_back(e);
            break;
    }
}

uint32_t Scheduler::AddCall(Component* owner, std::string name, std::function<void()> call,
                            double delay, double repeat) {
    uint32_t slot;
    if (!freeCalls_.empty()) {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        slot = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    CallSlot& c = calls_[slot];
    c.owner = owner;
    c.name = std::move(name);
    c.call = std::move(call);
    // A repeat interval must be positive, or a repeated call could never let the frame end.
    c.repeat = repeat > 0 ? std::max(repeat, 1e-4) : 0;
    c.live = true;
    ++liveCalls_;
    if (owner) owner->invokeSlots_.push_back(slot);
    // A negative delay counts as zero; the call still waits for a RunDue pass and is never made
    // from here.
    gameHeap_.push(Entry{gameNow_ + std::max(0.0, delay), seq_++, slot, c.generation, 0, true});
    return slot;
}

void Scheduler::CancelCall(uint32_t slot) {
    if (slot >= calls_.size() || !calls_[slot].live) return;
    CallSlot& c = calls_[slot];
    c.live = false;
    c.generation = NextGeneration(c.generation);
    --liveCalls_;
    if (c.owner) EraseValue(c.owner->invokeSlots_, slot);
    c.owner = nullptr;
    if (!c.running) FreeCall(slot);  // a running call is freed when it returns
}

// Dropping the function destroys what it captured, so this must not happen while it is executing.
void Scheduler::FreeCall(uint32_t slot) {
    CallSlot& c = calls_[slot];
    c.call = nullptr;
    c.name.clear();
    freeCalls_.push_back(slot);
}

void Scheduler::CancelCallsOf(Component& owner, std::string_view name) {
    // A copy, because CancelCall removes slots from the owner's list during the loop.
    std::vector<uint32_t> slots = owner.invokeSlots_;
    for (uint32_t slot : slots)
        if (name.empty() || calls_[slot].name == name) CancelCall(slot);
}

// A one-time call still counts while it is running, as it leaves the owner's list only afterwards.
bool Scheduler::IsCalling(const Component& owner, std::string_view name) const {
    for (uint32_t slot : owner.invokeSlots_)
        if (name.empty() || calls_[slot].name == name) return true;
    return false;
}

bool Scheduler::EntryLive(const Entry& e) const {
    if (e.isCall) {
        const CallSlot& c = calls_[e.slot];
        return c.live && c.generation == e.generation;
    }
    const RoutineSlot& s = routines_[e.slot];
    // Only the entry of the latest suspension matches waitSeq, and a routine that is already
    // running cannot be resumed again.
    return s.live && s.generation == e.generation && s.waitSeq == e.waitSeq && !s.running &&
           !s.stopRequested;
}

void Scheduler::RunCall(const Entry& e, Heap& heap) {
    CallSlot& c = calls_[e.slot];
    // The next run is queued before the call, timed from the due time and not from now. With a due
    // time of 1.0, an interval of 0.1 and a clock at 1.35, it runs for 1.0, 1.1, 1.2 and 1.3 in
    // one pass. If the call cancels itself, the queued entry goes stale.
    if (c.repeat > 0) {
        // Keeps its sequence number so that it can catch up within this frame.
        heap.push(Entry{e.due + c.repeat, e.seq, e.slot, e.generation, 0, true});
    }
    c.running = true;
    c.call();
    c.running = false;
    if (!c.live) {
        FreeCall(e.slot);  // cancelled while it ran
    } else if (c.repeat <= 0) {
        CancelCall(e.slot);  // a delayed call is done
    }
}

void Scheduler::RunHeap(Heap& heap, double now, uint64_t snapshot) {
    std::vector<Entry> later;
    while (!heap.empty() && heap.top().due <= now) {
        Entry e = heap.top();
        heap.pop();
        if (!EntryLive(e)) continue;
        if (e.seq >= snapshot) {  // registered during this phase: next frame at the earliest
            // Held outside the heap until the loop ends; pushed back at once, it would come up
            // again immediately and the loop would not finish.
            later.push_back(e);
            continue;
        }
        if (e.isCall)
            RunCall(e, heap);
        else
            Resume(e.slot);
    }
    for (const Entry& e : later) heap.push(e);
}

void Scheduler::RunDue(double gameNow, double realNow, uint64_t frame) {
    SetClocks(gameNow, realNow, frame);
    // Entries numbered below this existed before the pass. Both heaps and the frame list share it,
    // so a game-time routine that then waits on real time is not resumed twice in one pass.
    uint64_t snapshot = seq_;
    RunHeap(gameHeap_, gameNow, snapshot);
    RunHeap(realHeap_, realNow, snapshot);
    if (!nextFrame_.empty()) {
        std::vector<Entry> due;
        // Resumed routines may add to nextFrame_, so the loop walks a separate list.
        due.swap(nextFrame_);
        for (const Entry& e : due) {
            // Also keeps waits registered earlier in this same frame, before RunDue was called.
            if (e.due >= static_cast<double>(frame) || e.seq >= snapshot) {
                nextFrame_.push_back(e);
            } else if (EntryLive(e)) {
                Resume(e.slot);
            }
        }
    }
}

}  // namespace dw
