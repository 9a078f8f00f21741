/*
 * Runs a villager as a chain of coroutines and clip events. RandomState starts a wander or a walk
 * to a bench; a wander returns to it on arrival, and a sit does so through Chair_SitUp. Garbage,
 * SendTalk and PostTalk interrupt the wander from outside, and RandomState takes over again once a
 * pickup is done or given up. The heart timer runs alongside and restarts with every collection.
 * Other classes read `state` to see whether the villager is free, and a bench it holds stays out
 * of the shared seat list until it is released.
 */
#include "villagers/Human.h"

#include <algorithm>

#include "economy/AudioManager.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "progression/Get_Happiness.h"
#include "progression/World_Gold.h"
#include "villagers/DynamicObject.h"
#include "villagers/Garbage.h"
#include "villagers/VillagerLists.h"

using DarazaZorude::Managers;
using engine::NextFrame;
using engine::Random;
using engine::Vector3;

// Clip events arrive by name, so these strings must match the events in the clips. Only the heart
// timer starts here; walking begins with StartState or SpawnCharacter.
void Human::Awake() {
    animator = gameObject->GetComponent<engine::Animator>();
    agent = gameObject->GetComponent<engine::NavMeshAgent>();
    if (animator) {
        animator->AddEventHandler("Agent_Move", [this] { Agent_Move(); });
        animator->AddEventHandler("EndAnimation_RandomState", [this] { EndAnimation_RandomState(); });
        animator->AddEventHandler("Chair_SitUp", [this] { Chair_SitUp(); });
        animator->AddEventHandler("FootPrint", [this](int i) { FootPrint(i); });
    }
    if (happinessIcon) happinessIcon->SetActive(false);
    StartHappinessTimer();
}

// Gives back a held bench and removes the pointer from the shared list, so HumanSearch cannot
// return a villager that is gone.
void Human::OnDestroy() {
    ReleaseSeat();
    if (VillagerLists::instance) {
        auto& all = VillagerLists::instance->human;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

void Human::StartState() {
    state = State::MOVE;
    move = StartCoroutine(Move());
}

// Draws until the result can be acted on, so `state` ends as MOVE or SIT. Without lists or a free
// seat, only MOVE ends the loop. ChairSearch relies on the check made here: it uses the lists and
// draws an index without testing either.
void Human::RandomState() {
    const VillagerLists* lists = VillagerLists::instance;
    // Only two of the five draws start something: a wander, or a seat while one is free.
    for (;;) {
        state = static_cast<State>(Random::Range(0, 5));
        if (state == State::MOVE) {
            move = StartCoroutine(Move());
            return;
        }
        if (state == State::SIT && lists && !lists->chiar_List.empty()) {
            chair = StartCoroutine(ChairSearch());
            return;
        }
    }
}

// One draw sets both gait and clip so that they agree: 0 walks at speed 3, 1 runs at speed 6.
void Human::RandomMoveType() {
    const int type = Random::Range(0, 2);
    if (agent) agent->speed = type == 0 ? kWalkSpeed : kRunSpeed;
    if (animator) {
        animator->SetFloat("Move_Index", static_cast<float>(type));
        animator->SetBool("Move", true);
    }
}

void Human::SetMove(bool moving) {
    if (animator) animator->SetBool("Move", moving);
}

// Asked from the next frame on, at the routine's place among the routines, as a loop of next
// frames would ask it; the routine itself is not woken until the walk is that near its end.
engine::WaitUntil Human::UntilWithin(float reach) const {
    // Without an agent the wait is over at once, so the routine goes on instead of hanging on a
    // walk that cannot happen.
    return {[this, reach] { return !agent || agent->remainingDistance() < reach; }};
}

engine::Routine Human::Move() {
    RandomMoveType();
    const Vector3 here = transform()->position();
    // From x = 10 the target's x lies between -40 and 59, as the upper bound of an integer draw is
    // excluded.
    const Vector3 target{here.x + Random::Range(-kWanderReach, kWanderReach), 0,
                         here.z + Random::Range(-kWanderReach, kWanderReach)};
    if (agent) agent->SetDestination(target);
    co_await UntilWithin(kArrived);
    // Must come before RandomState, which may store a new wander in `move`; stopping afterwards
    // would end that one.
    move.Stop();
    RandomState();
}

// Takes a random free seat off the list before walking, so no other villager can draw the same one
// on the way. On arrival the `chair` handle passes to Sit.
engine::Routine Human::ChairSearch() {
    auto& seats = VillagerLists::instance->chiar_List;
    const int index = Random::Range(0, static_cast<int>(seats.size()));
    Interaction* seat = seats[index];
    heldSeat = seat;
    seats.erase(seats.begin() + index);
    RandomMoveType();
    if (agent) agent->SetDestination(seat->transform()->position());
    co_await UntilWithin(kArrived);
    chair.Stop();
    // A sit that ended while this walk was on gives its own bench back; if it gave this one
    // back too, the bench is someone else's to take now, so choose again instead of sitting.
    if (heldSeat != seat) {
        RandomState();
        co_return;
    }
    chair = StartCoroutine(Sit(seat));
}

// Sits for a random time, then stands up and gives the bench back. The avoidance priority lowered
// here is raised again by Chair_SitUp, so the two have to stay paired.
engine::Routine Human::Sit(Interaction* seat) {
    if (agent) agent->SetAvoidancePriority(agent->avoidancePriority - 1);
    engine::DORotate(transform(), seat->transform()->eulerAngles(), 0.25f);
    SetMove(false);
    if (animator) animator->SetBool("Sit", true);
    const int slot = Random::Range(0, 3);
    const auto& wait = PublicManager::randomWait[slot];
    // When the shared wait for this slot is not set, slots 0, 1 and 2 last 5, 10 and 15 seconds.
    co_await (wait ? *wait : engine::Wait(5.f * (slot + 1)));
    if (animator) animator->SetBool("Sit", false);
    // The bench stays taken for this delay after the stand-up begins, and only then becomes free
    // for others.
    co_await PublicManager::minion_Delay;
    ReleaseSeat(seat);
}

void Human::ReleaseSeat() {
    if (heldSeat) ReleaseSeat(heldSeat);
}

// Gives back the bench this villager sat on. The stand-up clip may already have sent it
// towards another bench, which it then still holds.
void Human::ReleaseSeat(Interaction* seat) {
    if (VillagerLists::instance) VillagerLists::instance->chiar_List.push_back(seat);
    if (heldSeat == seat) heldSeat = nullptr;
}

void Human::SpawnCharacter() {
    move = StartCoroutine(SpawnWalk());
}

// Runs in from the spawn point, then restarts the heart timer so that the 60 seconds count from
// arrival and not from Awake, and begins to wander.
engine::Routine Human::SpawnWalk() {
    if (animator) {
        animator->SetFloat("Move_Index", 1);
        animator->SetBool("Move", true);
    }
    if (agent) {
        agent->speed = kRunSpeed;
        agent->SetDestination(Vector3{});
    }
    co_await UntilWithin(kArrived);
    StartHappinessTimer();
    StartState();
}

// Stops the running timer first, so that two never overlap and raise a heart early.
void Human::StartHappinessTimer() {
    happiness.Stop();
    happiness = StartCoroutine(HappinessTimer());
}

engine::Routine Human::HappinessTimer() {
    co_await engine::Wait(kHappinessDelay);
    if (happinessIcon) happinessIcon->SetActive(true);
    isHappiness = true;
}

// A tap. With a heart ready it collects in any state, but a sitting or talking villager keeps its
// pose: only when HappinessCheck passes does it halt, play the touch clip and turn to the camera.
void Human::Get_Happiness() {
    AudioManager* audio = AudioManager::instance;
    if (!isHappiness) {
        if (watch) watch(*this);
        if (audio) audio->SFXPlay("Character Click");
        return;
    }
    if (audio) audio->SFXPlay("Heart");
    if (HappinessCheck()) {
        if (agent) agent->SetStopped(true);
        if (animator) {
            animator->SetTrigger("Touch");
            animator->SetFloat("Touch_Index", 1);
        }
        engine::Transform* self = transform();
        auto face = engine::Sequence::Create();
        face->AppendCallback([self] {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) return;
            // Looks at the camera's x and z but at its own height, so the body turns without
            // tilting.
            const Vector3 eye = camera->transform()->position();
            self->LookAt({eye.x, self->position().y, eye.z});
        });
        face->SetLink(gameObject->LifeToken());
    }
    Passivity_Get();
}

// The collection itself, without the touch reaction. Clears the flag, hides the heart, spawns the
// effect and the pickup where the heart was (or at the villager if it has no icon), and starts the
// next 60 seconds.
void Human::Passivity_Get() {
    isHappiness = false;
    const Vector3 at = happinessIcon ? happinessIcon->transform()->position() : transform()->position();
    if (happinessIcon) happinessIcon->SetActive(false);
    if (Managers* pools = Managers::instance) {
        pools->SpawnParticle(Managers::particle_Happiness, at);
        // The leading :: names the class; inside Human the plain name means the method.
        if (auto* pickup = pools->SpawnFromPool<::Get_Happiness>(Managers::pool_Happiness, at))
            pickup->Get(DrawHappiness());
    }
    StartHappinessTimer();
}

// The upper bound of Range is excluded, hence the + 1 that keeps 20 among the results.
int Human::DrawHappiness() { return Random::Range(kHappinessMin, kHappinessMax + 1); }

// ---- garbage ----

void Human::Garbage(engine::Transform* target) {
    move.Stop();
    // Leaving MOVE hides the villager from HumanSearch, so it is not picked for a second piece
    // meanwhile.
    state = State::WORK;
    if (animator) {
        animator->SetFloat("Move_Index", 1);
        animator->SetBool("Move", true);
    }
    if (agent) {
        agent->speed = kRunSpeed;
        // A tap may have halted the agent, and a halted agent would not set out.
        agent->SetStopped(false);
        agent->SetDestination(target->position());
    }
    work.Stop();
    work = StartCoroutine(Pickup(target));
}

// Waits for the walk to end, then measures the real distance, because a path can end far from a
// piece it cannot reach. Ending 12 units away gives up (over 10); ending 2 away picks it up.
engine::Routine Human::Pickup(engine::Transform* target) {
    co_await UntilWithin(kPickupReach);
    if (agent) agent->SetStopped(true);
    const Vector3 here = transform()->position();
    const Vector3 piece = target->position();
    const Vector3 facing{piece.x - here.x, 0, piece.z - here.z};
    if (facing.Magnitude() > kOutOfReach) {
        GiveUp(target);
        co_return;
    }
    // Standing exactly on the piece leaves no direction to turn to, so the turn is skipped.
    if (facing.Magnitude() > 0)
        engine::DORotateQuaternion(transform(), engine::Quaternion::LookRotation(facing), 0.25f);
    SetMove(false);
    if (AudioManager::instance) AudioManager::instance->SFXPlay("Pick");
    // The piece swells and shrinks to nothing in half a second, and only then is handed in. The
    // callback uses this villager, so the sequence is linked to its life.
    auto pick = engine::Sequence::Create();
    pick->Append(engine::DOScale(target, 1.2f, 0.25f));
    pick->Append(engine::DOScale(target, 0.f, 0.25f));
    pick->AppendCallback([this, target] { GarbargeAppend(target->gameObject); });
    pick->SetLink(gameObject->LifeToken());
    work.Stop();
}

// Clears the piece's isCleaning so that its popup can send someone again, then returns to ordinary
// life.
void Human::GiveUp(engine::Transform* target) {
    if (auto* piece = target->gameObject->GetComponent<::Garbage>()) piece->isCleaning = false;
    if (agent) agent->SetStopped(false);
    work.Stop();
    RandomState();
}

void Human::GarbargeAppend(engine::GameObject* target) {
    LoadManager* records = LoadManager::instance;
    auto* piece = target ? target->GetComponent<::Garbage>() : nullptr;
    if (piece && records && !records->mapData.dynamic_Building.building_Type.empty()) {
        // Copied before Destroy, since the piece should not be read after it.
        const std::string gold = piece->getGold;
        // Payment and the event depend on the record's entry having been removed, so one entry
        // pays once.
        if (records->mapData.dynamic_Building.Destroy<::Garbage>(target, piece->number)) {
            const Vector3 at = happinessIcon ? happinessIcon->transform()->position() : transform()->position();
            if (Managers* pools = Managers::instance)
                if (auto* label = pools->SpawnFromPool<World_Gold>(Managers::pool_World_Gold, at))
                    label->Get(Amount::TryParse(gold).value_or(Amount{}), nullptr);
            if (::Garbage::garbageEvent) ::Garbage::garbageEvent();
        }
    }
    // Reached whether or not anything was paid, so the villager always moves on.
    if (agent) agent->SetStopped(false);
    RandomState();
}

void Human::SendTalk(Vector3 pos) {
    move.Stop();
    talk = StartCoroutine(Visit(pos));
}

// The visiting side of a talk: walks to `pos` and stops within 5 units. TALK keeps it from being
// picked for garbage and from reacting to a tap with the touch clip.
engine::Routine Human::Visit(Vector3 pos) {
    state = State::TALK;
    if (animator) {
        animator->SetFloat("Move_Index", 0);
        animator->SetBool("Move", true);
    }
    if (agent) {
        agent->speed = kWalkSpeed;
        agent->SetStopped(false);
        agent->SetDestination(pos);
    }
    co_await UntilWithin(kTalkReach);
    SetMove(false);
    if (agent) agent->SetStopped(true);
    Talking();
    talk.Stop();
}

void Human::PostTalk(engine::Transform* target) {
    move.Stop();
    talk = StartCoroutine(Host(target));
}

// The waiting side: stands still and turns towards the visitor every frame, at its own height,
// until the two are less than 5 units apart.
engine::Routine Human::Host(engine::Transform* target) {
    SetMove(false);
    if (agent) agent->SetStopped(true);
    for (;;) {
        const Vector3 there = target->position();
        transform()->LookAt({there.x, transform()->position().y, there.z});
        if (Vector3::Distance(there, transform()->position()) < kTalkReach) break;
        co_await NextFrame{};
    }
    Talking();
    talk.Stop();
}

void Human::Talking() {
    if (!animator) return;
    animator->SetFloat("Talking_Index", 0);
    animator->SetTrigger("Talking");
}

void Human::Agent_Move() {
    if (agent) agent->SetStopped(false);
}

// Sets `state` back to MOVE with a new wander, and releases the agent, which a talk or a touch had
// halted.
void Human::EndAnimation_RandomState() {
    StartState();
    if (agent) agent->SetStopped(false);
}

// Undoes the priority change made by Sit, then picks the next activity.
void Human::Chair_SitUp() {
    if (agent) agent->SetAvoidancePriority(agent->avoidancePriority + 1);
    RandomState();
}

// The index comes from the clip, so one outside the list or an empty slot is ignored.
void Human::FootPrint(int i) {
    if (i >= 0 && i < static_cast<int>(footPrint.size()) && footPrint[i]) footPrint[i]->Play();
}
