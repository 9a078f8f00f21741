#pragma once
// What a world has to draw: its mesh renderers, lights and particle systems that are enabled
// on active objects. Each registers itself when it becomes active and enabled and leaves when
// it stops being so (as colliders do with the physics), so the renderer reads these lists
// instead of walking every component of the world each frame.
//
// The lists are in no particular order (a component that leaves is replaced by the last one);
// the renderer sorts what it draws.

#include <cstddef>
#include <vector>

namespace engine {

class World;
class MeshRenderer;
class Light;
class ParticleSystem;

struct Renderables {
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;

    bool Empty() const { return meshRenderers.empty() && lights.empty() && particleSystems.empty(); }

    // The renderables of a world; an empty set for a world that has none.
    static const Renderables& Of(const World* world);

    // Engine internals: the components call these from OnEnable and OnDisable.
    static void Add(MeshRenderer* renderer);
    static void Remove(MeshRenderer* renderer);
    static void Add(Light* light);
    static void Remove(Light* light);
    static void Add(ParticleSystem* system);
    static void Remove(ParticleSystem* system);
};

// Where a component stands in its world's list while it is registered.
struct RenderSlot {
    World* world = nullptr;
    size_t index = 0;
};

}  // namespace engine
