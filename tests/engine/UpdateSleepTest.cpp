// Components that sit out the updates while they have nothing to do: the others keep their
// order, a sleeper woken before its turn still takes that frame's update, and particle systems
// at rest sleep and act on the very frame they would have acted had they been updated all along.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Runs a world frame by frame and checks how often, in what order and in which frame components
// are updated after leaving the update pass and rejoining it. A Sleeper opens its base class's
// sleep and wake calls to the tests and, while journal is set, adds its id there on each update. A
// Caller runs a function once in a chosen phase, which places a wake before or after another
// component's turn. The particle tests read ages to tell whether an update arrived.
std::vector<std::string>* journal = nullptr;

struct Sleeper : Component {
    std::string id;
    int updates = 0;
    bool sleepInStart = false;
    explicit Sleeper(std::string name) : id(std::move(name)) {}
    void Start() override {
        if (sleepInStart) Sleep();
    }
    void Update() override {
        ++updates;
        if (journal) journal->push_back(id);
    }
    void Sleep() { SleepUpdates(); }
    void Wake() { WakeUpdates(); }
    bool Asleep() const { return updatesAsleep(); }
};

// Runs what it is given in its own phase: in its Update, its LateUpdate or its Start.
struct Caller : Component {
    std::function<void()> inUpdate, inLateUpdate, inStart;
    void Start() override { Run(inStart); }
    void Update() override { Run(inUpdate); }
    void LateUpdate() override { Run(inLateUpdate); }
    static void Run(std::function<void()>& fn) {
        if (!fn) return;
        // The slot is emptied before the call, so each function runs once and may put a new one in
        // its own slot without destroying itself while it runs. Setting null is needed too: a
        // moved-from std::function is valid but its content is unspecified, and the next frame
        // tests it.
        auto once = std::move(fn);
        fn = nullptr;
        once();
    }
};

class UpdateSleepTest : public EngineTest {
protected:
    UpdateSleepTest() { journal = &log; }
    // Runs before log and the EngineTest base are destroyed, so a Sleeper updated during the
    // base's teardown finds null instead of a dead vector.
    ~UpdateSleepTest() override { journal = nullptr; }
    size_t Updating() { return engine.world().phaseCounts().updating; }
    std::vector<std::string> log;
    using V = std::vector<std::string>;
};

// Where the wake comes from, relative to the sleeper's turn in the frame.
enum class WakeFrom { EarlierUpdate, LaterUpdate, LateUpdate, StartBeforeTheUpdates, BetweenFrames, SleptAndWokenBeforeItsTurn };

struct WakeCase {
    std::string name;
    WakeFrom from;
    int updatesInThatFrame;  // the sleeper's updates in the frame the wake happens in
};

void PrintTo(const WakeCase& c, std::ostream* out) {
    *out << c.name;
}

class SleeperWoken : public UpdateSleepTest, public testing::WithParamInterface<WakeCase> {};

// Creation order sets the turns: before, sleeper, after. The frame with the wake is measured
// alone, then three more, so a lost update and a doubled one both show. For EarlierUpdate the
// count goes 1, 2, 5; for LaterUpdate 1, 1, 4.
TEST_P(SleeperWoken, TakesTheUpdatesItsPlaceGivesItAndNoMore) {
    const WakeCase& c = GetParam();
    auto* before = GameObject::Create("before")->AddComponent<Caller>();
    auto* sleeper = GameObject::Create("sleeper")->AddComponent<Sleeper>("s");
    auto* after = GameObject::Create("after")->AddComponent<Caller>();
    Frames(1);
    sleeper->Sleep();
    Frames(2);
    EXPECT_EQ(sleeper->updates, 1) << "asleep: no updates";

    auto wake = [sleeper] { sleeper->Wake(); };
    switch (c.from) {
        case WakeFrom::EarlierUpdate: before->inUpdate = wake; break;
        case WakeFrom::LaterUpdate: after->inUpdate = wake; break;
        case WakeFrom::LateUpdate: before->inLateUpdate = wake; break;
        case WakeFrom::StartBeforeTheUpdates:
            // Created last, so its Update would come after the sleeper's; its Start runs ahead of
            // the updates, so the wake is still in time.
            GameObject::Create("new")->AddComponent<Caller>()->inStart = wake;
            break;
        case WakeFrom::BetweenFrames: wake(); break;
        case WakeFrom::SleptAndWokenBeforeItsTurn:
            // Awake and updated for a frame first, so that the sleep and wake below fall within
            // one frame, ahead of its turn. They must cancel out: leaving and rejoining may cost
            // no update and add no second one.
            sleeper->Wake();
            Frames(1);
            sleeper->updates = 0;
            before->inUpdate = [sleeper] {
                sleeper->Sleep();
                sleeper->Wake();
            };
            break;
    }
    // Read after the switch, because the last case resets the count to 0 where the others leave it
    // at 1.
    const int was = sleeper->updates;
    Frames(1);
    EXPECT_EQ(sleeper->updates - was, c.updatesInThatFrame);
    Frames(3);
    EXPECT_EQ(sleeper->updates - was, c.updatesInThatFrame + 3) << "once a frame afterwards";
    EXPECT_FALSE(sleeper->Asleep());
}

INSTANTIATE_TEST_SUITE_P(Wakes, SleeperWoken,
                         testing::Values(WakeCase{"EarlierUpdate", WakeFrom::EarlierUpdate, 1},
                                         WakeCase{"LaterUpdate", WakeFrom::LaterUpdate, 0},
                                         WakeCase{"LateUpdate", WakeFrom::LateUpdate, 0},
                                         WakeCase{"StartBeforeTheUpdates", WakeFrom::StartBeforeTheUpdates, 1},
                                         WakeCase{"BetweenFrames", WakeFrom::BetweenFrames, 1},
                                         WakeCase{"SleptAndWokenBeforeItsTurn", WakeFrom::SleptAndWokenBeforeItsTurn, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UpdateSleepTest, TheOthersKeepTheirOrderAroundASleeper) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    // c is added before a and b, yet is expected after them: the order follows the objects'
    // creation, not the order in which components were added.
    second->AddComponent<Sleeper>("c");
    first->AddComponent<Sleeper>("a");
    auto* b = first->AddComponent<Sleeper>("b");
    GameObject::Create("third")->AddComponent<Sleeper>("d");
    Frames(1);
    const size_t awake = Updating();
    b->Sleep();
    EXPECT_EQ(Updating(), awake - 1);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (V{"a", "c", "d"}));
    b->Wake();
    EXPECT_EQ(Updating(), awake);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (V{"a", "b", "c", "d"}));
}

TEST_F(UpdateSleepTest, SleepOutlastsDisablingAndDestructionTakesASleeperCleanly) {
    const size_t base = Updating();
    GameObject* o = GameObject::Create("o");
    auto* s = o->AddComponent<Sleeper>("s");
    Frames(1);
    s->Sleep();
    s->SetEnabled(false);
    s->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(s->updates, 1) << "enabling again does not wake it";
    o->SetActive(false);
    // Sleeping and being inactive are separate conditions: this ends the first, but the count
    // stays at base until SetActive(true) ends the second. The two frames after that bring updates
    // from 1 to 3.
    s->Wake();  // while inactive: it joins when it comes back
    EXPECT_EQ(Updating(), base);
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(s->updates, 3);

    s->Sleep();
    GameObject::Destroy(o);
    Frames(1);
    EXPECT_EQ(Updating(), base);
}

TEST_F(UpdateSleepTest, OneAsleepBeforeItsStartJoinsTheUpdatesOnlyWhenWoken) {
    auto* s = GameObject::Create("o")->AddComponent<Sleeper>("s");
    s->sleepInStart = true;
    // Read with the component added but not yet started. The same number two frames later shows
    // that it is not counted before Start, nor after a Start that called Sleep.
    const size_t base = Updating();
    Frames(2);
    EXPECT_EQ(s->updates, 0);
    EXPECT_EQ(Updating(), base);
    s->Wake();
    Frames(1);
    EXPECT_EQ(s->updates, 1);
}

// --- Particle systems -----------------------------------------------------------------------

// What gives a resting system work, and where it comes from.
enum class Way { PlayBeforeItsTurn, PlayAfterItsTurn, EmitBeforeItsTurn, PlayInLateUpdate, PlayBetweenFrames, PlayAfterReenabling };

struct ParticleCase {
    std::string name;
    Way way;
    bool agedInThatFrame;  // its updates reach it in the frame of the call
};

void PrintTo(const ParticleCase& c, std::ostream* out) {
    *out << c.name;
}

class RestingSystemWoken : public UpdateSleepTest, public testing::WithParamInterface<ParticleCase> {};

// The age the burst should have after some frames of the fixed step, summed as the system does.
float AgeAfter(int frames) {
    // Added step by step, because float rounding can make this differ from frames * step, and the
    // tests compare ages with EXPECT_EQ, not within a tolerance.
    float age = 0;
    for (int i = 0; i < frames; ++i) age += 1.f / 60.f;  // the fixture's step
    return age;
}

TEST_P(RestingSystemWoken, ActsOnTheFrameItWouldHaveActedHadItBeenUpdatedAllAlong) {
    const ParticleCase& c = GetParam();
    const size_t resting = Updating() + 2;  // the callers, not the system at rest
    auto* before = GameObject::Create("before")->AddComponent<Caller>();
    auto* ps = GameObject::Create("puff")->AddComponent<ParticleSystem>();
    auto* after = GameObject::Create("after")->AddComponent<Caller>();
    ps->burstCount = 4;
    // One fixed life of 0.5 s is 30 steps: the particles still live at the check after 11 frames
    // (about 0.18 s) and are gone after 41 (about 0.68 s).
    ps->startLifetime = {0.5f, 0.5f};
    ps->duration = 0.1f;
    ps->SetSeed(3);
    Frames(2);
    ASSERT_EQ(Updating(), resting) << "at rest it sleeps";

    auto play = [ps] { ps->Play(); };
    switch (c.way) {
        case Way::PlayBeforeItsTurn: before->inUpdate = play; break;
        case Way::PlayAfterItsTurn: after->inUpdate = play; break;
        case Way::EmitBeforeItsTurn: before->inUpdate = [ps] { ps->Emit(4); }; break;
        case Way::PlayInLateUpdate: before->inLateUpdate = play; break;
        case Way::PlayBetweenFrames: play(); break;
        case Way::PlayAfterReenabling:
            ps->SetEnabled(false);
            Frames(1);
            ps->SetEnabled(true);
            before->inUpdate = play;
            break;
    }
    Frames(1);
    // Four whichever way was taken: even a call after the system's turn gives birth within the
    // frame, and only the ageing waits.
    ASSERT_EQ(ps->particleCount(), 4);
    const int agedFrames = c.agedInThatFrame ? 1 : 0;
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.age, AgeAfter(agedFrames));
    Frames(10);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.age, AgeAfter(agedFrames + 10));
    Frames(30);  // past their lives
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(Updating(), resting) << "back at rest, asleep again";
}

INSTANTIATE_TEST_SUITE_P(WaysIn, RestingSystemWoken,
                         testing::Values(ParticleCase{"PlayBeforeItsTurn", Way::PlayBeforeItsTurn, true},
                                         ParticleCase{"PlayAfterItsTurn", Way::PlayAfterItsTurn, false},
                                         ParticleCase{"EmitBeforeItsTurn", Way::EmitBeforeItsTurn, true},
                                         ParticleCase{"PlayInLateUpdate", Way::PlayInLateUpdate, false},
                                         ParticleCase{"PlayBetweenFrames", Way::PlayBetweenFrames, true},
                                         ParticleCase{"PlayAfterReenabling", Way::PlayAfterReenabling, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UpdateSleepTest, ARestingSystemStaysAsleepWhenNothingIsEmitted) {
    auto* ps = GameObject::Create("puff")->AddComponent<ParticleSystem>();
    ps->maxParticles = 0;
    Frames(1);
    const size_t resting = Updating();
    // Neither call leaves anything to update, so neither may wake the system. With room for 10,
    // the same Emit wakes it at once, before a frame has run.
    ps->Emit(5);  // no room: nothing born
    ps->Stop(true);
    EXPECT_EQ(Updating(), resting);
    ps->maxParticles = 10;
    ps->Emit(5);
    EXPECT_EQ(Updating(), resting + 1);
}

TEST_F(UpdateSleepTest, ASystemPlayingOnAwakeIsUpdatedFromItsFirstFrame) {
    GameObject* o = GameObject::Create("puff");
    // Inactive before the component is added, so that playOnAwake and burstCount are set by the
    // time activation starts it.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->burstCount = 3;
    o->SetActive(true);
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 3);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.age, AgeAfter(1));
}

}  // namespace
