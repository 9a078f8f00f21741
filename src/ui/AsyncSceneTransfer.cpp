/*
 * Start checks the index and leaves the running load in asyncOp, where Transfer later releases it.
 */
#include "ui/AsyncSceneTransfer.h"

#include <string>

#include "engine/Log.h"

namespace {

// The message with "{0}" replaced by the value.
std::string Format(std::string message, int value) {
    // Replaces only the first "{0}"; 3 is its length.
    if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, std::to_string(value));
    return message;
}

}  // namespace

void AsyncSceneTransfer::Start() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // The count itself is out of range: with 2 scenes, only 0 and 1 pass.
    if (!scenes || sceneIndex < 0 || sceneIndex >= scenes->sceneCountInBuildSettings()) {
        engine::LogError(kInvalidScene);
        return;
    }
    asyncOp = scenes->LoadSceneAsync(sceneIndex);
    if (!asyncOp) {
        engine::LogWarning(Format(kFailedToFind, sceneIndex));
        return;
    }
    asyncOp->allowSceneActivation = false;
}

void AsyncSceneTransfer::Transfer() {
    if (asyncOp) asyncOp->allowSceneActivation = true;
}
