#include "content/workers/NavigationSurfaces.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "content/workers/WorkerTemplates.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/NavMeshSurface.h"
#include "production/Builder.h"
#include "production/House_Effect.h"

namespace content::workers {

namespace {

// A bake's scratch (Recast's heightfields, tens of megabytes) is freed on the bake's thread,
// whose malloc arena keeps the pages; once the new mesh is in, they go back to the system.
void ReturnBakeScratch() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

engine::NavMeshSurface* Surface(const char* name, engine::Transform* parent, int agentType, float radius,
                                float climb) {
    auto* surface = engine::GameObject::Create(name, parent)->AddComponent<engine::NavMeshSurface>();
    surface->agentTypeID = agentType;
    surface->layerMask = engine::LayerMask::GetMask({GameManager::kHumunSurfaceLayer});
    surface->settings.agentRadius = radius;
    surface->settings.agentHeight = 2.5f;
    surface->settings.agentClimb = climb;
    surface->settings.cellSize = 0.4f;
    surface->settings.cellHeight = 0.1f;
    surface->rebuilt.Add(ReturnBakeScratch);
    return surface;
}

}  // namespace

NavigationSurfaces* NavigationSurfaces::Build(GameManager& manager, const std::vector<Builder*>& houses) {
    engine::GameObject* object = engine::GameObject::Create("Navigation");
    object->SetActive(false);
    auto* surfaces = object->AddComponent<NavigationSurfaces>();
    surfaces->human = Surface("Humun Surface", object->transform(), 0, 0.6f, 0.45f);
    // Workers step over the low fences and ropes round their houses' yards (the kits leave
    // some spots outside any gap); walls still stop them.
    surfaces->ai = Surface("AI Surface", object->transform(), kWorkerAgentType, 0.45f, 1.6f);
    manager.humanSurface = surfaces->human;
    manager.aiSurface = surfaces->ai;
    for (Builder* house : houses)
        if (house && house->house_Effect)
            house->house_Effect->navigationRebuild.Add([surfaces] { surfaces->RequestRebuild(); });
    object->SetActive(true);
    return surfaces;
}

void NavigationSurfaces::Awake() {
    if (!LoadManager::instance) return;
    // Off the frame loop from the start: the workers set out a second after the load, by
    // when the surfaces are in.
    startupStep =
        LoadManager::instance->startup.Register(StartupStep::HumanSurface, [this] { RequestRebuild(); });
}

void NavigationSurfaces::OnDestroy() {
    if (startupStep && LoadManager::instance)
        LoadManager::instance->startup.Remove(StartupStep::HumanSurface, *startupStep);
}

void NavigationSurfaces::BakeNow() {
    human->BuildNavMesh();
    ai->BuildNavMesh();
}

void NavigationSurfaces::RequestRebuild() {
    human->RequestRebuild();
    ai->RequestRebuild();
}

}  // namespace content::workers
