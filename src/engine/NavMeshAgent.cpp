#include "engine/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/NavMeshSurface.h"
#include "engine/World.h"

namespace engine {

namespace {

// How far from the surface a destination may lie and still be walked to (its nearest point).
constexpr float kDestinationReach = 4;

}  // namespace

void NavMeshAgent::OnEnable() {
    home = World::Current();
    if (NavMeshSurface* s = NavMeshSurface::Find(agentTypeID))
        s->Join(this);
    else
        NavMeshSurface::WaitForSurface(this);
}

void NavMeshAgent::OnDisable() {
    if (surface)
        surface->Leave(this);
    else
        NavMeshSurface::StopWaiting(this);
    walking = false;
    remaining = 0;
}

bool NavMeshAgent::SetDestination(Vector3 point) {
    if (!surface || crowdIndex < 0) return false;
    const NavMeshData& data = *surface->data();
    const std::optional<Vector3> end = data.SamplePosition(point, kDestinationReach);
    if (!end) return false;
    const Vector3 from = transform()->position();
    const std::optional<float> length = data.PathLength(from, *end);
    if (!length) return false;
    dtCrowd& crowd = *surface->crowd;
    const float half[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    dtPolyRef ref = 0;
    float snapped[3];
    const Vector3 onMesh = data.ToMesh(*end);
    data.query()->findNearestPoly(&onMesh.x, half, crowd.getFilter(0), &ref, snapped);
    if (!ref || !crowd.requestMoveTarget(crowdIndex, ref, snapped)) return false;
    target = data.FromMesh({snapped[0], snapped[1], snapped[2]});
    remaining = *length;
    walking = remaining > 0;
    if (!walking) crowd.resetMoveTarget(crowdIndex);
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    walking = false;
    remaining = 0;
    if (!surface || !surface->crowd) {
        // Put on the mesh when there is one.
        pendingWarp = position;
        transform()->SetPosition(position);
        return true;
    }
    const std::optional<Vector3> at = surface->data()->SamplePosition(position, kDestinationReach * 2);
    if (!at) return false;
    NavMeshSurface* on = surface;
    on->Leave(this);
    pendingWarp = *at;
    on->Join(this);
    return crowdIndex >= 0;
}

void NavMeshAgent::ResetPath() {
    walking = false;
    remaining = 0;
    if (surface && surface->crowd && crowdIndex >= 0) surface->crowd->resetMoveTarget(crowdIndex);
}

void NavMeshAgent::SetStopped(bool value) {
    if (stopped == value) return;
    stopped = value;
    if (!surface || !surface->crowd || crowdIndex < 0) return;
    surface->UpdateParams(this);
    if (stopped) {
        dtCrowdAgent* ca = surface->crowd->getEditableAgent(crowdIndex);
        dtVset(ca->vel, 0, 0, 0);
        dtVset(ca->dvel, 0, 0, 0);
        moving = Vector3::zero();
        // A walk on its last stretch is steered by velocity, which a stop must drop too.
        if (ca->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            const float none[3] = {0, 0, 0};
            surface->crowd->requestMoveVelocity(crowdIndex, none);
        }
    } else if (walking) {
        // The last stretch is steered by velocity, which the stop dropped: ask again.
        SetDestination(target);
    }
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    avoidancePriority = std::clamp(priority, 0, 99);
    if (surface && surface->crowd && crowdIndex >= 0) surface->UpdateParams(this);
}

}  // namespace engine
