#include "engine/Navigation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;
std::atomic<std::uint64_t> walksAskedFor{0};

// Recast objects freed however the bake leaves.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
    bool Allocated() const { return solid && compact && contours && polys && detail; }
};

rcConfig ConfigFor(const NavMeshBuildSettings& s, const NavMeshGeometry& g) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = static_cast<int>(s.minRegionArea);
    c.mergeRegionArea = 400;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = s.cellSize * 6;
    c.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(g.vertices.data(), g.VertexCount(), c.bmin, c.bmax);
    // Floors on whole cell heights (the grass at 0) then come out exactly half a cell up.
    c.bmin[1] = (std::floor(c.bmin[1] / c.ch) - 0.5f) * c.ch;
    // Room above the highest floor for an agent to stand.
    c.bmax[1] += s.agentHeight;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

bool Fail(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return false;
}

bool BuildPolygons(rcContext& ctx, const rcConfig& c, const NavMeshGeometry& g, RecastParts& r,
                   std::string* problem) {
    if (!r.Allocated()) return Fail(problem, "out of memory");
    if (!rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return Fail(problem, "the height field could not be made");
    std::vector<unsigned char> areas(static_cast<size_t>(g.TriangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.vertices.data(), g.VertexCount(),
                            g.triangles.data(), g.TriangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.VertexCount(), g.triangles.data(), areas.data(),
                              g.TriangleCount(), *r.solid, c.walkableClimb))
        return Fail(problem, "the triangles could not be rasterised");
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact))
        return Fail(problem, "the compact height field could not be made");
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact)) return Fail(problem, "erosion failed");
    if (!rcBuildDistanceField(&ctx, *r.compact)) return Fail(problem, "the distance field failed");
    if (!rcBuildRegions(&ctx, *r.compact, 0, c.minRegionArea, c.mergeRegionArea))
        return Fail(problem, "the regions failed");
    if (!rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours))
        return Fail(problem, "the contours failed");
    if (!rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys))
        return Fail(problem, "the polygons failed");
    if (!rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError,
                               *r.detail))
        return Fail(problem, "the detail mesh failed");
    if (r.polys->npolys == 0) return Fail(problem, "nothing walkable");
    for (int i = 0; i < r.polys->npolys; ++i) {
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    return true;
}

dtQueryFilter WalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(navQuery);
    dtFreeNavMesh(navMesh);
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings, std::string* problem) {
    if (geometry.TriangleCount() == 0) {
        Fail(problem, "no geometry on the surface's layers");
        return nullptr;
    }
    rcContext ctx(false);
    const rcConfig config = ConfigFor(settings, geometry);
    RecastParts parts;
    if (!BuildPolygons(ctx, config, geometry, parts, problem)) return nullptr;

    const rcPolyMesh& pm = *parts.polys;
    const rcPolyMeshDetail& dm = *parts.detail;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    std::memcpy(params.bmin, pm.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pm.bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail(problem, "the mesh is too large for one tile");
        return nullptr;
    }
    std::shared_ptr<NavMeshData> result(new NavMeshData());
    result->built = settings;
    result->navMesh = dtAllocNavMesh();
    result->navQuery = dtAllocNavMeshQuery();
    if (!result->navMesh || !result->navQuery) {
        dtFree(data);
        Fail(problem, "out of memory");
        return nullptr;
    }
    if (dtStatusFailed(result->navMesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Fail(problem, "the mesh data was refused");
        return nullptr;
    }
    if (dtStatusFailed(result->navQuery->init(result->navMesh, 2048))) {
        Fail(problem, "the query could not be made");
        return nullptr;
    }
    return result;
}

std::uint64_t NavMeshData::WalksAskedFor() {
    return walksAskedFor.load(std::memory_order_relaxed);
}

std::optional<Vector3> NavMeshData::SamplePosition(Vector3 p, float maxDistance) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    p = ToMesh(p);
    const float at[3] = {p.x, p.y, p.z};
    const dtQueryFilter filter = WalkFilter();
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(navQuery->findNearestPoly(at, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    const Vector3 hit{nearest[0], nearest[1], nearest[2]};
    // The box search finds polygons in a box: keep the promise of a distance.
    if (Vector3::Distance(hit, p) > maxDistance * 1.7321f) return std::nullopt;
    return FromMesh(hit);
}

std::optional<NavMeshData::Walk> NavMeshData::FindWalk(Vector3 from, Vector3 to) const {
    const float extents[3] = {4, 4, 4};
    const dtQueryFilter filter = WalkFilter();
    walksAskedFor.fetch_add(1, std::memory_order_relaxed);
    from = ToMesh(from);
    to = ToMesh(to);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    navQuery->findNearestPoly(&from.x, extents, &filter, &startRef, start);
    navQuery->findNearestPoly(&to.x, extents, &filter, &endRef, end);
    if (!startRef || !endRef) return std::nullopt;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    navQuery->findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPathPolys);
    if (count == 0) return std::nullopt;
    Walk walk;
    walk.complete = path[count - 1] == endRef;
    walk.endPolygon = path[count - 1];
    if (!walk.complete) {
        // As near the end as the last polygon reached allows.
        float nearest[3];
        navQuery->closestPointOnPoly(path[count - 1], end, nearest, nullptr);
        dtVcopy(end, nearest);
    }
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    navQuery->findStraightPath(start, end, path, count, corners, nullptr, nullptr, &cornerCount,
                               kMaxPathPolys);
    for (int i = 1; i < cornerCount; ++i) walk.length += dtVdist(&corners[3 * i - 3], &corners[3 * i]);
    walk.end = FromMesh({end[0], end[1], end[2]});
    return walk;
}

std::optional<float> NavMeshData::PathLength(Vector3 from, Vector3 to) const {
    const std::optional<Walk> walk = FindWalk(from, to);
    if (!walk || !walk->complete) return std::nullopt;
    return walk->length;
}

int NavMeshData::PolygonCount() const {
    const dtNavMesh* nav = navMesh;
    int count = 0;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

float NavMeshData::WalkableArea() const {
    const dtNavMesh* nav = navMesh;
    float area = 0;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int v = 2; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[poly.verts[0] * 3];
                const float* b = &tile->verts[poly.verts[v - 1] * 3];
                const float* c = &tile->verts[poly.verts[v] * 3];
                area += std::fabs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2])) * 0.5f;
            }
        }
    }
    return area;
}

}  // namespace engine
