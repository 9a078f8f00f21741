/*
 * Keeps a body registered with the physics while it is enabled, and advances it step by step:
 * gravity changes the velocity first, and the move then uses the new velocity.
 */
#include "engine/Rigidbody.h"

#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {

void Rigidbody::OnEnable() {
    Physics::Add(this);
}
void Rigidbody::OnDisable() {
    Physics::Remove(this);
}

void Rigidbody::Integrate(float dt) {
    if (isKinematic) {
        velocity = Vector3::zero();
        return;
    }
    Transform* t = transform();
    if (floorHeight && t->position().y <= *floorHeight) {
        velocity = Vector3::zero();
        angularVelocity = Vector3::zero();
        return;
    }
    if (useGravity) velocity += Physics::gravity * dt;
    t->Translate(velocity * dt);
    const float turn = angularVelocity.Magnitude() * dt;
    if (turn > 0) t->SetRotation(Quaternion::AngleAxis(turn, angularVelocity) * t->rotation());
    // A step can overshoot: falling 0.5 from 0.1 above the floor is cut back to it, and the next
    // step clears both velocities.
    if (floorHeight && t->position().y < *floorHeight) {
        Vector3 p = t->position();
        t->SetPosition({p.x, *floorHeight, p.z});
    }
}

}  // namespace engine
