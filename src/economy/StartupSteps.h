#pragma once
// The game scene's start-up steps that belong to subsystems above the records: each registers
// what it does at its step (usually when its component wakes) and removes it when it goes.
// The game manager runs the steps in the order of its start-up; a step nobody registered is
// skipped, so the game starts with whatever systems exist. Several registrations of one step
// run in registration order.

#include <array>
#include <cstddef>
#include <functional>

#include "engine/Events.h"

enum class StartupStep {
    HumanSurface,     // the villagers' navigation surface, once the owned islands are up
    Villagers,        // the saved villagers walk again
    QuestRewards,     // the quest chain wires its rewards
    RewardBox,        // one random reward box (also asked for by the pools later)
    TutorialCleared,  // what starts only once the tutorial is over (the interstitial timer)
    GarbageSpawner,   // garbage starts washing up
};

class StartupSteps {
public:
    engine::ListenerId Register(StartupStep step, std::function<void()> action) {
        return At(step).Add(std::move(action));
    }
    void Remove(StartupStep step, engine::ListenerId id) { At(step).Remove(id); }
    void Run(StartupStep step) { At(step).Invoke(); }
    bool Registered(StartupStep step) { return !At(step).Empty(); }

private:
    static constexpr std::size_t kSteps = static_cast<std::size_t>(StartupStep::GarbageSpawner) + 1;
    engine::Action<>& At(StartupStep step) { return steps[static_cast<std::size_t>(step)]; }
    std::array<engine::Action<>, kSteps> steps;
};
