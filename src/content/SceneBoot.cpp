/*
 * Brings the scene to a playable state on its first frame. Start checks two independent gaps: a
 * missing game manager, whose calls are then made here, and a missing title template, in which
 * case the HUD is shown at once. Each manager is tested before use, so a scene holding only some
 * of them still starts.
 */
#include "content/SceneBoot.h"

#include "economy/AudioManager.h"
#include "economy/scene/GameManager.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/UIManager.h"

namespace content {

void SceneBoot::Start() {
    if (!GameManager::instance) StartWithoutGameManager();
    if (!engine::Resources::Exists(UIManager::titleEffect)) HandOverToHud();
}

void SceneBoot::StartWithoutGameManager() {
    // The sound setting lives in the player record, so the music call needs both managers.
    if (AudioManager::instance && LoadManager::instance)
        AudioManager::instance->BGM(LoadManager::instance->player.sound);
    PublicManager::Set();
    if (DarazaZorude::Managers::instance) DarazaZorude::Managers::instance->Init();
}

void SceneBoot::HandOverToHud() {
    UIManager* hud = UIManager::instance;
    if (!hud) {
        // Without a HUD the camera mask is left as it was too.
        engine::LogError("SceneBoot: the scene has no HUD to show");
        return;
    }
    hud->Get_Interface();
    if (engine::Camera* camera = engine::Camera::main()) {
        int layer = engine::LayerMask::NameToLayer(UIManager::uiLayer);
        // Adds one bit and keeps the rest: layer 5 would add 32. A negative layer must not reach
        // the shift, which would be undefined.
        if (layer >= 0) camera->cullingMask = camera->cullingMask | (1 << layer);
    }
    hud->Pop_WorldUI();
}

}  // namespace content
