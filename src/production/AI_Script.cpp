/*
 * Runs a worker's round as coroutines on its own component: IdleTask rests, walks to startPos and
 * calls WorkStart, while HomeTask walks to endPos, rests and starts IdleTask again. Nothing here
 * leads from work to home by itself, so a kind's work has to end in StartHome for the round to
 * close. Awake must have filled animator and agent first; the steps test these pointers and leave
 * out what they cannot do.
 */
#include "production/AI_Script.h"

#include <string>

#include "economy/PublicManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

void AI_Script::Awake() {
    animator = gameObject->GetComponent<engine::Animator>();
    agent = gameObject->GetComponent<engine::NavMeshAgent>();
    if (!animator || !agent) {
        engine::LogError("worker " + gameObject->name + " lacks its animator or its navigation agent");
        return;
    }
    animator->AddEventHandler(kFootPrintEvent, [this](int i) { FootPrint(i); });
    HearEvents(*animator);
}

void AI_Script::IDLE() {
    if (animator) animator->SetBool(kMove, true);
    Walk(startPos);
}

void AI_Script::WORK() {
    if (!animator) return;
    animator->SetBool(kMove, false);
    animator->SetBool(kAction, true);
}

void AI_Script::Home() {
    if (animator) animator->SetBool(kMove, true);
    Walk(endPos);
}

void AI_Script::Walk(engine::Transform* to) {
    if (!agent || !to) return;
    if (!agent->SetDestination(to->position()))
        engine::LogWarning("worker " + gameObject->name + " finds no walk to " + to->gameObject->name);
}

void AI_Script::FootPrint(int i) {
    // The index comes from a clip's key event, so one outside the list, or one with an empty slot,
    // is passed over.
    if (i < 0 || i >= static_cast<int>(footPrint.size()) || !footPrint[static_cast<size_t>(i)]) return;
    footPrint[static_cast<size_t>(i)]->Play();
}

void AI_Script::Load_State() {
    StartIdle();
}

void AI_Script::ResetState() {
    if (agent && endPos) agent->Warp(endPos->position());
    idle = {};
    work = {};
    home = {};
    // Pending After steps are coroutines too and end here. This has to come before Load_State, or
    // the idle task started there would be stopped at once.
    StopAllCoroutines();
    Load_State();
}

void AI_Script::StartIdle() {
    idle = StartCoroutine(IdleTask());
}

void AI_Script::StartHome() {
    home = StartCoroutine(HomeTask());
}

bool AI_Script::Arrived() const {
    // Without an agent the worker counts as arrived, so the tasks go on instead of waiting for
    // ever.
    return !agent || agent->remainingDistance() <= 0;
}

// Asked from the frame after the walk was set, at the task's place among the routines, as a
// loop of next frames would ask it; the task itself is not woken until the walk is over.
engine::WaitUntil AI_Script::UntilArrived() const {
    return {[this] { return Arrived(); }};
}

engine::Routine AI_Script::IdleTask() {
    co_await PublicManager::minion_Delay;
    // Just after a load the surface may still be on its way.
    if (agent && !agent->isOnNavMesh()) co_await engine::WaitUntil{[this] { return agent->isOnNavMesh(); }};
    IDLE();
    co_await UntilArrived();
    // Cleared before WorkStart, so idle does not stand for a task that has already handed over.
    idle = {};
    WorkStart();
}

engine::Routine AI_Script::HomeTask() {
    Home();
    co_await UntilArrived();
    co_await PublicManager::minion_Delay;
    home = {};
    StartIdle();
}

void AI_Script::Face(engine::Vector3 point, float seconds, bool flat, std::function<void()> done) {
    engine::Transform* me = transform();
    if (flat) point.y = me->position().y;
    auto turn = engine::Sequence::Create();
    turn->Append(engine::DOLookAt(me, point, seconds));
    turn->AppendCallback(std::move(done));
    turn->SetLink(gameObject->LifeToken());
}

void AI_Script::After(float seconds, std::function<void()> fn) {
    StartCoroutine(Delayed(seconds, std::move(fn)));
}

engine::Routine AI_Script::Delayed(float seconds, std::function<void()> fn) {
    // Both parameters are taken by value and live in the coroutine's frame, so fn still exists
    // after the wait.
    co_await engine::Wait(seconds);
    fn();
}
