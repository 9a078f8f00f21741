/*
 * Confirms a house in two stages: Create checks and charges through MayCreate, remembers the spot
 * and starts the effects, and Show_Effect later places the copy there. The remembered spot links
 * the two stages and is cleared once used.
 */
#include "editing/Create_Building.h"

#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"

using DarazaZorude::Managers;

namespace {

engine::ParticleSystem* Spawn(const char* name, engine::Vector3 at) {
    return Managers::instance ? Managers::instance->SpawnParticle(name, at) : nullptr;
}

}  // namespace

void Create_Building::Create() {
    if (!MayCreate()) return;
    spot = transform()->position();
    if (rules && rules->leaveCreateMode) rules->leaveCreateMode();
    engine::ParticleSystem* show = Spawn("Show Particle", *spot);
    Spawn("Circle Particle", *spot);
    // The callback can outlive the handle, so it checks the life token before it touches this.
    auto effect = [this, life = gameObject->LifeToken()] {
        if (!life.expired()) Show_Effect();
    };
    if (rules && rules->followCam)
        rules->followCam(kFlightSize, show ? show->transform() : nullptr, effect);
    else
        engine::Tween::DelayedCall(1, effect)->SetLink(gameObject->LifeToken());
}

void Create_Building::Show_Effect() {
    if (!spot) return;
    // The confirmation already tested the spot and took the price; leaving create mode may
    // have hidden the handle since, so the house goes where the handle stood then.
    const engine::Vector3 standing = transform()->position();
    transform()->SetPosition(*spot);
    // Clearing the spot makes a repeated call return at once, before a second house.
    spot.reset();
    Spawn("Create Particle", transform()->position());
    engine::GameObject* house = PlaceCopy();
    // Without a copy PlaceCopy does not step aside, so the handle goes back to where it stood.
    if (!house) transform()->SetPosition(standing);
    if (rules && rules->rebuildWorkerSurface)
        engine::Tween::DelayedCall(kSurfaceDelay, [rebuild = rules->rebuildWorkerSurface] {
            rebuild();
        })->SetLink(gameObject->LifeToken());
}
