/*
 * Holds at most one requested scene load and carries it out when the frame loop calls EndOfFrame.
 * Requests by index or name meet in LoadSceneAsync(name), which records the frame of the request.
 * Caller and manager share the AsyncOperation, so clearing or setting its activation flag steers
 * the load that is still pending.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
SceneManager* currentManager = nullptr;
}

SceneManager* SceneManager::Current() { return currentManager; }
void SceneManager::SetCurrent(SceneManager* m) { currentManager = m; }

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again swaps its builder but keeps its build index.
    if (!Has(name)) registrationOrder.push_back(name);
    builders[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const auto& list = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        LogError("no scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

int SceneManager::GetBuildIndex(const std::string& name) const {
    const auto& list = BuildScenes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (op) op->allowSceneActivation = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        LogError("no scene named \"" + name + "\"");
        return nullptr;
    }
    if (pending) LogWarning("scene \"" + pending->name + "\" was still loading; \"" + name + "\" replaces it");
    auto op = std::make_shared<AsyncOperation>();
    pending = std::make_unique<Pending>(Pending{name, op, Time::frameCount()});
    return op;
}

Scene* SceneManager::GetActiveScene() const { return world.ActiveScene(); }

void SceneManager::LoadImmediately(const std::string& name) {
    if (!Has(name)) {
        LogError("no scene named \"" + name + "\"");
        return;
    }
    Activate(name);
}

// Asked in frame 10 with activation held, a load stays at progress 0 that frame, goes to 0.9 at
// the end of frame 11 and waits; with activation allowed it completes at the end of frame 10.
void SceneManager::EndOfFrame() {
    if (!pending) return;
    // The load itself takes the frame it was asked in; activation follows once allowed.
    if (Time::frameCount() <= pending->requestedFrame && !pending->operation->allowSceneActivation) return;
    AsyncOperation& op = *pending->operation;
    if (op.progress < 0.9f) op.progress = 0.9f;
    if (!op.allowSceneActivation) return;
    // Emptied before the builder runs: a builder that itself asks for a scene fills pending anew,
    // and that request must survive for the next EndOfFrame.
    auto done = std::move(pending);
    Activate(done->name);
    done->operation->progress = 1;
    done->operation->isDone = true;
}

void SceneManager::Activate(const std::string& name) {
    world.ReplaceActiveScene(name);
    builders.at(name)();
}

}  // namespace engine
