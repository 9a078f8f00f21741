/*
 * Shows the crop by tweening the height scale of wheat, up to 1 in Sprout and down to 0 in Grow.
 */
#include "production/Farmer_Field.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

void Farmer_Field::Sprout() {
    if (!wheat) return;
    engine::DOScaleY(wheat, 1, 1)->SetEase(engine::Ease::OutBounce)->SetLink(gameObject->LifeToken());
}

void Farmer_Field::Grow() {
    if (harvestParticle) harvestParticle->Play();
    // The particles play even for a field without wheat.
    if (!wheat) return;
    engine::DOScaleY(wheat, 0, 0.4f)->SetEase(engine::Ease::Linear)->SetLink(gameObject->LifeToken());
}
