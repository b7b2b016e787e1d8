#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Spawner::Wave() {
//       for (int i = 0; i < 5; ++i) { Spawn(); co_await WaitSeconds(0.5f); }
//   }
//   handle = StartRoutine(Wave());
//
// A routine is started by a component (Component::StartRoutine) and belongs to it; it runs at
// once up to its first wait. `co_await OtherRoutine()` runs another routine as a nested step of
// the same routine (stopping the outer one stops both). Waits:
//   WaitSeconds(s)   seconds of game time (stops while the game speed is 0)
//   WaitRealtime(s)  seconds of real time
//   NextFrame()      until the routine phase of the next frame
//   WaitUntil(pred)  a routine that waits frame by frame until pred() is true

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace dw {

class Routine {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // game code does not throw: terminates
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested; the awaiting routine continues when it is done.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a started routine. Empty when the start was refused or the routine ended at once.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 means empty
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { GameTime, RealTime, Frame };

// The awaiter behind the waits. Registers the suspended routine with the running scheduler.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::GameTime, seconds};
}
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0};
}
Routine WaitUntil(std::function<bool()> condition);

}  // namespace dw
