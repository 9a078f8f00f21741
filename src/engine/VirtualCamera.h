#pragma once
// Virtual cameras and the brain that puts the real camera where they say.
//
// A virtual camera is a placement for the camera: its own transform, moved onto its follow
// target (plus an offset) while it has one, and a lens. The brain, on the main camera, shows
// the live virtual camera: the enabled one with the highest priority (on a tie the one
// enabled last). When the live one changes, the brain blends position, rotation and lens from
// what it showed to the new one over its blend (2 s, ease in-out by default); a virtual camera
// that goes away mid-blend leaves its last state behind. Each virtual camera's noise (a smooth
// Perlin-like shake) is added after the blend, weighted as the blend goes.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform;
class World;

struct LensSettings {
    float orthographicSize = 10;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;  // may be negative for an orthographic camera
    float farClipPlane = 1000;
};

struct NoiseSettings {
    float amplitudeGain = 0;  // 0: no shake at all
    float frequencyGain = 1;
    // What a gain of 1 shakes: camera-space offsets in world units, angles in degrees, and how
    // many swings a second.
    Vector3 positionAmplitude{0.5f, 0.5f, 0.5f};
    Vector3 rotationAmplitude{1, 1, 0.5f};
    float frequency = 1;
};

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Vector3 followOffset;  // world space, from the follow target
    LensSettings lens;
    NoiseSettings noise;

    // The target it follows, or nullptr (also once the target's object is destroyed).
    Transform* follow() const;
    void SetFollow(Transform* target);

    // Where it puts the camera, without noise.
    CameraState State() const;
    struct Shake {
        Vector3 position;  // camera space
        Vector3 angles;    // degrees
    };
    Shake CurrentShake() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    void Track(float dt);

    Transform* followTarget = nullptr;
    std::weak_ptr<void> followLife;
    World* world = nullptr;
    unsigned long long enabledOrder = 0;
    float noiseTime = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);  // lets the brain see it go
};

enum class BlendStyle { Cut, Linear, EaseInOut };

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2;
};

class CameraBrain : public Component {
public:
    BlendDefinition defaultBlend;

    // The live virtual camera, or nullptr when none is enabled (the camera is then left alone).
    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const { return blend.running; }

    // Frame loop, after the late updates: virtual cameras follow their targets, then every
    // brain places its camera (on its object, with the Camera's lens).
    static void UpdateAll(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        bool running = false;
        BlendStyle style = BlendStyle::EaseInOut;
        float elapsed = 0, duration = 0;
        VirtualCamera* from = nullptr;  // followed while it lives, else fromState
        std::weak_ptr<void> fromLife;
        CameraState fromState;
    };

    VirtualCamera* Pick() const;
    void SwitchTo(VirtualCamera* next);
    void Place(float dt);
    void Apply(const CameraState& state, const VirtualCamera::Shake& shake);

    VirtualCamera* active = nullptr;
    std::weak_ptr<void> activeLife;
    Blend blend;
    CameraState shown;  // the last state placed, without noise
    bool showing = false;
    World* world = nullptr;
};

}  // namespace engine
