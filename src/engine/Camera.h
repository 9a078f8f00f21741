#pragma once
// A camera: where the world is seen from (its transform, scale ignored) and how it is
// projected. Viewport coordinates run from (0, 0) at the bottom-left to (1, 1) at the
// top-right, screen coordinates are pixels from the bottom-left; in both, z is the distance
// in front of the camera in world units. The aspect ratio is the screen's.

#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Physics.h"

namespace engine {

class World;

// Where a camera puts world points on the screen, as it stands when made: for projecting many
// points without looking the camera's pose and lens up again for each.
struct ScreenProjection {
    Quaternion toCamera;  // the camera's rotation, inverted
    Vector3 eye;
    bool orthographic = false;
    float orthographicSize = 0;
    float tanHalfFieldOfView = 0;
    float aspect = 1;
    int pixelWidth = 0, pixelHeight = 0;

    // As Camera::WorldToViewportPoint and WorldToScreenPoint.
    Vector3 ToViewport(Vector3 world) const;
    Vector3 ToScreen(Vector3 world) const {
        Vector3 v = ToViewport(world);
        return {v.x * pixelWidth, v.y * pixelHeight, v.z};
    }
};

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, degrees
    // May be negative for an orthographic camera (it then sees behind its position).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask cullingMask = LayerMask::Everything;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f);
    float depth = 0;  // cameras draw in increasing depth

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every enabled camera, in drawing order.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    ScreenProjection Projection() const;
    Vector3 WorldToViewportPoint(Vector3 world) const { return Projection().ToViewport(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().ToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }

    // For the renderer, with OpenGL's conventions (view space looks down -z, clip z in [-1, 1]).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space: +x right, +y up, +z ahead.
    Vector3 FromCameraSpace(Vector3 local) const;
    Vector3 ScreenToViewport(Vector3 screen) const;
    // Half the view's width and height at the given distance ahead.
    Vector2 HalfExtentAt(float distance) const;

    World* world = nullptr;
};

}  // namespace engine
