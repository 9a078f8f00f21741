#include "editing/FlyingCamera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

// Euler angles come back in [0, 360); a camera tilted 10 degrees up reads 350, which must
// count as -10 before the pitch is clamped.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

void FlyingCamera::Awake() {
    engine::Vector3 angles = transform()->eulerAngles();
    pitch = Signed(angles.x);
    yaw = angles.y;
}

void FlyingCamera::Update() {
    float dt = engine::Time::deltaTime();
    pitch = std::clamp(pitch - axes.mouseY * lookSpeed * dt, -90.f, 90.f);
    yaw += axes.mouseX * lookSpeed * dt;
    engine::Transform* t = transform();
    t->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0));

    float step = movementSpeed * dt;
    t->Translate(t->forward() * (axes.vertical * step));
    t->Translate(t->right() * (axes.horizontal * step));
    float lift = (axes.space ? 1.f : 0.f) - (axes.leftShift ? 1.f : 0.f);
    t->Translate(t->up() * (lift * step));
}
