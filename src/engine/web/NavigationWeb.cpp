// Navigation in the browser build, until Recast and Detour run there: Debian has no
// WebAssembly build of them. Surfaces are found and agents join them exactly as on the
// desktop, but no mesh is ever baked, so agents stay off the mesh: SetDestination and Warp
// answer false, and whoever waits for a surface keeps waiting. One line says so at the first
// bake. The rest of the game (production, taps, quests, saves) does not walk.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/World.h"

// The crowd the desktop keeps; never made here. The only definition in the browser program.
class dtCrowd {};

namespace engine {

namespace {

std::vector<NavMeshSurface*>& Surfaces() {
    static std::vector<NavMeshSurface*> surfaces;  // enabled
    return surfaces;
}

void SayOnce() {
    static bool said = false;
    if (std::exchange(said, true)) return;
    LogWarning("navigation: the browser build bakes no navigation mesh; villagers and workers stand still");
}

}  // namespace

struct NavMeshSurface::BakeJob {};

NavMeshGeometry NavMeshGeometry::Collect(World&, LayerMask) {
    return {};
}

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry&, const NavMeshBuildSettings&,
                                               std::string* problem) {
    if (problem) *problem = "the browser build has no navigation mesh builder";
    return nullptr;
}

std::optional<Vector3> NavMeshData::SamplePosition(Vector3, float) const {
    return std::nullopt;
}
std::optional<NavMeshData::Walk> NavMeshData::FindWalk(Vector3, Vector3) const {
    return std::nullopt;
}
std::optional<float> NavMeshData::PathLength(Vector3, Vector3) const {
    return std::nullopt;
}
int NavMeshData::PolygonCount() const {
    return 0;
}
float NavMeshData::WalkableArea() const {
    return 0;
}

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSurface* NavMeshSurface::Find(int agentTypeID) {
    World* world = World::Current();
    for (NavMeshSurface* s : Surfaces())
        if (s->agentTypeID == agentTypeID && s->home == world) return s;
    return nullptr;
}

void NavMeshSurface::OnEnable() {
    home = World::Current();
    Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Surfaces(), this);
}

void NavMeshSurface::OnDestroy() {}

bool NavMeshSurface::BuildNavMesh() {
    SayOnce();
    return false;
}

void NavMeshSurface::RequestRebuild() {
    SayOnce();
}

void NavMeshSurface::Update() {}

void NavMeshAgent::OnEnable() {
    home = World::Current();
}

void NavMeshAgent::OnDisable() {
    walking = false;
    approaching = false;
    remaining = 0;
}

bool NavMeshAgent::SetDestination(Vector3) {
    return false;
}

bool NavMeshAgent::Warp(Vector3) {
    return false;
}

void NavMeshAgent::ResetPath() {
    walking = false;
    remaining = 0;
}

void NavMeshAgent::SetStopped(bool value) {
    stopped = value;
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    avoidancePriority = std::clamp(priority, 0, 99);
}

}  // namespace engine
