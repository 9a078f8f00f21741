/*
 * Start runs Loading as a coroutine, which begins the load with activation held back and then
 * moves the bar once a frame. The scene is released only when both the bar and the load have got
 * far enough.
 */
#include "ui/LoadScene.h"

#include <algorithm>

#include "economy/PublicManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"

namespace {

float MoveTowards(float current, float target, float maxStep) {
    // The step is cut off at the target: from 0.89 with a step of 0.02 the result is 0.9, not
    // 0.91. MoveBar relies on this to land on kHold and so leave its first branch.
    return current < target ? std::min(current + maxStep, target) : std::max(current - maxStep, target);
}

}  // namespace

void LoadScene::Start() {
    loading = StartCoroutine(Loading());
}

void LoadScene::MoveBar(float progress) {
    float value = progressBar->value();
    float step = engine::Time::deltaTime();
    if (value < kHold)
        progressBar->SetValue(MoveTowards(value, kHold, step));
    else if (progress >= kHold)
        progressBar->SetValue(MoveTowards(value, 1, step));
}

engine::Routine LoadScene::Loading() {
    co_await engine::NextFrame();
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!progressBar || !scenes) {
        engine::LogError("LoadScene: no progress bar or no scene manager; \"" + loadScene +
                         "\" is not loaded");
        co_return;
    }
    asyncOp = scenes->LoadSceneAsync(loadScene);
    if (!asyncOp) co_return;  // the scene manager said why
    asyncOp->allowSceneActivation = false;
    while (!asyncOp->isDone) {
        MoveBar(asyncOp->progress);
        // Testing allowSceneActivation makes the delay run once, although the loop goes on until
        // isDone.
        if (progressBar->value() >= 1 && asyncOp->progress >= kHold && !asyncOp->allowSceneActivation) {
            co_await PublicManager::seconds_Delay;
            asyncOp->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }
}
