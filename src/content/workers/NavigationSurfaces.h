#pragma once
// The scene's two walking surfaces, baked from the "Humun Surface" layer (the owned islands,
// their bridges and their houses): the villagers' (agent type 0) and the workers' (agent
// type 1, narrower, so that they reach the jetty's end). Both are baked off the frame loop at
// the game manager's start-up step for the villagers' surface, and again each time a house
// merges its pieces (which is also how a bought island's ground joins them).

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"

namespace engine {
class NavMeshSurface;
}

class Builder;
class GameManager;

namespace content::workers {

class NavigationSurfaces : public engine::Component {
public:
    engine::NavMeshSurface* human = nullptr;
    engine::NavMeshSurface* ai = nullptr;

    // Builds both surfaces on their own objects and gives them to the game manager.
    static NavigationSurfaces* Build(GameManager& manager, const std::vector<Builder*>& houses);

    void Awake() override;
    void OnDestroy() override;

    void BakeNow();
    void RequestRebuild();

private:
    std::optional<engine::ListenerId> startupStep;
};

}  // namespace content::workers
