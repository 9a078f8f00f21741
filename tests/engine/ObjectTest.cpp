/*
 * Checks the life of game objects and components as the engine drives it: when callbacks come, how
 * switching and destroying act within a frame, and how transforms combine along a hierarchy. Many
 * tests build a few objects, step the engine with Frames and compare what the probes wrote,
 * through one shared journal pointer, into the running test's log; others count updates or compare
 * poses. Adding or switching a component notifies it at once, while starts, updates and the final
 * teardown wait for a frame, so the log is often cleared between the set-up and the frames that
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {
// Points at the log of the running test, and is null outside one, when probes write nothing.
std::vector<std::string>* journal = nullptr;

// Turns each callback into an entry "id.Callback", so the order of calls across several components
// can be compared as one list of strings.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string name = "p") : id(std::move(name)) {}
    void Note(const char* what) {
        if (journal) journal->push_back(id + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class ObjectTest : public EngineTest {
protected:
    ObjectTest() { journal = &log; }
    // The log is destroyed before the base class is, so a probe notified during the base's
    // teardown must find null here rather than a dead vector.
    ~ObjectTest() override { journal = nullptr; }
    std::vector<std::string> log;
    using V = std::vector<std::string>;
};
}  // namespace

TEST_F(ObjectTest, LifeCycleOrder) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    // Both callbacks run inside AddComponent, before any frame.
    EXPECT_EQ(log, (V{"a.Awake", "a.OnEnable"}));
    log.clear();
    Frames(2);
    // Start comes once, ahead of the first update: 1 + 2 * 2 = 5 entries for two frames.
    EXPECT_EQ(log, (V{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    // Added to an inactive object, the component is not even woken; Awake waits for the activation
    // below.
    o->AddComponent<Probe>("o");
    Frames(1);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    EXPECT_EQ(log, (V{"o.Awake", "o.OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    // Awake belongs to the first activation alone; later switches give just the OnDisable and
    // OnEnable pair.
    EXPECT_EQ(log, (V{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
}

TEST_F(ObjectTest, DisabledComponentSkipsUpdates) {
    auto* p = GameObject::Create("o")->AddComponent<Probe>("o");
    // Switched off before its first frame, so its Start is held back as well as its updates. The
    // OnDisable this logs is cleared away below.
    p->SetEnabled(false);
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(ObjectTest, DestructionIsDeferredToEndOfFrame) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            GameObject::Destroy(victim);
            // An object marked for destruction still answers lookups, unlike a component destroyed
            // by itself, which GetComponent stops finding at once.
            seenAfterDestroy = victim->GetComponent<Probe>() != nullptr;  // still there this frame
            victim = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    // The child is not handed to Destroy itself; it must go down because its parent does.
    GameObject::Create("child", victim->transform())->AddComponent<Probe>("child");
    victim->AddComponent<Probe>("v");
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    Frames(1);
    EXPECT_TRUE(killer->seenAfterDestroy);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The doomed objects still ran their late update, then went down at the end of the frame.
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    EXPECT_LT(pos("v.LateUpdate"), pos("v.OnDestroy"));
    EXPECT_LT(pos("child.OnDisable"), pos("child.OnDestroy"));
    // A missing entry has the position log.size(), which would also satisfy the comparison above,
    // so this proves the child's OnDestroy was really logged.
    EXPECT_NE(pos("child.OnDestroy"), static_cast<long>(log.size()));
}

TEST_F(ObjectTest, DestroyedComponentVanishesFromLookupsAtOnce) {
    GameObject* o = GameObject::Create("o");
    auto* p = o->AddComponent<Probe>();
    // The lookup loses the component immediately, but its OnDestroy comes with the next frame, and
    // the object that held it stays.
    GameObject::Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    Frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "p.OnDestroy"), log.end());
    EXPECT_NE(GameObject::Find("o"), nullptr);
}

TEST_F(ObjectTest, ComponentLookupsThroughHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* a = mid->AddComponent<Probe>("a");
    auto* b = leaf->AddComponent<Probe>("b");
    // The search passes root, which has no probe, and meets the one on mid before the one on leaf.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), a);
    // The search upwards begins with the object itself, so leaf's own probe wins over mid's.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), b);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
    mid->SetActive(false);
    // Switching mid off hides leaf's probe too, though leaf's own switch was not touched.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    // The argument true takes in components on inactive objects.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    // Paths are relative to the transform asked, and inactive objects are found: mid is still off
    // here.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_EQ(root->transform()->Find("mid/none"), nullptr);
}

TEST_F(ObjectTest, TransformHierarchyAndEulerDegrees) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; the parent's scale doubles the offset.
    Vector3 p = child->transform()->position();
    // The child's offset of 1 is doubled to 2, turned onto x and added to the parent's 10.
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Reparenting keeps the world position.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 12, 1e-4);

    struct Case {
        Vector3 euler;
    };
    // Angles are expected back between 0 and 360, so 270 and 300 must not return as -90 and -60.
    // The pitches stay within 90 degrees of level (300 is -60), where the same turn has no second
    // reading in that range.
    for (Case c : {Case{{45, 135, 0}}, Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{300, 45, 15}}}) {
        Vector3 back = Quaternion::Euler(c.euler).EulerAngles();
        EXPECT_NEAR(back.x, c.euler.x, 1e-2) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(back.y, c.euler.y, 1e-2);
        EXPECT_NEAR(back.z, c.euler.z, 1e-2);
    }
    // -225 degrees of yaw reads back as 135.
    EXPECT_NEAR(Quaternion::Euler(45, -225, 0).EulerAngles().y, 135, 1e-2);
}

TEST_F(ObjectTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without the flag the second frame would create another "late" and add its entries to
            // the log.
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Probe>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(log, (V{"late.Awake", "late.OnEnable"}));
    Frames(1);
    // The first frame left two entries, so index 2 is the first thing logged in the second one.
    EXPECT_EQ(log[2], "late.Start");
}

namespace {
// Switches its target off and on again in its update: before the target's turn (made first)
// or after it (made last).
struct Toggler : Component {
    // Must be set before the first frame: Update uses it without a check.
    Component* target = nullptr;
    void Update() override {
        target->SetEnabled(false);
        target->SetEnabled(true);
    }
};

struct UpdateCounter : Component {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};
}  // namespace

TEST_F(ObjectTest, AComponentSwitchedOffAndOnMidFrameIsUpdatedExactlyOncePerFrame) {
    for (bool togglerFirst : {true, false}) {
        SCOPED_TRACE(togglerFirst ? "switched before its turn" : "switched after its turn");
        Toggler* toggler = nullptr;
        // Updates follow creation order, so making the toggler first or last decides whether the
        // switch falls before or after the counted component's turn.
        if (togglerFirst) toggler = GameObject::Create("toggler")->AddComponent<Toggler>();
        auto* counted = GameObject::Create("counted")->AddComponent<UpdateCounter>();
        if (!togglerFirst) toggler = GameObject::Create("toggler")->AddComponent<Toggler>();
        toggler->target = counted;
        Frames(5);
        // Switching off and on must neither lose the component its turn (fewer than 5) nor give it
        // a second one (more than 5).
        EXPECT_EQ(counted->updates, 5);
        EXPECT_EQ(counted->lateUpdates, 5);
        GameObject::Destroy(toggler->gameObject);
        GameObject::Destroy(counted->gameObject);
        // Lets both objects go down before the next round builds its own pair.
        Frames(1);
    }
}

TEST_F(ObjectTest, PhasesHoldOnlyLiveComponentsThatOverrideThem) {
    struct Plain : Component {};
    struct LateOnly : Component {
        // Empty on purpose: overriding the method is what places the component in the phase,
        // whatever the body does.
        void LateUpdate() override {}
    };
    // Counts are compared with this baseline, so components already in the world do not matter.
    const World::PhaseCounts before = engine.world().phaseCounts();
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Plain>();
    o->AddComponent<LateOnly>();
    auto* counted = o->AddComponent<UpdateCounter>();
    Frames(1);
    World::PhaseCounts now = engine.world().phaseCounts();
    // After one frame the new components have started, and none waits in the starting phase.
    EXPECT_EQ(now.starting, before.starting);
    EXPECT_EQ(now.updating, before.updating + 1) << "the plain and the late-only components are not updated";
    // Two more: the late-only component and the counter.
    EXPECT_EQ(now.lateUpdating, before.lateUpdating + 2);

    counted->SetEnabled(false);
    // The counter leaves the phase with the call itself, without a frame in between.
    EXPECT_EQ(engine.world().phaseCounts().updating, before.updating);
    o->SetActive(false);
    EXPECT_EQ(engine.world().phaseCounts().lateUpdating, before.lateUpdating);
    o->SetActive(true);
    counted->SetEnabled(true);
    Frames(2);
    // One update before it was switched off and two after it came back.
    EXPECT_EQ(counted->updates, 3);
    GameObject::Destroy(o);
    Frames(1);
    now = engine.world().phaseCounts();
    EXPECT_EQ(now.updating, before.updating);
    EXPECT_EQ(now.lateUpdating, before.lateUpdating);
}

TEST_F(ObjectTest, UpdatesRunInCreationOrderByObjectThenComponent) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    // Added before first's components, yet expected after them: the age of the object counts
    // before the order in which components were added.
    second->AddComponent<Probe>("s1");
    first->AddComponent<Probe>("f1");
    auto* f2 = first->AddComponent<Probe>("f2");
    Frames(1);
    // Off and on again: it keeps its place.
    f2->SetEnabled(false);
    f2->SetEnabled(true);
    log.clear();
    Frames(1);
    // All updates finish before the first late update, and f2 is back between f1 and s1 rather
    // than at the end.
    EXPECT_EQ(log, (V{"f1.Update", "f2.Update", "s1.Update", "f1.LateUpdate", "f2.LateUpdate", "s1.LateUpdate"}));
}

TEST_F(ObjectTest, AComponentEnabledDuringTheUpdatesStartsOnTheNextFrame) {
    struct Enabler : Component {
        Component* target = nullptr;
        void Update() override {
            if (target) target->SetEnabled(true);
            target = nullptr;
        }
    };
    // Made before its target, so the target is switched on ahead of the place its own turn would
    // have; even so it must wait a frame, because it has not started yet.
    auto* enabler = GameObject::Create("enabler")->AddComponent<Enabler>();
    auto* late = GameObject::Create("late")->AddComponent<Probe>("late");
    late->SetEnabled(false);
    enabler->target = late;
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (V{"late.OnEnable"})) << "neither started nor late-updated in the frame it came on";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (V{"late.Start", "late.Update", "late.LateUpdate"}));
}

namespace {
// The world position worked out from the local values alone, level by level.
Vector3 PositionFromLocals(const Transform* t) {
    // Without a parent, local and world position are the same.
    if (!t->parent()) return t->localPosition();
    const Transform* p = t->parent();
    Quaternion rotation = p->localRotation();
    Vector3 scale = p->localScale();
    for (const Transform* up = p->parent(); up; up = up->parent()) {
        // Each higher level multiplies from the left, so the outermost turn is applied last.
        // Scales are multiplied axis by axis and are not turned themselves.
        rotation = up->localRotation() * rotation;
        scale = Vector3::Scale(up->localScale(), scale);
    }
    // The offset is scaled first, then turned, then added to the parent's own position. With root
    // turned 90 degrees, mid scaled by {2, 1, 3} and nothing else set, leaf's {1, 2, 3} becomes
    // {2, 2, 9} and then lies {9, 2, -2} from mid.
    return PositionFromLocals(p) + rotation * Vector3::Scale(scale, t->localPosition());
}
}  // namespace

TEST_F(ObjectTest, KeptWorldPosesFollowEveryChangeAboveThem) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    Transform* other = GameObject::Create("other")->transform();
    leaf->SetLocalPosition({1, 2, 3});
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on one another, each starting from the pose the last one left, so their
    // order matters: "other" moves while leaf hangs under it.
    const Step steps[] = {
        {"root moves", [&] { root->SetLocalPosition({5, 0, 0}); }},
        {"root turns", [&] { root->SetLocalEulerAngles({0, 90, 0}); }},
        {"mid scales", [&] { mid->SetLocalScale({2, 1, 3}); }},
        {"mid placed in the world", [&] { mid->SetPosition({0, 4, 0}); }},
        {"root turned in the world", [&] { root->SetRotation(Quaternion::Euler(30, 0, 10)); }},
        {"leaf moves to another parent, keeping its place", [&] { leaf->SetParent(other); }},
        {"the new parent moves", [&] { other->SetLocalPosition({-3, 1, 0}); }},
        {"back under mid, keeping its local values", [&] { leaf->SetParent(mid, false); }},
        {"mid detached", [&] { mid->SetParent(nullptr); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        leaf->position();  // read first, so a kept pose is there to go stale
        step.change();
        // Worked out after the change and from local values alone, so a stale kept pose cannot
        // slip into the expected value as well.
        Vector3 expected = PositionFromLocals(leaf);
        Vector3 now = leaf->position();
        EXPECT_NEAR(now.x, expected.x, 1e-4f);
        EXPECT_NEAR(now.y, expected.y, 1e-4f);
        EXPECT_NEAR(now.z, expected.z, 1e-4f);
    }
}

TEST_F(ObjectTest, DestructionThatDestroysMoreGoesDownInTheSameFrameInCreationOrder) {
    // Going down, its OnDestroy takes a component of an object that goes in the same pass, and
    // a component and a whole object that stay until then.
    struct Chain : Probe {
        using Probe::Probe;
        std::vector<Component*> components;
        std::vector<GameObject*> objects;
        void OnDestroy() override {
            // Logs first, so the chain's own entry stands ahead of anything its destroys below may
            // log.
            Probe::OnDestroy();
            for (Component* c : components) GameObject::Destroy(c);
            for (GameObject* o : objects) GameObject::Destroy(o);
        }
    };
    GameObject* first = GameObject::Create("first");
    auto* chain = first->AddComponent<Chain>("chain");
    GameObject* sameTime = GameObject::Create("same time");
    auto* doomedWith = sameTime->AddComponent<Probe>("doomedWith");
    GameObject* keeper = GameObject::Create("keeper");
    auto* kept = keeper->AddComponent<Probe>("kept");
    auto* taken = keeper->AddComponent<Probe>("taken");
    GameObject* later = GameObject::Create("later");
    later->AddComponent<Probe>("later");
    // doomedWith is destroyed twice over, here and with its object, and must still go down once.
    chain->components = {doomedWith, taken};
    chain->objects = {later};
    // Gets the starts and first updates out of the way before the log is cleared.
    Frames(1);
    log.clear();
    // Destroyed in the reverse of creation order, so the order checked below cannot come from the
    // order of these calls.
    GameObject::Destroy(sameTime);
    GameObject::Destroy(first);
    Frames(1);
    auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
    for (const char* gone : {"chain", "doomedWith", "taken", "later"}) {
        SCOPED_TRACE(gone);
        // Zero would mean the destruction was put off to a later frame or lost, two that it ran
        // twice.
        EXPECT_EQ(count(std::string(gone) + ".OnDestroy"), 1);
    }
    EXPECT_EQ(count("kept.OnDestroy"), 0);
    // By creation order within a pass: "first" before "same time".
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    EXPECT_LT(pos("chain.OnDestroy"), pos("doomedWith.OnDestroy"));
    EXPECT_EQ(GameObject::Find("later"), nullptr);
    EXPECT_EQ(keeper->GetComponent<Probe>(), kept);
    // The taken component must also be gone from the object's own list, not just hidden from
    // lookups.
    EXPECT_EQ(keeper->Components().size(), 1u);
}
