#pragma once
// The loading screen: a bar that fills while the game scene loads in the background. The bar
// runs at one full bar a second up to 0.9, goes on to 1 once the load is ready, and one second
// later the scene is let in: even a load that is ready at once shows the bar for two seconds.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {
class Slider;
}

class LoadScene : public engine::Component {
public:
    static constexpr float kHold = 0.9f;  // where the bar waits for the load

    std::string loadScene;
    engine::Slider* progressBar = nullptr;

    void Start() override;

    // The load it started, once it has; for whoever watches the loading.
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return asyncOp; }

private:
    engine::Routine Loading();
    // One frame of the bar: towards kHold, then towards 1 once the load reports it is ready.
    void MoveBar(float progress);

    std::shared_ptr<engine::AsyncOperation> asyncOp;
    engine::RoutineHandle loading;
};
