/*
 * Owns the services of one running game, publishes them as the current ones and steps them in a
 * fixed order each frame. Engines can nest: each remembers the one that was current when it was
 * made and hands back to it on destruction. After Shutdown, Tick and Pause do nothing.
 */
#include "engine/Engine.h"

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/World.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;

std::filesystem::path DataRoot(const EngineOptions& o) {
    return o.dataDir.empty() ? DataFolder::DefaultRoot(o.appName) : o.dataDir;
}
}  // namespace

Engine* Engine::Current() { return currentEngine; }

Engine::Engine(EngineOptions options)
    : dataFolder(DataRoot(options)),
      audioPtr(std::make_unique<AudioMixer>()),
      worldPtr(std::make_unique<World>()),
      scenesPtr(std::make_unique<SceneManager>(*worldPtr)),
      routinesPtr(std::make_unique<RoutineScheduler>()),
      settingsPtr(std::make_unique<Settings>(dataFolder)) {
    // Has to be read before MakeCurrent overwrites it.
    previous = currentEngine;
    MakeCurrent();
    Time::Reset();
    Input::Clear();
    // A given seed, zero included, makes the random sequence repeatable.
    Random::Seed(options.seed ? *options.seed : std::random_device{}());
}

Engine::~Engine() {
    Shutdown();
    // Shutdown makes this engine current unless it had already run; if another engine has taken
    // over since, its pointers must stay.
    if (currentEngine != this) return;
    if (previous) {
        previous->MakeCurrent();
        return;
    }
    currentEngine = nullptr;
    World::SetCurrent(nullptr);
    SceneManager::SetCurrent(nullptr);
    RoutineScheduler::SetCurrent(nullptr);
    Settings::SetCurrent(nullptr);
}

void Engine::MakeCurrent() {
    currentEngine = this;
    World::SetCurrent(worldPtr.get());
    SceneManager::SetCurrent(scenesPtr.get());
    RoutineScheduler::SetCurrent(routinesPtr.get());
    Settings::SetCurrent(settingsPtr.get());
}

void Engine::Tick(float dt) {
    if (shutDown) return;
    Time::Advance(dt);
    // Set before the updates, so that routines started in them see this frame's time.
    routinesPtr->SetClock(Time::time(), Time::frameCount());
    Input::BeginFrame();
    TweenManager::Main().BeginFrame();
    worldPtr->RunUpdates();
    routinesPtr->Step(Time::time(), Time::frameCount());
    TweenManager::Main().Update(dt);
    // After updates, routines and tweens, so the step works with the positions they set this
    // frame.
    Physics::Step(dt);
    worldPtr->RunLateUpdates();
    CameraBrain::UpdateAll(dt);  // after everything that moves cameras or their targets
    routinesPtr->StepEndOfFrame(Time::time(), Time::frameCount());
    worldPtr->FlushDestroyed();
    scenesPtr->EndOfFrame();
    audioPtr->Pump(dt);
}

void Engine::Pause(bool paused) {
    if (!shutDown) worldPtr->BroadcastPause(paused);
}

void Engine::Shutdown() {
    if (shutDown) return;
    // Quit and destroy handlers may reach the services through the current pointers, which must be
    // this engine's.
    MakeCurrent();
    worldPtr->BroadcastQuit();
    shutDown = true;
    // Tweens end before the objects they may be moving are destroyed.
    TweenManager::Main().KillAll(false);
    worldPtr->DestroyAll();
    routinesPtr->StopAll();
}

}  // namespace engine
