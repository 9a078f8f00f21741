#pragma once
// The road handle. A road piece is laid wherever the handle stands (no validity test): it
// joins the neighbours its sensor found, and the handle steps one piece towards the camera
// (-z) with the view following, so a road is laid by pressing the button again and again.
// A square piece looks the same turned, and a turned piece would hide the wrong edges, so the
// road handle does not turn.

#include "editing/Create_OBJ.h"

class Road_Set;

class Create_Road : public Create_OBJ {
public:
    static constexpr float kFollowTime = 0.25f;

    Road_Set* current_Road = nullptr;
    engine::Transform* mainCamera = nullptr;  // the rig's main virtual camera, which follows
    // The touch controller's target camera: it steps with the handle, or the controller's glide
    // would pull the view straight back.
    engine::Transform* targetCamera = nullptr;

    void Rotation() override {}
    void Create() override;
};
