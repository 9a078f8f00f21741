#include "engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
RoutineScheduler* currentScheduler = nullptr;

RoutineScheduler& Scheduler() {
    // Routines only run under a scheduler; one made here keeps a stray await harmless.
    static RoutineScheduler fallback;
    return currentScheduler ? *currentScheduler : fallback;
}
}  // namespace

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { currentScheduler = s; }

// --- awaiting -------------------------------------------------------------------------------

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    state->wait = WaitKind::Seconds;
    state->resumeAt = Scheduler().clock + w.seconds;
    state->frameStarted = Scheduler().frame;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    state->wait = WaitKind::NextFrame;
    state->frameStarted = Scheduler().frame;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    state->wait = WaitKind::EndOfFrame;
    state->frameStarted = Scheduler().frame;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    state->wait = WaitKind::Until;
    state->until = std::move(w.predicate);
    state->frameStarted = Scheduler().frame;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("a routine stopped on an error: ") + e.what());
    } catch (...) {
        LogError("a routine stopped on an unknown error");
    }
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;  // the parent goes on at once
    }
    p.state->finished = true;
    return coro::noop_coroutine();
}

void Routine::await_suspend(coro::coroutine_handle<promise_type> parent) {
    promise_type& child = handle.promise();
    child.parent = parent;
    child.state = parent.promise().state;
    child.state->current = handle;
    child.state->wait = WaitKind::Child;
    // The child runs now, up to its first await (or its end, which resumes the parent).
    handle.resume();
}

// --- state and handles ----------------------------------------------------------------------

RoutineState::~RoutineState() { Destroy(); }

void RoutineState::Destroy() {
    finished = true;
    if (top) {
        // Destroying the outer frame also destroys any child frame it holds.
        auto h = std::exchange(top, {});
        current = {};
        h.destroy();
    }
}

void RoutineHandle::Stop() {
    if (!state || state->finished) return;
    state->finished = true;
    state->until = nullptr;
    // A routine that stops itself is torn down once it has suspended.
    if (!state->running) state->Destroy();
}

// --- scheduler ------------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->top = routine.Release();
    s->current = s->top;
    s->owner = owner;
    s->order = nextOrder++;
    s->top.promise().state = s.get();
    routines.push_back(s);
    Resume(*s, clock, frame);
    return RoutineHandle{s};
}

void RoutineScheduler::Resume(RoutineState& s, double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    s.wait = WaitKind::None;
    if (s.until) s.until = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.finished)
        s.Destroy();
    else
        File(s);
}

namespace {
constexpr auto earlierStarted = [](const auto& a, const auto& b) { return a.order < b.order; };
// Timers in a min-heap: the std heap functions keep the greatest first.
constexpr auto laterTimer = [](const auto& a, const auto& b) { return a.resumeAt > b.resumeAt; };

// Filed mostly in start order already; routines started meanwhile may have cut in.
template <class List>
void SortByStart(List& list) {
    if (!std::is_sorted(list.begin(), list.end(), earlierStarted))
        std::sort(list.begin(), list.end(), earlierStarted);
}
}  // namespace

void RoutineScheduler::File(RoutineState& s) {
    // Most come back here to wait for the next frame: that way is kept short.
    if (s.wait == WaitKind::NextFrame || s.wait == WaitKind::Until)
        everyFrame.push_back({s.order, &s});
    else if (s.wait == WaitKind::EndOfFrame)
        endOfFrame.push_back({s.order, &s});
    else if (s.wait == WaitKind::Seconds && !std::isnan(s.resumeAt))
        AddTimer(s);
    else
        return;  // never at or past a NaN: that wait never ends, and the heap must not hold it
    s.queued = true;
}

void RoutineScheduler::AddTimer(RoutineState& s) {
    timers.push_back({s.resumeAt, s.order, &s});
    std::push_heap(timers.begin(), timers.end(), laterTimer);
}

void RoutineScheduler::TakeDueTimers(double now, unsigned long long atFrame) {
    heldBack.clear();
    while (!timers.empty() && timers.front().resumeAt <= now) {
        std::pop_heap(timers.begin(), timers.end(), laterTimer);
        Timer timer = timers.back();
        timers.pop_back();
        RoutineState& s = *timer.state;
        if (s.finished)
            s.queued = false;  // stopped while it waited
        else if (atFrame > s.frameStarted)
            due.push_back({timer.order, &s});
        else
            heldBack.push_back(timer);  // began waiting this frame: it ends on a later one
    }
    for (const Timer& timer : heldBack) {
        timers.push_back(timer);
        std::push_heap(timers.begin(), timers.end(), laterTimer);
    }
    SortByStart(due);
}

void RoutineScheduler::Step(double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    TakeDueTimers(now, atFrame);
    walk.swap(everyFrame);  // what they file now waits for the next step
    SortByStart(walk);
    // Both lists are by start order; merged, every routine comes at its place among all, as
    // a predicate may look at what a routine resumed before it did.
    size_t polled = 0, timed = 0;
    while (polled < walk.size() || timed < due.size()) {
        if (timed == due.size() || (polled < walk.size() && walk[polled].order < due[timed].order))
            Poll(*walk[polled++].state, now, atFrame);
        else
            ResumeDue(*due[timed++].state, now, atFrame);
    }
    walk.clear();
    due.clear();
    PruneNowAndThen();
}

void RoutineScheduler::Poll(RoutineState& s, double now, unsigned long long atFrame) {
    // Still queued while its predicate runs: a StopAll in there must not free it.
    bool ready = !s.finished && atFrame > s.frameStarted &&
                 (s.wait == WaitKind::NextFrame || (s.until && s.until()));
    if (s.finished) {
        s.queued = false;
    } else if (ready) {
        s.queued = false;
        Resume(s, now, atFrame);
    } else {
        everyFrame.push_back({s.order, &s});
    }
}

void RoutineScheduler::ResumeDue(RoutineState& s, double now, unsigned long long atFrame) {
    s.queued = false;
    if (!s.finished) Resume(s, now, atFrame);
}

void RoutineScheduler::StepEndOfFrame(double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    walk.swap(endOfFrame);  // those that wait for it again wait for the next frame's end
    SortByStart(walk);
    for (const Waiting& waiting : walk) ResumeDue(*waiting.state, now, atFrame);
    walk.clear();
    PruneNowAndThen();
}

void RoutineScheduler::SetClock(double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& s : routines)
        if (s->owner == owner) RoutineHandle{s}.Stop();
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines) RoutineHandle{s}.Stop();
    Prune();
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& s) { return !s->finished; }));
}

// A finished routine is only a small record (its coroutine is gone at once), so the list is
// tidied when it has doubled rather than on every frame.
void RoutineScheduler::PruneNowAndThen() {
    if (routines.size() >= pruneAt) Prune();
}

void RoutineScheduler::Prune() {
    auto stopped = [](const auto& entry) {
        if (!entry.state->finished) return false;
        entry.state->queued = false;
        return true;
    };
    std::erase_if(everyFrame, stopped);
    std::erase_if(endOfFrame, stopped);
    if (std::erase_if(timers, stopped) > 0) std::make_heap(timers.begin(), timers.end(), laterTimer);
    std::erase_if(routines, [](const auto& s) { return s->finished && !s->running && !s->queued; });
    pruneAt = std::max<size_t>(32, 2 * routines.size());
}

}  // namespace engine
