#pragma once
// A light of the world: the sun (directional, shining along its object's forward axis) or a
// lamp (a point light that fades out at its range). The game tweens intensity for day and
// night, so the renderer reads the fields every frame; an intensity of 0 costs nothing. The
// renderer finds enabled lights in the world's Renderables.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderables.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType kind) : type(kind) {}

    LightType type = LightType::Point;
    Color color = Color::white();
    // 1 is the full sun; lamps are brighter near their centre and run up to about 10.
    float intensity = 1;
    // World units past which a point light adds nothing.
    float range = 10;

    // Where the light travels: the object's forward axis (directional lights).
    Vector3 Direction() const;
    Vector3 Position() const;

    void OnEnable() override { Renderables::Add(this); }
    void OnDisable() override { Renderables::Remove(this); }

    RenderSlot renderSlot;  // engine internals: its place in the world's renderables
};

}  // namespace engine
