/*
 * Passes its own object to DontDestroyOnLoad when it awakes.
 */
#include "ui/DontDestroyObj.h"

#include "engine/GameObject.h"

void DontDestroyObj::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject);
}
