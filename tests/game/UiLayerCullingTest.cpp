// The world's labels leave with the play layout: the other layouts stop the main camera from
// drawing the "UI" layer and nothing else, and the play layout brings exactly it back.

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "support/GameTest.h"

namespace {

class UiLayerCullingTest : public GameTest {};

TEST_F(UiLayerCullingTest, OnlyTheUiLayerComesAndGoesWithThePlayLayout) {
    Start();
    Seconds(1);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const int ui = 1 << engine::LayerMask::NameToLayer(UIManager::uiLayer);
    // A layer the camera does not draw (the scene's camera draws all, so leave one out).
    camera->cullingMask = camera->cullingMask.value & ~(1 << 30);
    const int before = camera->cullingMask.value;
    ASSERT_NE(before & ui, 0);
    hud->CreateMode();
    Seconds(1);
    EXPECT_EQ(camera->cullingMask.value, before & ~ui) << "the layers the camera left out stay out";
    hud->PlayMode();
    Seconds(1);
    EXPECT_EQ(camera->cullingMask.value, before);
}

}  // namespace
