#pragma once
// The scheduler of timed routines and delayed calls.
//
// Waiting work sits in two heaps ordered by due time (game time and real time) and a list for
// the next frame, so the cost of a frame grows with what is due, not with what is waiting.
// Entries are validated by slot generation when they come due: a stopped routine or cancelled
// call leaves a stale entry behind that is dropped, and is never resumed. Work registered while
// the due work of a frame runs waits at least until the next frame, except that a repeated call
// catches up within the frame when its interval is shorter than the frame.

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"

namespace dw {

class Component;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Takes the routine, runs it up to its first wait and keeps it until it ends or is stopped.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;

    uint32_t AddCall(Component* owner, std::string name, std::function<void()> call, double delay,
                     double repeat);
    void CancelCall(uint32_t slot);
    void CancelCallsOf(Component& owner, std::string_view name);  // empty name: all
    bool IsCalling(const Component& owner, std::string_view name) const;

    // Runs everything due at these clocks: game-time work, then real-time work, then the
    // routines that waited for this frame.
    // `frame` is the number of the frame being run; NextFrame waits registered in an earlier
    // frame resume now.
    void RunDue(double gameNow, double realNow, uint64_t frame);

    // Called by the waits of the running routine.
    void Suspend(WaitKind kind, double seconds, std::coroutine_handle<> leaf);

    // Clocks seen by newly registered waits.
    void SetClocks(double gameNow, double realNow, uint64_t frame) {
        gameNow_ = gameNow;
        realNow_ = realNow;
        frame_ = frame;
    }

    size_t RunningRoutines() const { return liveRoutines_; }
    size_t PendingCalls() const { return liveCalls_; }

    static Scheduler* Current() { return current_; }
    static void SetCurrent(Scheduler* s) { current_ = s; }

  private:
    struct RoutineSlot {
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t waitSeq = 0;  // bumped at every suspension: older heap entries are stale
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct CallSlot {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double repeat = 0;
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
    };
    struct Entry {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        uint32_t waitSeq;
        bool isCall;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void RunCall(const Entry& e, Heap& heap);
    void RunHeap(Heap& heap, double now, uint64_t snapshot);
    void FreeCall(uint32_t slot);
    bool EntryLive(const Entry& e) const;

    std::deque<RoutineSlot> routines_;  // deque: slots never move while a routine runs
    std::deque<CallSlot> calls_;
    std::vector<uint32_t> freeRoutines_, freeCalls_;
    Heap gameHeap_, realHeap_;
    std::vector<Entry> nextFrame_;
    uint64_t seq_ = 0;
    double gameNow_ = 0, realNow_ = 0;
    uint64_t frame_ = 0;
    uint32_t runningSlot_ = UINT32_MAX;
    size_t liveRoutines_ = 0, liveCalls_ = 0;

    static inline Scheduler* current_ = nullptr;
};

}  // namespace dw
