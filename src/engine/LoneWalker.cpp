#include "engine/LoneWalker.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Towards the next corner, bent towards the one after it so the turn starts early: the
// nearer the corner, the more the heading leans to what follows.
void Heading(const dtCrowdAgent& ca, float* heading) {
    if (ca.ncorners == 0) {
        dtVset(heading, 0, 0, 0);
        return;
    }
    const float* next = &ca.cornerVerts[0];
    const float* after = &ca.cornerVerts[std::min(1, ca.ncorners - 1) * 3];
    float toNext[3], toAfter[3];
    dtVsub(toNext, next, ca.npos);
    dtVsub(toAfter, after, ca.npos);
    toNext[1] = 0;
    toAfter[1] = 0;
    const float nextDistance = dtVlen(toNext);
    const float afterDistance = dtVlen(toAfter);
    if (afterDistance > 0.001f) dtVscale(toAfter, toAfter, 1.0f / afterDistance);
    heading[0] = toNext[0] - toAfter[0] * nextDistance * 0.5f;
    heading[1] = 0;
    heading[2] = toNext[2] - toAfter[2] * nextDistance * 0.5f;
    dtVnormalize(heading);
}

// Full speed until within the slow-down distance of the path's end, then in proportion.
float SpeedShare(const dtCrowdAgent& ca) {
    const float slowDown = ca.params.radius * 2;
    if (ca.ncorners == 0) return 1;
    const int last = ca.ncorners - 1;
    if (!(ca.cornerFlags[last] & DT_STRAIGHTPATH_END)) return 1;
    return std::min(dtVdist2D(ca.npos, &ca.cornerVerts[last * 3]), slowDown) / slowDown;
}

// The velocity turned towards the wanted one by at most what the acceleration allows.
void Accelerate(dtCrowdAgent& ca, float dt) {
    const float most = ca.params.maxAcceleration * dt;
    float change[3];
    dtVsub(change, ca.nvel, ca.vel);
    const float size = dtVlen(change);
    if (size > most) dtVscale(change, change, most / size);
    dtVadd(ca.vel, ca.vel, change);
    if (dtVlen(ca.vel) > 0.0001f)
        dtVmad(ca.npos, ca.npos, ca.vel, dt);
    else
        dtVset(ca.vel, 0, 0, 0);
}

// The polygon behind a reference; null for one the move along the surface would not stop in
// at once (a link between meshes).
const dtPoly* GroundPolygon(const dtNavMesh& mesh, dtPolyRef ref, const dtMeshTile*& tile) {
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return nullptr;
    return poly->getType() == DT_POLYTYPE_GROUND ? poly : nullptr;
}

// Whether the point lies inside the polygon, seen from above, as the move along the surface
// tests it.
bool InsidePolygon(const dtMeshTile& tile, const dtPoly& poly, const float* point) {
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = poly.vertCount;
    for (int i = 0; i < count; ++i) dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
    return dtPointInPolygon(point, verts, count);
}

// Whether every corner of the polygon and of its detail triangles stands at one height (most
// of the islands' ground), and that height. The mesh's height lookup interpolates between
// those corners, so it gives exactly that height anywhere inside.
bool LevelHeight(const dtMeshTile& tile, const dtPoly& poly, float& height) {
    height = tile.verts[poly.verts[0] * 3 + 1];
    for (int i = 1; i < poly.vertCount; ++i)
        if (tile.verts[poly.verts[i] * 3 + 1] != height) return false;
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned int i = 0; i < detail.vertCount; ++i)
        if (tile.detailVerts[(detail.vertBase + i) * 3 + 1] != height) return false;
    return true;
}

// The corridor's polygons, to see whether the shortcut changed them.
struct PathCopy {
    static constexpr int kKept = 64;
    std::array<dtPolyRef, kKept> refs{};
    int count = 0;

    explicit PathCopy(const dtPathCorridor& corridor) : count(corridor.getPathCount()) {
        std::copy_n(corridor.getPath(), std::min(count, kKept), refs.begin());
    }
    bool SameAs(const dtPathCorridor& corridor) const {
        return corridor.getPathCount() == count &&
               std::equal(refs.begin(), refs.begin() + std::min(count, kKept), corridor.getPath());
    }
};

}  // namespace

void LoneWalker::Step(dtCrowdAgent& ca, const dtNavMesh& mesh, dtNavMeshQuery& query,
                      const dtQueryFilter& filter, float dt) {
    if (!alone) {
        // Fresh from the crowd's step, which left the corridor where the agent stands.
        dtVcopy(at, ca.npos);
        behind = false;
    }
    ++stepsTaken;
    ca.targetReplanTime += dt;
    ca.topologyOptTime += dt;  // its turn comes in the crowd's step
    if (NeedsCorners(ca))
        PullCorners(ca, query, filter);
    else
        ++stepsSincePull;
    Heading(ca, ca.dvel);
    ca.desiredSpeed = ca.params.maxSpeed;
    dtVscale(ca.dvel, ca.dvel, ca.desiredSpeed * SpeedShare(ca));
    dtVcopy(ca.nvel, ca.dvel);
    Accelerate(ca, dt);
    Move(ca, mesh, query, filter);
    alone = true;
}

void LoneWalker::HandBack(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    CatchUp(ca, query, filter);
    alone = false;
}

// The crowd's corners from here change when the walker reaches the next one or passes it;
// the anticipated turn walks it wide of the line it was on, so it is near the corner, not on
// it, when it turns there.
bool LoneWalker::NeedsCorners(const dtCrowdAgent& ca) const {
    if (!alone || pullNext || ca.ncorners == 0 || stepsSincePull + 1 >= kPullCadence) return true;
    const float* next = ca.cornerVerts;
    const float reach = ca.params.radius;
    if (dtVdist2DSqr(ca.npos, next) <= reach * reach) return true;
    // Past the line through the corner across the way from where the corners were pulled.
    const float ahead[2] = {next[0] - ca.npos[0], next[2] - ca.npos[2]};
    const float way[2] = {next[0] - pulledFrom[0], next[2] - pulledFrom[2]};
    return ahead[0] * way[0] + ahead[1] * way[1] <= 0;
}

void LoneWalker::PullCorners(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    CatchUp(ca, query, filter);
    ca.ncorners = ca.corridor.findCorners(ca.cornerVerts, ca.cornerFlags, ca.cornerPolys,
                                          DT_CROWDAGENT_MAX_CORNERS, &query, &filter);
    pullNext = false;
    if (ca.ncorners > 0) {
        const PathCopy before(ca.corridor);
        ca.corridor.optimizePathVisibility(&ca.cornerVerts[std::min(1, ca.ncorners - 1) * 3],
                                           ca.params.pathOptimizationRange, &query, &filter);
        // The crowd would pull from the shorter corridor on its next step.
        pullNext = !before.SameAs(ca.corridor);
    }
    pathCount = ca.corridor.getPathCount();
    stepsSincePull = 0;
    dtVcopy(pulledFrom, ca.npos);
    ++pullsTaken;
}

// A step that stays inside the polygon under the agent ends where it was aimed, at the ground's
// height there (what the move along the surface gives for it); any other takes that move.
void LoneWalker::Move(dtCrowdAgent& ca, const dtNavMesh& mesh, dtNavMeshQuery& query,
                      const dtQueryFilter& filter) {
    const dtPolyRef first = ca.corridor.getFirstPoly();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = GroundPolygon(mesh, first, tile);
    if (poly && InsidePolygon(*tile, *poly, ca.npos)) {
        dtVset(at, ca.npos[0], GroundHeight(*tile, *poly, first, ca.npos, query), ca.npos[2]);
        dtVcopy(ca.npos, at);
        behind = true;
        return;
    }
    CatchUp(ca, query, filter);
    ca.corridor.movePosition(ca.npos, &query, &filter);
    dtVcopy(ca.npos, ca.corridor.getPos());
    dtVcopy(at, ca.npos);
    // Polygons outside the corridor walked into come before it.
    if (ca.corridor.getPathCount() > pathCount) pullNext = true;
    pathCount = ca.corridor.getPathCount();
}

// The ground's height at a point inside the polygon; whether the polygon is level is worked
// out once while the walker stands on it.
float LoneWalker::GroundHeight(const dtMeshTile& tile, const dtPoly& poly, std::uint64_t ref,
                               const float* point, dtNavMeshQuery& query) {
    if (ref != levelRef) {
        levelRef = ref;
        level = LevelHeight(tile, poly, levelHeight);
    }
    if (level) return levelHeight;
    float height = at[1];  // kept should the lookup fail, as the corridor's move keeps it
    query.getPolyHeight(static_cast<dtPolyRef>(ref), point, &height);
    return height;
}

// Tells the corridor where the agent stands: inside the polygon it stands on, so the move
// lands exactly there.
void LoneWalker::CatchUp(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    if (!behind) return;
    ca.corridor.movePosition(at, &query, &filter);
    behind = false;
}

}  // namespace engine
