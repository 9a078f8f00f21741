/*
 * Keeps, for each world, lists of pointers to the components it has to draw. Add files a component
 * under the world current at that moment and notes that world and its index in the component's
 * renderSlot. Remove goes by the slot, so it finds the right list even if another world is current
 * by then. A world's entry appears with its first component and is erased with its last.
 */
#include "engine/Renderables.h"

#include <unordered_map>

#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace engine {

namespace {

std::unordered_map<const World*, Renderables>& Worlds() {
    static std::unordered_map<const World*, Renderables> worlds;
    return worlds;
}

template <typename T>
void Join(std::vector<T*> Renderables::*list, T* item, RenderSlot& slot) {
    if (slot.world) return;  // already in
    slot.world = World::Current();
    auto& items = Worlds()[slot.world].*list;
    slot.index = items.size();
    items.push_back(item);
}

// The last item takes the leaver's place, so leaving costs the same however many there are.
template <typename T>
void Leave(std::vector<T*> Renderables::*list, RenderSlot& slot) {
    if (!slot.world) return;
    auto found = Worlds().find(slot.world);
    // Cleared before anything else, so a second Remove does nothing and a later Add can join
    // again.
    slot.world = nullptr;
    if (found == Worlds().end()) return;
    auto& items = found->second.*list;
    T* last = items.back();
    items[slot.index] = last;
    // With A, B, C listed, removing A moves C to index 0; were C's slot still 2, its own removal
    // would go wrong.
    last->renderSlot.index = slot.index;
    items.pop_back();
    if (found->second.Empty()) Worlds().erase(found);
}

}  // namespace

const Renderables& Renderables::Of(const World* world) {
    static const Renderables none;
    auto found = Worlds().find(world);
    return found == Worlds().end() ? none : found->second;
}

void Renderables::Add(MeshRenderer* r) {
    Join(&Renderables::meshRenderers, r, r->renderSlot);
}
void Renderables::Remove(MeshRenderer* r) {
    Leave(&Renderables::meshRenderers, r->renderSlot);
}
void Renderables::Add(Light* l) {
    Join(&Renderables::lights, l, l->renderSlot);
}
void Renderables::Remove(Light* l) {
    Leave(&Renderables::lights, l->renderSlot);
}
void Renderables::Add(ParticleSystem* s) {
    Join(&Renderables::particleSystems, s, s->renderSlot);
}
void Renderables::Remove(ParticleSystem* s) {
    Leave(&Renderables::particleSystems, s->renderSlot);
}

}  // namespace engine
