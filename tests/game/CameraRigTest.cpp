/*
 * Checks how a freshly built camera rig is wired, mostly through where its cameras show known
 * points on the screen. The fixture builds the rig and runs a frame, in which the brain places the
 * shown camera. Drags are worked out on the target camera, so its size and position have to agree
 * with the view. The last case builds the rig itself, over a camera that is already there.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

TEST_F(ControllerTest, TheRigShowsItsStartingPointInTheMiddle) {
    EXPECT_EQ(engine::Camera::main(), rig.mainCam);
    EXPECT_EQ(rig.mainCam->gameObject->tag, "MainCamera");
    ASSERT_NE(rig.brain, nullptr);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), rig.main_Camera);
    EXPECT_FALSE(rig.follow_Camera->gameObject->activeSelf());
    ExpectNear(rig.mainCam->transform()->position(), content::kViewOffset, 1e-3f, "the brain placed it");
    for (engine::Camera* camera : {rig.mainCam, rig.targetCamera}) {
        Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(s.x, 540, 0.05f);
        EXPECT_NEAR(s.y, 960, 0.05f);
    }
    EXPECT_EQ(rig.mainCam->orthographicSize, rig.pinchCamera->zoom);
    EXPECT_EQ(rig.targetCamera->orthographicSize, rig.pinchCamera->zoom) << "conversions match the view";
}

TEST_F(ControllerTest, TheFollowHandOverLooksAtTheFollowedSpot) {
    // The game puts the main camera at (x - 210, its own height, z + 210) of the followed spot.
    const Vector3 spot{120, 0, -75};
    Vector3 main = mainVirtualCamera()->position();
    // For this spot the camera goes to (-90, its own height, 135).
    targetCamera()->SetPosition({spot.x - 210, main.y, spot.z + 210});
    Vector3 s = rig.targetCamera->WorldToScreenPoint(spot);
    EXPECT_NEAR(s.x, 540, 0.05f);
    EXPECT_NEAR(s.y, 960, 0.05f);
}

TEST_F(ControllerTest, TheZoomReachesTheTargetCamera) {
    rig.pinchCamera->zoom = 50;
    Frames(1);
    EXPECT_EQ(rig.targetCamera->orthographicSize, 50);
    // Half the size: a drag moves the camera half as far.
    Vector3 at = targetCamera()->position();
    Drag({300, 960}, {500, 960});
    // The view is 100 units high on 1920 pixels, so 200 pixels are about 10.4 units.
    EXPECT_NEAR(Vector3::Distance(targetCamera()->position(), at), 200 * 100.f / 1920, 1e-2f);
}

// Not based on ControllerTest, whose constructor would build a rig before the scene camera exists.
class ExistingMainCamera : public EngineTest {};

TEST_F(ExistingMainCamera, IsUsedAndGivenABrain) {
    engine::GameObject* o = engine::GameObject::Create("Scene Camera");
    o->tag = "MainCamera";
    auto* camera = o->AddComponent<engine::Camera>();
    content::CameraRig rig = content::BuildCameraRig();
    EXPECT_EQ(rig.mainCam, camera);
    EXPECT_EQ(rig.brain, o->GetComponent<engine::CameraBrain>());
    EXPECT_NE(rig.brain, nullptr);
    EXPECT_EQ(rig.controller->mainCam, camera);
}

}  // namespace
