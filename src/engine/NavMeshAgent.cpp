/*
 * Passes an agent's orders on to the crowd of the surface it has joined. Enabling puts it on a
 * surface or on the waiting list, and disabling undoes whichever holds. Orders set the walk's
 * state here; the surface's step then reads it, moves the agent and updates the distance left. A
 * crowdIndex below 0 means no place on a mesh.
 */
#include "engine/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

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
    approaching = false;
    remaining = 0;
}

bool NavMeshAgent::SetDestination(Vector3 point) {
    if (surface && crowdIndex < 0) NoteOffSurface();
    if (!surface || crowdIndex < 0) return false;
    const NavMeshData& data = *surface->data();
    const std::optional<Vector3> end = data.SamplePosition(point, kDestinationReach);
    if (!end) return false;
    const std::optional<NavMeshData::Walk> walk = data.FindWalk(transform()->position(), *end);
    if (!walk) return false;
    const Vector3 onMesh = data.ToMesh(walk->end);
    if (!surface->crowd->requestMoveTarget(crowdIndex, walk->endPolygon, &onMesh.x)) return false;
    target = walk->end;
    // Left set from an earlier walk's last stretch, this would send the agent in a straight line
    // to the new point.
    approaching = false;
    remaining = walk->length;
    walking = remaining > 0;
    // Already there: the request just made is dropped, since an agent whose crowd record keeps a
    // target never counts as settled.
    if (!walking) surface->crowd->resetMoveTarget(crowdIndex);
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    walking = false;
    approaching = false;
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
    // Leave clears surface, so the pointer is kept for Join, which places the agent at
    // pendingWarp.
    on->Leave(this);
    pendingWarp = *at;
    on->Join(this);
    return crowdIndex >= 0;
}

void NavMeshAgent::ResetPath() {
    walking = false;
    approaching = false;
    remaining = 0;
    if (surface && surface->crowd && crowdIndex >= 0) surface->crowd->resetMoveTarget(crowdIndex);
}

void NavMeshAgent::SetStopped(bool value) {
    if (stopped == value) return;
    stopped = value;
    if (!surface || !surface->crowd || crowdIndex < 0) return;
    surface->UpdateParams(this);
    // A top speed of 0 alone would let it brake at its acceleration (3.5 at 8 takes about 0.44 s);
    // clearing the velocities halts it at once.
    if (stopped) {
        dtCrowdAgent* ca = surface->crowd->getEditableAgent(crowdIndex);
        dtVset(ca->vel, 0, 0, 0);
        dtVset(ca->dvel, 0, 0, 0);
        moving = Vector3::zero();
    }
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    // 120 becomes 99, so band 3; off the mesh, the value is read at the next join.
    avoidancePriority = std::clamp(priority, 0, 99);
    if (surface && surface->crowd && crowdIndex >= 0) surface->UpdateParams(this);
}

}  // namespace engine
