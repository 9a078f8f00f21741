#pragma once
// Draws a mesh at its object's place: the mesh and how it is drawn in one component. The
// world renderer draws every active, enabled renderer whose object's layer the camera sees
// (it finds them in the world's Renderables, which the renderer joins while enabled).

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Renderables.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> shared) : mesh(std::move(shared)) {}

    // Shared: pooled copies of one template draw one mesh, uploaded to the GPU once.
    std::shared_ptr<Mesh> mesh;
    // Multiplies the vertex colours; tweening it fades or flashes the whole object.
    Color color = Color::white();
    // Lays a flat shadow on the ground (the islands' grass) in daylight. Off for the ground
    // itself and for what lies flat on it.
    bool castShadows = true;
    // Glows at its own colour whatever the light: windows and lamp globes at night.
    bool emissive = false;

    // The mesh's box in world space (the box around the transformed corners); empty without
    // a mesh. Lamps are chosen and objects culled by it.
    Bounds WorldBounds() const;

    void OnEnable() override { Renderables::Add(this); }
    void OnDisable() override { Renderables::Remove(this); }

    RenderSlot renderSlot;  // engine internals: its place in the world's renderables
};

}  // namespace engine
