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

static_assert(GroundUnderfoot::kMostCorners == DT_VERTS_PER_POLYGON);

// A corner of a detail triangle: one of the polygon's own, or one the detail mesh added.
const float* DetailCorner(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail,
                          unsigned char index) {
    if (index < poly.vertCount) return &tile.verts[poly.verts[index] * 3];
    return &tile.detailVerts[(detail.vertBase + index - poly.vertCount) * 3];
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
                      const dtQueryFilter& filter, float dt, dtNavMeshQuery* tidyWith) {
    if (!alone) {
        // Fresh from the crowd's step, which left the corridor where the agent stands.
        dtVcopy(at, ca.npos);
        behind = false;
    }
    ++stepsTaken;
    ca.targetReplanTime += dt;
    ca.topologyOptTime += dt;
    if (tidyWith) Tidy(ca, query, *tidyWith, filter);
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

// A search for a better way round the polygons just ahead, from where the walker stands; the
// corners are pulled afresh from the corridor it leaves.
void LoneWalker::Tidy(dtCrowdAgent& ca, dtNavMeshQuery& query, dtNavMeshQuery& crowdQuery,
                      const dtQueryFilter& filter) {
    CatchUp(ca, query, filter);
    ca.corridor.optimizePathTopology(&crowdQuery, &filter);
    ca.topologyOptTime = 0;
    pullNext = true;
    ++tidies;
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
    ground.Keep(mesh, ca.corridor.getFirstPoly());
    if (ground.walkable() && ground.Inside(ca.npos)) {
        dtVset(at, ca.npos[0], ground.Height(ca.npos, query, at[1]), ca.npos[2]);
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

// Tells the corridor where the agent stands: inside the polygon it stands on, so the move
// lands exactly there.
void LoneWalker::CatchUp(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    if (!behind) return;
    ca.corridor.movePosition(at, &query, &filter);
    behind = false;
}

void GroundUnderfoot::Keep(const dtNavMesh& mesh, std::uint64_t ref) {
    if (ref == kept) return;
    kept = ref;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // A reference the mesh does not know, or a link: the move along the surface takes the step.
    ground = dtStatusSucceed(mesh.getTileAndPolyByRef(static_cast<dtPolyRef>(ref), &tile, &poly)) &&
             poly->getType() == DT_POLYTYPE_GROUND;
    if (!ground) return;
    vertCount = poly->vertCount;
    for (int i = 0; i < vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    flat = LevelHeight(*tile, *poly, height);
    tris.clear();
    if (flat) return;
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    for (unsigned int t = 0; t < detail.triCount; ++t) {
        const unsigned char* corners = &tile->detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
            const float* corner = DetailCorner(*tile, *poly, detail, corners[k]);
            tris.insert(tris.end(), corner, corner + 3);
        }
    }
}

bool GroundUnderfoot::Inside(const float* point) const {
    return dtPointInPolygon(point, verts, vertCount);
}

// The lookup takes the first detail triangle that holds the point; only a point that slips
// between them (on an edge, by rounding) is left to the lookup, which then looks at the edges.
float GroundUnderfoot::Height(const float* point, const dtNavMeshQuery& query, float otherwise) const {
    if (flat) return height;
    for (size_t t = 0; t < tris.size(); t += 9) {
        const float* corner = &tris[t];
        float h = 0;
        if (dtClosestHeightPointTriangle(point, corner, corner + 3, corner + 6, h)) return h;
    }
    float h = otherwise;  // kept should the lookup fail, as the corridor's move keeps it
    query.getPolyHeight(static_cast<dtPolyRef>(kept), point, &h);
    return h;
}

}  // namespace engine
