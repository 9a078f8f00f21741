/*
 * Runs one fishing bout off the events of an animation clip. WorkStart turns the fisher to the
 * water and passes on the ready trigger; after that the handlers bound in HearEvents cast the
 * hook, bob it, pull it in and send the fisher home. The hook is the shared piece: Pull hands it
 * to body, and PullIn gives it back through Reset_Hook.
 */
#include "production/Fish.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "production/Fish_Water.h"
#include "production/Jump.h"

using engine::Sequence;

void Fish::HearEvents(engine::Animator& clips) {
    clips.AddEventHandler("Throw", [this] { Throw(); });
    clips.AddEventHandler("Swipe", [this] { Swipe(); });
    clips.AddEventHandler("Pull", [this] { Pull(); });
    clips.AddEventHandler(kKeyEvent, [this] { Animation_Key_Event(); });
}

void Fish::Load_State() {
    if (state == State::WORK)
        WorkStart();
    else
        StartIdle();
}

void Fish::WorkStart() {
    WORK();
    if (!fish_Water) return;
    Face(fish_Water->transform()->position(), 0.2f, false, [this] {
        if (animator) animator->SetTrigger(kReady);
    });
}

void Fish::Throw() {
    if (waterParticle) waterParticle->Play();
    if (!hook || !hook_EndPosition) return;
    hook->gameObject->SetActive(true);
    DOJump(hook, hook_EndPosition->position(), 5, 1)->SetLink(gameObject->LifeToken());
}

void Fish::Swipe() {
    if (!hook) return;
    if (swipe && swipe->IsActive()) {
        swipe->Restart();
        return;
    }
    // Heights relative to where the float sits when the bob is first built.
    const float y0 = hook->localPosition().y;
    swipe = Sequence::Create();
    // Offsets count from y0, not from the step before, so the fourth step, again 0.1, holds the
    // hook still for a second. The whole bob lasts 5.75 s.
    const std::pair<float, float> steps[] = {{0.1f, 1}, {-0.1f, 1},    {0.1f, 1},    {0.1f, 1},
                                             {0.2f, 1}, {-0.1f, 0.5f}, {0.1f, 0.25f}};
    for (auto [dy, seconds] : steps) swipe->Append(engine::DOLocalMoveY(hook, y0 + dy, seconds));
    swipe->SetEase(engine::Ease::Linear);
    // Kept after it ends so that the next Swipe can restart it; a killed bob would be rebuilt from
    // whatever height the hook has by then.
    swipe->SetAutoKill(false);
    swipe->SetLink(gameObject->LifeToken());
}

void Fish::Pull() {
    if (fish_obj) fish_obj->gameObject->SetActive(true);
    if (slpashWater) slpashWater->Play();
    if (!hook) return;
    if (body) hook->SetParent(body, true);
    hook->SetLocalRotation(engine::Quaternion::identity());
    StartCoroutine(PullIn());
}

engine::Routine Fish::PullIn() {
    if (hook_StartPosition)
        DOJump(hook, hook_StartPosition->position(), 2, 1)->SetLink(gameObject->LifeToken());
    co_await engine::Wait(1);
    co_await engine::Wait(0.5f);
    // Hidden before Reset_Hook moves and reparents it, so the snap back to the rod is not seen.
    hook->gameObject->SetActive(false);
    Reset_Hook();
}

void Fish::Reset_Hook() {
    if (fish_obj) fish_obj->gameObject->SetActive(false);
    if (!hook) return;
    // Position first, then the parent: the change of parent keeps the world pose, so the hook
    // stays at the rod.
    if (hook_StartPosition) hook->SetPosition(hook_StartPosition->position());
    hook->SetParent(transform(), true);
}

void Fish::Animation_Key_Event() {
    After(2, [this] { StartHome(); });
}
