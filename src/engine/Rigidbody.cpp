#include "engine/Rigidbody.h"

#include "engine/Physics.h"

namespace engine {

void Rigidbody::OnEnable() {
    Physics::Add(this);
}
void Rigidbody::OnDisable() {
    Physics::Remove(this);
}

}  // namespace engine
