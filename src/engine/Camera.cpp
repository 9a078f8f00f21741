/*
 * Keeps enabled cameras in one shared list and converts points between world, camera, viewport and
 * screen space, for orthographic and perspective views. In camera space z is the distance in front
 * of the camera, and the visible viewport runs from 0 to 1 with y upwards. HalfExtentAt gives half
 * the size of the view at a distance, by which the way back to the world scales; ScreenProjection
 * does the forward way from copied values.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kMinPerspectiveNear = 0.01f;

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    // The list is shared between worlds, so main and allCameras compare this with the current
    // world to pass over cameras of another.
    world = World::Current();
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
    world = nullptr;
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->world == World::Current() && c->gameObject->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    for (Camera* c : Registry())
        if (c->world == World::Current()) found.push_back(c);
    // Lowest depth comes first; the sort is stable, so cameras of equal depth stay in the order
    // they were enabled.
    std::stable_sort(found.begin(), found.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return found;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.f;
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    return transform()->position() + transform()->rotation() * local;
}

Vector2 Camera::HalfExtentAt(float distance) const {
    // A field of view of 90 at distance 10 gives 10 * tan(45 degrees) = 10; an orthographic view
    // is the same size at any distance.
    float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

ScreenProjection Camera::Projection() const {
    ScreenProjection p;
    p.toCamera = transform()->rotation().Inverse();
    p.eye = transform()->position();
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.tanHalfFieldOfView = std::tan(fieldOfView * Deg2Rad * 0.5f);
    p.aspect = aspect();
    p.pixelWidth = pixelWidth();
    p.pixelHeight = pixelHeight();
    return p;
}

Vector3 ScreenProjection::ToViewport(Vector3 world) const {
    Vector3 local = toCamera * (world - eye);
    float distance = local.z;
    // A point in the camera's own plane has no perspective image; keep the numbers finite.
    if (!orthographic && std::fabs(distance) < 1e-6f) distance = distance < 0 ? -1e-6f : 1e-6f;
    float halfHeight = orthographic ? orthographicSize : distance * tanHalfFieldOfView;
    Vector2 half{halfHeight * aspect, halfHeight};
    // With half.x = 10, a local x of 5 gives 0.75. Behind a perspective camera half is negative
    // and mirrors x and y, so a caller has to look at the sign of z, which is returned as it was.
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtentAt(v.z);
    return FromCameraSpace({(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z});
}


Vector3 Camera::ScreenToViewport(Vector3 s) const {
    return {s.x / std::max(pixelWidth(), 1), s.y / std::max(pixelHeight(), 1), s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewport(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    if (orthographic) return Ray(ViewportToWorldPoint({v.x, v.y, nearClipPlane}), transform()->forward());
    // At a near distance of 0 the start would be the eye itself and the direction below a zero
    // vector.
    Vector3 start = ViewportToWorldPoint({v.x, v.y, std::max(nearClipPlane, kMinPerspectiveNear)});
    return Ray(start, start - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewport(s));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Quaternion q = transform()->rotation();
    Vector3 r = q * Vector3::right(), u = q * Vector3::up(), f = q * Vector3::forward();
    // The eye's position goes into the last column, turned into camera axes. For an unrotated
    // camera at z = -10 the world's origin lands at z = -10, which is in front for OpenGL.
    Vector3 p = transform()->position();
    // Each line is a column; the rows are right, up and back (OpenGL looks down -z).
    // clang-format off
    return {{r.x, u.x, -f.x, 0,
             r.y, u.y, -f.y, 0,
             r.z, u.z, -f.z, 0,
             -Vector3::Dot(r, p), -Vector3::Dot(u, p), Vector3::Dot(f, p), 1}};
    // clang-format on
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        Vector2 half = HalfExtentAt(0);
        // clang-format off
        return {{1 / half.x, 0, 0, 0,
                 0, 1 / half.y, 0, 0,
                 0, 0, -2 / (f - n), 0,
                 0, 0, -(f + n) / (f - n), 1}};
        // clang-format on
    }
    // With a near distance of 0 every depth would come out as 1 after the divide by w. With n = 1
    // and f = 3, z = -1 maps to -1 and z = -3 to 1.
    n = std::max(n, kMinPerspectiveNear);
    float cot = 1 / std::tan(fieldOfView * Deg2Rad * 0.5f);
    // clang-format off
    return {{cot / aspect(), 0, 0, 0,
             0, cot, 0, 0,
             0, 0, (f + n) / (n - f), -1,
             0, 0, 2 * f * n / (n - f), 0}};
    // clang-format on
}

}  // namespace engine
