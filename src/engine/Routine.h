#pragma once
// Routines: C++20 coroutines that pause and resume with the frame clock.
//
//   engine::Routine Blink() {
//       while (true) { co_await engine::Wait(0.5f); Toggle(); }
//   }
//   handle = StartCoroutine(Blink());   // runs at once up to its first co_await
//   handle.Stop();                      // it never runs another step
//
// A routine can await: Wait(seconds) (also a shared WaitForSeconds value), NextFrame(),
// WaitUntil(pred), WaitWhile(pred), EndOfFrame(), or another Routine, which then runs
// as its child and resumes the parent when it ends. A wait of t seconds started at clock c
// ends on the first frame whose clock is at or past c + t.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class Component;

struct WaitForSeconds {
    float seconds = 0;
};
inline WaitForSeconds Wait(float seconds) { return {seconds}; }
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
inline WaitUntil WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

struct RoutineState;

// The coroutine object a routine function returns. Give it to StartCoroutine (or co_await it
// inside another routine); a Routine never started does nothing and is destroyed unrun.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(coro::coroutine_handle<promise_type> parent);
    friend struct promise_type;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

enum class WaitKind { None, Seconds, NextFrame, Until, EndOfFrame, Child };

struct Routine::promise_type {
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(EndOfFrame);
    coro::suspend_always await_transform(WaitUntil w);
    Routine&& await_transform(Routine&& child) { return std::move(child); }

    RoutineState* state = nullptr;  // the top-level routine this frame belongs to
    Handle parent;                  // set while this frame runs as a child
};

// Shared by the scheduler and every handle of one started routine.
struct RoutineState {
    Routine::Handle top;      // outermost coroutine (owned)
    Routine::Handle current;  // innermost coroutine, the one that resumes next
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    unsigned long long frameStarted = 0;
    std::function<bool()> until;
    Component* owner = nullptr;
    std::uint64_t order = 0;  // when it was started: routines due on one frame resume by it
    bool finished = false;
    bool running = false;
    bool queued = false;  // a wait queue of the scheduler points at it: it must outlive that

    ~RoutineState();
    void Destroy();
};

// A started routine. Copies refer to the same routine; a default one refers to none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    // Stops the routine: none of its code runs again. Safe on a finished or empty handle.
    void Stop();
    bool IsRunning() const { return state && !state->finished; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return state == o.state; }

private:
    friend class RoutineScheduler;
    std::shared_ptr<RoutineState> state;
};

// Runs every started routine; the frame loop calls Step once per frame and
// StepEndOfFrame at its end. Routines that are due on one frame resume in the order they
// were started. Each waiting routine sits in the queue of its wait, so a frame looks only at
// the routines whose time has come and those that ask every frame (NextFrame, WaitUntil).
class RoutineScheduler {
public:
    RoutineHandle Start(Routine routine, Component* owner);
    void Step(double clock, unsigned long long frame);
    void StepEndOfFrame(double clock, unsigned long long frame);
    // The clock that waits started outside Step (from updates) count from.
    void SetClock(double clock, unsigned long long frame);
    void StopAllOf(const Component* owner);
    void StopAll();
    size_t ActiveCount() const;

    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* s);

private:
    // A queue's entry carries the start order, so sorting and merging read no routine.
    struct Waiting {
        std::uint64_t order;
        RoutineState* state;
    };
    struct Timer {
        double resumeAt;
        std::uint64_t order;
        RoutineState* state;
    };

    void Resume(RoutineState& s, double clock, unsigned long long frame);
    // Puts a suspended routine into the queue of what it now waits for.
    void File(RoutineState& s);
    void AddTimer(RoutineState& s);
    // Moves the timers that come due at this step into due, by start order.
    void TakeDueTimers(double now, unsigned long long atFrame);
    // Resumes a routine that asks every frame if it is ready, else files it again.
    void Poll(RoutineState& s, double now, unsigned long long atFrame);
    void ResumeDue(RoutineState& s, double now, unsigned long long atFrame);
    // Forgets finished routines now and then; the queues' entries of stopped ones go too.
    void PruneNowAndThen();
    void Prune();

    std::vector<std::shared_ptr<RoutineState>> routines;  // owns them, by start order
    std::vector<Timer> timers;        // a min-heap on resumeAt
    std::vector<Waiting> everyFrame;  // NextFrame and WaitUntil
    std::vector<Waiting> endOfFrame;
    std::vector<Waiting> walk;    // the queue a step is working through
    std::vector<Waiting> due;     // the timers due at this step
    std::vector<Timer> heldBack;  // due by the clock, but begun this frame
    std::uint64_t nextOrder = 0;
    size_t pruneAt = 32;
    double clock = 0;
    unsigned long long frame = 0;
    friend struct Routine::promise_type;
};

}  // namespace engine
