#include "engine/Routine.h"

#include <algorithm>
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
    s->top.promise().state = s.get();
    routines.push_back(s);
    Resume(*s, clock, frame);
    return RoutineHandle{s};
}

void RoutineScheduler::Resume(RoutineState& s, double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    s.wait = WaitKind::None;
    s.until = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.finished) s.Destroy();
}

void RoutineScheduler::Step(double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    size_t count = routines.size();  // routines started during this step wait for the next
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines[i].get();  // kept alive by the list until Prune
        if (s->finished || s->running) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::Seconds: ready = atFrame > s->frameStarted && now >= s->resumeAt; break;
            case WaitKind::NextFrame: ready = atFrame > s->frameStarted; break;
            case WaitKind::Until: ready = atFrame > s->frameStarted && s->until && s->until(); break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
            case WaitKind::Child: break;
        }
        if (ready && !s->finished) Resume(*s, now, atFrame);
    }
    Prune();
}

void RoutineScheduler::StepEndOfFrame(double now, unsigned long long atFrame) {
    clock = now;
    frame = atFrame;
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = routines[i].get();  // kept alive by the list until Prune
        if (!s->finished && !s->running && s->wait == WaitKind::EndOfFrame) Resume(*s, now, atFrame);
    }
    Prune();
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

void RoutineScheduler::Prune() {
    std::erase_if(routines, [](const auto& s) { return s->finished && !s->running; });
}

}  // namespace engine
