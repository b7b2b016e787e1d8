// Cost of the routine scheduler per frame: it must grow with the routines that are due, not
// with those waiting. 10,000 routines wait; 0, 100 or 10,000 of them come due each frame.
// Baseline: resuming the same number of coroutine handles straight from a vector.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "platform/time/routine.h"
#include "platform/time/scheduler.h"

namespace {

constexpr int kWaiting = 10000;
constexpr double kFrame = 1.0 / 60.0;

dw::Routine EveryFrame() {
    for (;;) co_await dw::WaitSeconds(static_cast<float>(kFrame));
}
dw::Routine Sleeper() {
    for (;;) co_await dw::WaitSeconds(1e9f);
}

void BM_SchedulerFrame(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    dw::Scheduler s;
    dw::Scheduler::SetCurrent(&s);
    for (int i = 0; i < kWaiting; ++i) s.Start(nullptr, i < due ? EveryFrame() : Sleeper());
    double now = 0;
    uint64_t frame = 1;
    for (auto _ : state) {
        now += kFrame;
        s.RunDue(now, now, ++frame);
    }
    state.counters["due"] = due;
    state.counters["ns_per_due_routine"] = benchmark::Counter(
        due > 0 ? static_cast<double>(due) : 1.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    dw::Scheduler::SetCurrent(nullptr);
}
BENCHMARK(BM_SchedulerFrame)->Arg(0)->Arg(100)->Arg(kWaiting);

// The bare baseline: a minimal coroutine that suspends forever, resumed from a vector.
struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};
Bare BareLoop() {
    for (;;) co_await std::suspend_always{};
}

void BM_BareResume(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < kWaiting; ++i) handles.push_back(BareLoop().h);
    for (auto _ : state) {
        for (int i = 0; i < due; ++i) handles[i].resume();
        benchmark::ClobberMemory();
    }
    state.counters["due"] = due;
    state.counters["ns_per_due_routine"] = benchmark::Counter(
        due > 0 ? static_cast<double>(due) : 1.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (auto h : handles) h.destroy();
}
BENCHMARK(BM_BareResume)->Arg(0)->Arg(100)->Arg(kWaiting);

}  // namespace

BENCHMARK_MAIN();
