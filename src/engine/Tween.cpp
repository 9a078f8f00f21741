/*
 * Moves trees of tweens through time. TweenManager::Update calls Advance on the outermost tweens;
 * Advance spends the frame's time on delay and loops and hands a loop position to SeekLoop. A
 * tweener turns that into a value, while a sequence passes it to its children through GoTo, which
 * leads back into Advance. User code can run at nearly any step and may kill, complete or restart
 * the tree, so a walk compares the root's epoch with the one it began with and unwinds once they
 * differ. Children and timeline settings must be in place before the first run.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// Float frame steps summed up to a float duration can miss it by a rounding error; within
// this much an item counts as reached, so it ends on the frame that reaches it.
constexpr double timeEpsilon = 1e-6;

void Warn(const char* what, const char* why) {
    LogWarning(std::string("engine: tween ") + what + " ignored: " + why);
}

// A zero-length child of a sequence that fires its callback once per loop.
class CallbackTween final : public Tween {
public:
    explicit CallbackTween(std::function<void()> fn) : Tween(Ease::Linear), callback(std::move(fn)) {}

private:
    void SeekLoop(double) override {
        if (fired) return;
        fired = true;  // before the call: the callback may rewind or complete this sequence
        if (callback) callback();
    }
    void RewindLoop() override { fired = false; }
    void Release() override {
        Tween::Release();
        callback = nullptr;
    }

    std::function<void()> callback;
    bool fired = false;
};

}  // namespace

// ---- Tween ----

void Tween::Register(const std::shared_ptr<Tween>& tween) {
    TweenManager::Main().Add(tween);
}

std::shared_ptr<Sequence> Tween::DelayedCall(float delay, std::function<void()> callback) {
    auto sequence = Sequence::Create();
    sequence->AppendInterval(delay);
    sequence->AppendCallback(std::move(callback));
    return sequence;
}

void Tween::Kill(bool complete) {
    if (killed || Nested("Kill")) return;
    if (complete && !finished) {
        // Complete may kill the tween itself, through autoKill or a callback; the check after it
        // keeps MarkKilled from running a second time.
        Complete();
        if (killed) return;  // autokilled, or killed by a callback
    }
    MarkKilled();
}

void Tween::Complete() {
    if (killed || finished || Nested("Complete")) return;
    if (LinkExpired()) {
        MarkKilled();
        return;
    }
    ++epoch;  // a pass in progress (a callback completing its own tween) stops here
    // Taken after the bump: a pass begun before it would count as ended at once.
    Pass pass = BeginPass();
    if (!started) {
        started = true;
        delayElapsed = delay;
    }
    double length = LoopDuration();
    SeekLoop(length);
    if (!pass.Live()) return;
    position = length;
    // Loops not yet entered are skipped, not played: with 5 loops, completing during the second
    // moves the count from 1 to 5.
    completedLoops = loops < 0 ? completedLoops + 1 : loops;
    Finish();
}

void Tween::Pause() {
    // Only Update reads this flag, so pausing from a tween's own callback lets the current step
    // finish and holds from the next Update on.
    if (!killed && !Nested("Pause")) playing = false;
}

void Tween::Play() {
    if (!killed && !Nested("Play")) playing = true;
}

void Tween::Restart() {
    if (killed || Nested("Restart")) return;
    ++epoch;  // a pass in progress (a callback restarting its own tween) stops here
    Rewind();
    playing = true;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(position);
    // At a finite end completedLoops equals loops while position still rests at the loop's length,
    // so the sum below would count the last loop twice: 3 loops of 2 s would give 8, not 6.
    if (finished && loops >= 0) return Duration(true);
    return static_cast<float>(completedLoops * LoopDuration() + position);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(LoopDuration());
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(loops * LoopDuration());
}

void Tween::Release() {
    callbacks.reset();
}

// Rewind clears started, so after a Restart setup calls are accepted again until the delay has run
// out.
bool Tween::Editable(const char* what) const {
    if (killed)
        Warn(what, "the tween is dead");
    else if (nested)
        Warn(what, "the tween is inside a sequence");
    else if (started)
        Warn(what, "the tween is already running");
    else
        return true;
    return false;
}

bool Tween::Nested(const char* what) const {
    if (!nested) return false;
    Warn(what, "the tween is inside a sequence; control the sequence");
    return true;
}

// Epochs are compared at the root only, so a kill of the outermost tween is noticed at whatever
// depth the walk has reached.
Tween& Tween::Root() {
    Tween* tween = this;
    while (tween->parent) tween = tween->parent;
    return *tween;
}

bool Tween::Advance(double dt) {
    Pass pass = BeginPass();
    if (LinkExpired()) {
        KillTree();
        return false;
    }
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed < delay - timeEpsilon) return true;
        // What is left after the delay goes into the first loop: with a delay of 0.5 and steps of
        // 0.3, the second step reaches 0.6 and plays 0.1.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
        started = true;
    }
    auto reportUpdate = [&] {
        if (callbacks && callbacks->update) callbacks->update();
        return pass.Live();
    };
    const double length = LoopDuration();
    // One turn per loop touched. At position 0.8 of a 1 s loop, a dt of 0.5 gives target 1.3: seek
    // to 1, count the loop, rewind, then seek to the 0.3 left over.
    for (;;) {
        double target = position + dt;
        if (target < length - timeEpsilon) {
            SeekLoop(target);
            if (!pass.Live()) return false;
            // Stored only after the Live check: a callback that restarted the tween has already
            // set position to 0, and writing target here would undo that.
            position = target;
            return reportUpdate();
        }
        SeekLoop(length);
        if (!pass.Live()) return false;
        position = length;
        dt = std::max(0.0, target - length);
        ++completedLoops;
        // The last loop leaves before RewindLoop, so values stay on their ends.
        if (loops >= 0 && completedLoops >= loops) return reportUpdate() && Finish();
        if (callbacks && callbacks->stepComplete) {
            callbacks->stepComplete();
            if (!pass.Live()) return false;
        }
        RewindLoop();
        if (!pass.Live()) return false;
        position = 0;
        // A zero length uses up no dt, so a forever loop would spin here without end if it went
        // round again.
        if (length <= timeEpsilon) return reportUpdate();  // an empty loop runs once a frame
    }
}

bool Tween::GoTo(double target) {
    // Time already spent on the tween's own timeline: delay 1, one 2 s loop done and position 0.5
    // make 3.5, so target 4 advances by 0.5. A target already passed gives 0, which still runs
    // Advance; that is how a callback sitting exactly at the reached time fires.
    double now = started ? delay + completedLoops * LoopDuration() + position : delayElapsed;
    return Advance(std::max(0.0, target - now));
}

bool Tween::Finish() {
    Pass pass = BeginPass();
    // Set before the callback, so a Restart made inside it can clear the flag and have that last.
    finished = true;
    if (callbacks && callbacks->complete) {
        callbacks->complete();
        if (!pass.Live()) return false;
    }
    // A nested tween stays alive because its sequence may rewind it for another loop; its death
    // comes with the root's.
    if (nested || !autoKill) return true;
    MarkKilled();
    return false;
}

void Tween::MarkKilled() {
    killed = true;
    ++epoch;
    OnKilled();
    if (callbacks && callbacks->kill) {
        // Moved to a local first, so it fires once and the callback can set a new OnKill without
        // replacing the function being run.
        auto callback = std::move(callbacks->kill);
        callbacks->kill = nullptr;
        callback();
    }
}

void Tween::KillTree() {
    Tween& root = Root();
    if (!root.killed) root.MarkKilled();
}

void Tween::Rewind() {
    // Without a first run there is nothing to put back. The delay counter is cleared too, so a
    // child waits its delay again in each loop of its sequence, as Span assumes.
    if (started) RewindLoop();
    started = false;
    finished = false;
    delayElapsed = 0;
    position = 0;
    completedLoops = 0;
}

// ---- Tweener ----

std::shared_ptr<Tweener> Tweener::SetRelative(bool on) {
    if (Editable("SetRelative")) relative = on;
    return Me();
}

std::shared_ptr<Tweener> Tweener::From() {
    if (Editable("From")) from = true;
    return Me();
}

bool Tweener::TargetAlive() {
    if (!LinkExpired()) return true;
    KillTree();
    return false;
}

void Tweener::SeekLoop(double at) {
    if (!TargetAlive()) return;
    // Never cleared, so later loops and restarts reuse the first start value instead of reading
    // one the tween itself has changed.
    if (!captured) {
        Capture();
        captured = true;
    }
    // A zero length jumps straight to the end value and avoids dividing by zero.
    float t = loopLength > 0 ? static_cast<float>(std::min(at / loopLength, 1.0)) : 1.f;
    Apply(EaseValue(ease, t));
}

void Tweener::RewindLoop() {
    if (captured && TargetAlive()) Apply(0);
}

// ---- Sequence ----

std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> sequence(new Sequence());
    // The manager's reference keeps the sequence running even if the caller drops the handle.
    Register(sequence);
    return sequence;
}

Sequence::~Sequence() {
    // Handles held elsewhere can outlive the sequence, and Root would follow a dangling parent.
    for (auto& child : children) child.tween->parent = nullptr;
}

std::shared_ptr<Sequence> Sequence::Append(std::shared_ptr<Tween> tween) {
    if (tween && Adopt(*tween, "Append")) {
        // Read before Place extends the loop. After appending 1 s and then 2 s items, lastStart is
        // 1, so a Join starts beside the second.
        lastStart = loopLength;
        Place(loopLength, std::move(tween));
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::Join(std::shared_ptr<Tween> tween) {
    if (tween && Adopt(*tween, "Join")) Place(lastStart, std::move(tween));
    return Me();
}

std::shared_ptr<Sequence> Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
    if (tween && Adopt(*tween, "Insert")) {
        lastStart = std::max(0.f, atTime);
        Place(lastStart, std::move(tween));
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::Prepend(std::shared_ptr<Tween> tween) {
    if (tween && Adopt(*tween, "Prepend")) {
        // Shifts first, then places at 0: items at 0 and 1 move to 0.5 and 1.5 for a 0.5 s tween.
        // The equal shift keeps children sorted.
        PrependInterval(static_cast<float>(tween->Span()));
        lastStart = 0;
        Place(0, std::move(tween));
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (Editable("AppendInterval")) {
        // A Join after this starts together with the gap, not after it.
        lastStart = loopLength;
        loopLength += std::max(0.f, seconds);
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (Editable("PrependInterval")) {
        double shift = std::max(0.f, seconds);
        for (auto& child : children) child.start += shift;
        loopLength += shift;
        lastStart += shift;
    }
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    // lastStart is left alone, so a Join after a callback still pairs with the item before it.
    return InsertCallback(static_cast<float>(loopLength), std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (Editable("InsertCallback")) {
        auto tween = std::make_shared<CallbackTween>(std::move(callback));
        // Made nested by hand and not registered: the sequence holds the only reference, and the
        // manager has nothing to let go of.
        tween->nested = true;
        tween->parent = this;
        Place(std::max(0.f, atTime), std::move(tween));
    }
    return Me();
}

bool Sequence::Adopt(Tween& tween, const char* what) {
    if (!Editable(what)) return false;
    // A cycle of parents would make Root loop forever.
    for (Tween* t = this; t; t = t->parent) {
        if (t == &tween) {
            Warn(what, "a sequence cannot hold itself");
            return false;
        }
    }
    if (tween.killed)
        Warn(what, "the tween is dead");
    else if (tween.nested)
        Warn(what, "the tween is already in a sequence");
    else if (tween.started)
        Warn(what, "the tween is already running");
    else {
        // A child that never finishes would have no end for later items to follow; one loop gives
        // it a finite Span.
        if (tween.loops < 0) {
            Warn("forever loop", "inside a sequence it plays once");
            tween.loops = 1;
        }
        tween.nested = true;  // the manager lets go of it at its next update
        tween.parent = this;
        return true;
    }
    return false;
}

void Sequence::Place(double at, std::shared_ptr<Tween> tween) {
    // Span is read only here. That holds because a nested tween refuses further changes to its
    // delay and loops.
    loopLength = std::max(loopLength, at + tween->Span());
    // upper_bound lands after equal starts, which keeps the order of adding. SeekLoop's early
    // break relies on the list being sorted.
    auto after = std::upper_bound(children.begin(), children.end(), at,
                                  [](double t, const Child& child) { return t < child.start; });
    children.insert(after, Child{at, std::move(tween)});
}

double Sequence::EasedPosition(double at) {
    if (ease == Ease::Linear || loopLength <= 0) return at;
    double eased = loopLength * EaseValue(ease, static_cast<float>(at / loopLength));
    // Keeps the furthest time reached, since children only move forward: on a 2 s timeline, eased
    // progress of 0.6 and then 0.5 gives 1.2 both times.
    easedReached = std::max(easedReached, eased);
    return easedReached;
}

void Sequence::SeekLoop(double at) {
    double time = EasedPosition(at);
    // Most of a long sequence's children are behind its time: their flags here spare a visit
    // to each. A child's own flag is still asked, for one a callback finished meanwhile.
    for (auto& child : children) {
        if (time < child.start - timeEpsilon) break;
        if (child.done || child.tween->finished) continue;
        // False means the pass has ended, so this loop must not write its flags over what a
        // restart has just reset.
        if (!child.tween->GoTo(time - child.start)) return;
        child.done = child.tween->finished;
    }
}

void Sequence::RewindLoop() {
    // Latest first, so a property tweened several times ends on its earliest start.
    Pass pass = BeginPass();
    // Left at the old maximum, it would hold the next loop at the end of the timeline from its
    // first step.
    easedReached = 0;
    for (auto& child : children) child.done = false;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        child->tween->Rewind();
        if (!pass.Live()) return;
    }
}

void Sequence::OnKilled() {
    for (auto& child : children) {
        // Flags are set directly instead of through MarkKilled, so the children's own OnKill
        // callbacks do not fire. OnKilled carries the flag down into nested sequences.
        child.tween->killed = true;
        child.tween->OnKilled();
    }
}

void Sequence::Release() {
    Tween::Release();
    for (auto& child : children) child.tween->parent = nullptr;
    children.clear();
}

// ---- TweenManager ----

TweenManager& TweenManager::Main() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Update(float dt) {
    if (updating) {
        LogWarning("engine: TweenManager::Update called from inside a tween update; ignored");
        return;
    }
    // From here until the next BeginFrame new tweens go to incoming, so running cannot grow or
    // reallocate under the walk.
    frameOpen = false;
    TakeIn(incoming);
    updating = true;
    // One walk advances and compacts. Tweens made meanwhile wait in incoming; slots already
    // moved from stay empty until the walk ends; tweens dying behind it leave next frame.
    std::size_t kept = 0;
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        Tween& tween = *running[i];
        if (!tween.killed && !tween.nested && tween.playing && !tween.finished) tween.Advance(dt);
        // Tested after Advance, so a tween that died in its own step leaves in the same frame.
        // With four tweens and the second dead, the third and fourth move to slots 1 and 2 and
        // resize cuts to 3.
        if (tween.killed)
            dying.push_back(std::move(running[i]));
        else if (!tween.nested) {
            if (kept != i) running[kept] = std::move(running[i]);
            ++kept;
        }
    }
    running.resize(kept);
    TakeIn(madeThisFrame);  // after the walk: their first step is the next frame's
    // Released only now: dropping closures runs destructors, which may make or kill tweens.
    for (auto& tween : dying) tween->Release();
    dying.clear();
    updating = false;
}

void TweenManager::KillAll(bool complete) {
    // Kill fires callbacks that may add tweens and reallocate the lists, so the walk uses copies,
    // which also keep the tweens alive. Null slots occur when this is called during Update's walk.
    std::vector<std::shared_ptr<Tween>> all;
    all.reserve(running.size() + incoming.size() + madeThisFrame.size());
    for (auto* list : {&running, &incoming, &madeThisFrame})
        for (auto& tween : *list)
            if (tween && !tween->killed && !tween->nested) all.push_back(tween);
    for (auto& tween : all) tween->Kill(complete);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (auto* list : {&running, &incoming, &madeThisFrame})
        for (auto& tween : *list) count += tween && !tween->killed && !tween->nested;
    return count;
}

void TweenManager::TakeIn(std::vector<std::shared_ptr<Tween>>& from) {
    // Swap first: releasing a dead tween's closures may run destructors that make new tweens.
    std::vector<std::shared_ptr<Tween>> arrived;
    arrived.swap(from);
    for (auto& tween : arrived) {
        // The manager's reference goes away with arrived; the sequence holds its own.
        if (tween->nested) continue;
        if (tween->killed)
            tween->Release();
        else
            running.push_back(std::move(tween));
    }
}

}  // namespace engine
