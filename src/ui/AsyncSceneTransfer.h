#pragma once
// Loads the next scene in the background while the splash plays, holding it back until the
// splash lets it in (Transfer). The scene is picked by its index in the build's scene list.

#include <memory>

#include "engine/Component.h"
#include "engine/SceneManager.h"

class AsyncSceneTransfer : public engine::Component {
public:
    static constexpr const char* kFailedToFind = "Failed to find scene index {0}";
    static constexpr const char* kInvalidScene = "Invalid scene is selected!";

    int sceneIndex = 1;
    std::shared_ptr<engine::AsyncOperation> asyncOp;

    // Starts the load with activation held back. An index outside the build's list loads
    // nothing (logged as an error); a load the engine cannot start is logged as a warning.
    void Start() override;
    // Lets the loaded scene in; nothing when no load runs.
    void Transfer();
};
