#pragma once
// An object that walks a navigation surface (the enabled surface of its agent type).
//
// SetDestination finds the walk at once, so remainingDistance holds the new walk's length
// from the call on (and from the next frame on, after the surface's step, the distance left
// from where the agent then stands). An agent that comes within arriveDistance of its
// destination stands exactly on it, its path done and its remaining distance 0. While
// isStopped the agent stands still but keeps its destination and its remaining distance.
//
// The transform follows the agent: its position after each step, and its heading turned
// towards the way it walks (updateRotation). Moving an agent goes through Warp, which puts it
// on the nearest point of the surface; an agent enabled before its surface has a mesh joins
// it where it stands once the mesh is there.
//
// Avoidance priority: 0 is the most important and 99 the least. An agent steps aside for
// those of a lower number more than for those of a higher one (the crowd weighs side steps by
// priority band), so a walking worker does not shuffle for an idle villager.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class NavMeshSurface;
class World;

class NavMeshAgent : public Component {
public:
    static constexpr float kArriveDistance = 0.05f;

    int agentTypeID = 0;
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 540;  // degrees a second
    float radius = 0.5f;
    float height = 2;
    int avoidancePriority = 50;
    // Off, the agent walks through other agents (and they through it), as scenery that must
    // reach its exact point does; it still keeps to the surface.
    bool avoidOthers = true;
    bool updateRotation = true;

    // False (and nothing changes) when the point is not near the surface; true when the agent
    // is on its way (or already there). When no walk reaches the point, the agent goes to the
    // reachable point nearest it, which then is its destination.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return target; }
    // The length of the walk left; 0 once arrived or without a destination.
    float remainingDistance() const { return remaining; }
    bool hasPath() const { return walking; }
    // Stands on the nearest point of the surface within a few units; false (the agent stays
    // put) when there is none.
    bool Warp(Vector3 position);
    void ResetPath();
    bool isStopped() const { return stopped; }
    void SetStopped(bool value);
    void SetAvoidancePriority(int priority);
    // Whether the agent is on a surface's mesh now.
    bool isOnNavMesh() const { return crowdIndex >= 0; }
    Vector3 velocity() const { return moving; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;
    World* home = nullptr;  // the world it was enabled in
    NavMeshSurface* surface = nullptr;
    int crowdIndex = -1;
    Vector3 target;
    Vector3 moving;
    float remaining = 0;
    bool walking = false;
    bool approaching = false;  // on the last stretch, in sight of the point
    bool stopped = false;
    std::optional<Vector3> pendingWarp;  // asked for before the agent was on a mesh
    // Off the mesh where it joined: said once, when it is first asked to walk from there.
    bool offSurfaceNoted = false;
    void NoteOffSurface();
    // Standing still where the crowd's last step left it (its step is then skipped).
    bool settled = false;
    Vector3 restingAt;
    // The last turn's velocity and turn step, the heading it left, and whether that heading
    // faces the way: then the same velocity and step leave the agent as it is, so Turn skips
    // them (most walking steps keep their velocity).
    struct TurnMemo {
        Vector3 moving;
        Quaternion after;
        float step = 0;
        bool facing = false;
    };
    TurnMemo lastTurn;
    // Where the surface last put the transform (the world point and the local one it gave,
    // under the parent's pose of that revision; 0 without a parent): the same point under the
    // same pose gives the same local one, so it is not set again while nothing moved it.
    struct PlaceMemo {
        Vector3 world;
        Vector3 local;
        unsigned long long parentRevision = 0;
    };
    PlaceMemo lastPlaced;
};

}  // namespace engine
