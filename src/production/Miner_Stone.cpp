/*
 * Plays the particles and squashes the rock to a fixed height scale and back to 1, so repeated
 * blows do not add up.
 */
#include "production/Miner_Stone.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

void Miner_Stone::Action_Scale() {
    if (particle) particle->Play();
    auto squash = engine::Sequence::Create();
    squash->Append(engine::DOScaleY(transform(), actionScale_Y, 0.25f));
    squash->Append(engine::DOScaleY(transform(), 1, 0.25f));
    squash->SetLink(gameObject->LifeToken());
}
