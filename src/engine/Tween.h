#pragma once
// Tweens: values animated by the frame loop, alone or laid out on the timeline of a sequence.
//
//   auto s = Sequence::Create();
//   s->Append(Tween::To([&] { return scale; }, [&](float v) { scale = v; }, 0.8f, 0.25f));
//   s->Append(Tween::To([&] { return scale; }, [&](float v) { scale = v; }, 1.2f, 0.15f));
//   s->AppendCallback([] { /* ... */ });
//   s->SetLoops(-1);
//
// Start values: a tweener reads its start value through its getter when it first runs (the
// first update after its delay, or when its sequence's time reaches it), not when it is made,
// so chained tweens on one property follow each other. Loops and Restart go back to the start
// values captured on that first run.
//
// Time: every tween made by a factory is owned by TweenManager::Main(), which the frame loop
// updates once a frame with the engine's dt; nothing else moves a tween. A tween starts
// counting on the frame after the one it is made in, whatever phase makes it (an update, a
// routine, a tween callback), as a wait does: one of t seconds made at clock c lands on the
// first frame whose clock reaches c + t. Time left over when a delay, an item of a sequence or
// a loop ends carries on into what follows in the same frame.
//
// Handles: factories return shared_ptrs. A killed or finished tween stays a valid object, so
// any call on an old handle is safe: Kill on a dead tween does nothing. Defaults: tweens play
// at once and are killed when they complete (SetAutoKill(false) keeps them for Restart).
//
// Tweens inside a sequence belong to it: they are played, completed and killed through the
// outermost sequence only (control calls on them log a warning and do nothing).

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

enum class LoopType { Restart };

class Tweener;
class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Tweens a property from its value at the first run to end over duration seconds.
    // Getter returns float, Vector2, Vector3, Color or Quaternion (slerped); Setter takes it.
    template <class Getter, class Setter>
    static std::shared_ptr<Tweener> To(Getter getter, Setter setter, std::invoke_result_t<Getter&> end,
                                       float duration);
    // Calls callback once after delay seconds.
    static std::shared_ptr<Sequence> DelayedCall(float delay, std::function<void()> callback);

    // Without complete the tween stops where it is and its values stay as they are. With it the
    // rest of the current loop plays out first, at once: values land on their ends, remaining
    // callbacks fire, then OnComplete. OnKill fires last, in both cases.
    void Kill(bool complete = false);
    // Plays the rest of the current loop at once (as Kill(true)), then autokills if set.
    void Complete();
    void Pause();
    void Play();
    // Rewinds every value to its captured start, re-arms callbacks and plays again from the
    // beginning, delay included.
    void Restart();

    bool IsActive() const { return !killed; }
    bool IsPlaying() const { return !killed && playing && !finished; }
    bool IsComplete() const { return finished; }
    // Seconds played, without the delay; with includeLoops over all loops, else in this loop.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for a forever loop); delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops; }

protected:
    explicit Tween(Ease defaultEase) : ease(defaultEase) {}
    static void Register(const std::shared_ptr<Tween>& tween);

    double LoopDuration() const { return loopLength; }
    // Moves forward inside the current loop to position (0 .. LoopDuration()).
    virtual void SeekLoop(double position) = 0;
    // Back to the start of the loop: values to their captured starts, callbacks re-armed.
    virtual void RewindLoop() = 0;
    virtual void OnKilled() {}
    // Drops closures once the manager has let go of a dead tween, so captures cannot cycle.
    virtual void Release();

    // Whether setup calls (delay, loops, children) may still change the timeline.
    bool Editable(const char* what) const;
    // Whether the tween is nested: control calls then log and do nothing.
    bool Nested(const char* what) const;
    bool LinkExpired() const { return hasLink && link.expired(); }
    Tween& Root();

    // A pass is one walk over a tween tree; callbacks may kill or restart the root meanwhile,
    // which bumps its epoch, and every frame of the walk then returns without touching state.
    struct Pass {
        Tween* root;
        unsigned epoch;
        bool Live() const { return root->epoch == epoch; }
    };
    Pass BeginPass() {
        Tween& root = Root();
        return {&root, root.epoch};
    }

    // Moves dt forward through delay and loops (killing the tree if the link expired). False
    // when the pass ended (see Pass).
    bool Advance(double dt);
    // Nested tweens: forward to target on their own timeline (delay, then all loops).
    bool GoTo(double target);
    double Span() const { return delay + LoopDuration() * (loops < 0 ? 1 : loops); }
    bool Finish();
    void MarkKilled();
    // Kills the outermost tween without completion (a link expired somewhere in it).
    void KillTree();
    void Rewind();

    // Hot state first: the per-frame walk reads little beyond these.
    double delayElapsed = 0;
    double position = 0;  // inside the current loop
    double delay = 0;
    double loopLength = 0;
    Tween* parent = nullptr;  // the sequence holding this tween, while it lives
    unsigned epoch = 0;
    int completedLoops = 0;
    int loops = 1;
    Ease ease;
    LoopType loopType = LoopType::Restart;
    bool started = false;  // delay over, first loop entered
    bool finished = false;
    bool killed = false;
    bool playing = true;
    bool nested = false;
    bool autoKill = true;
    bool hasLink = false;
    std::weak_ptr<void> link;

    // Kept apart and made on first use: most tweens have none, and it keeps tweens small.
    struct Callbacks {
        std::function<void()> complete, kill, update, stepComplete;
    };
    std::unique_ptr<Callbacks> callbacks;
    Callbacks& EnsureCallbacks() {
        if (!callbacks) callbacks = std::make_unique<Callbacks>();
        return *callbacks;
    }

    friend class Sequence;
    friend class TweenManager;
};

// Chainable setup shared by tweeners and sequences: each returns the tween itself.
template <class Self>
class TweenOptions : public Tween {
public:
    std::shared_ptr<Self> SetDelay(float seconds) {
        if (Editable("SetDelay")) delay = seconds > 0 ? seconds : 0;
        return Me();
    }
    // count -1 loops forever.
    std::shared_ptr<Self> SetLoops(int count, LoopType type = LoopType::Restart) {
        if (Editable("SetLoops")) {
            loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            loopType = type;
        }
        return Me();
    }
    // On a sequence the ease warps the whole timeline; curves that overshoot or bounce hold
    // the children where they were instead of moving them back.
    std::shared_ptr<Self> SetEase(Ease value) {
        ease = value;
        return Me();
    }
    std::shared_ptr<Self> SetAutoKill(bool on) {
        autoKill = on;
        return Me();
    }
    // Kills the tween (without completion) once owner expires; its setters never run again.
    // In a sequence the link of any tweener kills the whole outermost sequence.
    std::shared_ptr<Self> SetLink(std::weak_ptr<void> owner) {
        link = std::move(owner);
        hasLink = true;
        return Me();
    }
    std::shared_ptr<Self> OnComplete(std::function<void()> callback) {
        EnsureCallbacks().complete = std::move(callback);
        return Me();
    }
    std::shared_ptr<Self> OnKill(std::function<void()> callback) {
        EnsureCallbacks().kill = std::move(callback);
        return Me();
    }
    // After every update that moved the tween.
    std::shared_ptr<Self> OnUpdate(std::function<void()> callback) {
        EnsureCallbacks().update = std::move(callback);
        return Me();
    }
    // At the end of every loop but the last.
    std::shared_ptr<Self> OnStepComplete(std::function<void()> callback) {
        EnsureCallbacks().stepComplete = std::move(callback);
        return Me();
    }

protected:
    using Tween::Tween;
    std::shared_ptr<Self> Me() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

// One property tweened between a start and an end value.
class Tweener : public TweenOptions<Tweener> {
public:
    // The end given is an offset added to the start value captured on the first run.
    std::shared_ptr<Tweener> SetRelative(bool on = true);
    // Runs backwards: from the end given to the value found on the first run.
    std::shared_ptr<Tweener> From();

protected:
    explicit Tweener(float seconds) : TweenOptions(Ease::OutQuad) { loopLength = seconds > 0 ? seconds : 0; }
    void SeekLoop(double position) override;
    void RewindLoop() override;
    // Reads the start through the getter and works out both ends.
    virtual void Capture() = 0;
    // Sets the value at eased progress t (exactly the start at 0 and the end at 1).
    virtual void Apply(float t) = 0;
    // False, killing the outermost tween, once the link expired.
    bool TargetAlive();

    bool captured = false;
    bool relative = false;
    bool from = false;
};

namespace detail {

inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
inline Quaternion Mix(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}

inline float Offset(float a, float by) {
    return a + by;
}
inline Vector2 Offset(Vector2 a, Vector2 by) {
    return a + by;
}
inline Vector3 Offset(Vector3 a, Vector3 by) {
    return a + by;
}
inline Color Offset(Color a, Color by) {
    return {a.r + by.r, a.g + by.g, a.b + by.b, a.a + by.a};
}
// A relative rotation turns further by `by` in the rotation's own frame.
inline Quaternion Offset(Quaternion a, Quaternion by) {
    return a * by;
}

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return Mix(a, b, t);
}

// Getter and setter are kept as they are (no std::function), so the per-frame call inlines.
template <class T, class Getter, class Setter>
class TweenerOf final : public Tweener {
public:
    TweenerOf(Getter g, Setter s, T endValue, float seconds)
        : Tweener(seconds), getter(std::move(g)), setter(std::move(s)), target(endValue) {}

private:
    void Capture() override {
        T current = getter();
        T given = relative ? Offset(current, target) : target;
        start = from ? given : current;
        end = from ? current : given;
    }
    void Apply(float t) override { setter(Interpolate(start, end, t)); }

    Getter getter;
    Setter setter;
    T target, start{}, end{};
};

}  // namespace detail

// A timeline of tweens, nested sequences, callbacks and intervals. Items are placed while the
// sequence is being built (before it first runs); children sharing a start run in the order
// they were added. A sequence's default ease is Linear.
class Sequence final : public TweenOptions<Sequence> {
public:
    static std::shared_ptr<Sequence> Create();
    ~Sequence() override;

    // After everything placed so far.
    std::shared_ptr<Sequence> Append(std::shared_ptr<Tween> tween);
    // At the start of the item placed last (appended, joined, inserted or an appended interval).
    std::shared_ptr<Sequence> Join(std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> Insert(float atTime, std::shared_ptr<Tween> tween);
    // At 0, pushing everything placed so far later by the tween's length.
    std::shared_ptr<Sequence> Prepend(std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    // A callback fires once per loop, when the sequence's time reaches its place (0 and the
    // end included).
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
    std::shared_ptr<Sequence> InsertCallback(float atTime, std::function<void()> callback);

private:
    Sequence() : TweenOptions(Ease::Linear) {}
    void SeekLoop(double position) override;
    void RewindLoop() override;
    void OnKilled() override;
    void Release() override;

    bool Adopt(Tween& tween, const char* what);
    void Place(double at, std::shared_ptr<Tween> tween);
    double EasedPosition(double position);

    struct Child {
        double start;
        std::shared_ptr<Tween> tween;
        bool done = false;  // finished in this loop: the walk passes it without looking inside
    };
    std::vector<Child> children;  // by start
    double lastStart = 0;
    double easedReached = 0;
};

// Owns the running tweens; the frame loop calls Update once a frame. Main thread only.
class TweenManager {
public:
    static TweenManager& Main();
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The frame loop calls it before the frame's updates: tweens made from then until Update
    // sit that Update out, so their first step is the next frame's. Without it (a manager
    // driven by hand) every tween made before an Update runs in it.
    void BeginFrame() { frameOpen = true; }
    void Update(float dt);
    // Tweens started by the callbacks this fires are left running.
    void KillAll(bool complete = false);
    // Outermost tweens alive, paused and finished-but-kept ones included.
    std::size_t ActiveCount() const;

private:
    friend class Tween;
    void Add(std::shared_ptr<Tween> tween) { (frameOpen ? madeThisFrame : incoming).push_back(std::move(tween)); }
    // Moves the outermost live tweens of from into running (dead ones are released).
    void TakeIn(std::vector<std::shared_ptr<Tween>>& from);

    std::vector<std::shared_ptr<Tween>> running;
    std::vector<std::shared_ptr<Tween>> incoming;       // made before this frame: they run in it
    std::vector<std::shared_ptr<Tween>> madeThisFrame;  // made since BeginFrame: from the next one
    std::vector<std::shared_ptr<Tween>> dying;
    bool updating = false;
    bool frameOpen = false;
};

template <class Getter, class Setter>
std::shared_ptr<Tweener> Tween::To(Getter getter, Setter setter, std::invoke_result_t<Getter&> end,
                                   float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    auto tweener = std::make_shared<detail::TweenerOf<T, Getter, Setter>>(std::move(getter),
                                                                          std::move(setter), end, duration);
    Register(tweener);
    return tweener;
}

}  // namespace engine
