/*
 * Takes a light's direction and position from its object's current transform.
 */
#include "engine/Light.h"

#include "engine/GameObject.h"

namespace engine {

Vector3 Light::Direction() const {
    return transform()->forward();
}

Vector3 Light::Position() const {
    return transform()->position();
}

}  // namespace engine
