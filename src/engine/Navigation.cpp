/*
 * Builds Detour meshes from triangles and answers walking questions on them. A bake either makes
 * one tile of all the ground or sorts the triangles into lattice tiles, copies the unchanged ones
 * from the previous mesh, bakes the rest and adds them in order. The records kept beside a tiled
 * mesh are what lets the next bake recognise its tiles. Queries lift their points by half a cell
 * height, snap them to polygons, search, and lower the result again. A mesh must have its tiles
 * before it is handed out, since its const queries share one Detour query object and its search
 * state.
 */
#include "engine/Navigation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/NavTiles.h"

namespace engine {

namespace {

// WalkFilter passes a polygon only if it carries this bit, so ground baked without it cannot be
// found by the queries here.
constexpr unsigned short kWalkFlag = 1;
// A route through more polygons than this is cut short, and FindWalk then reports it as
// incomplete.
constexpr int kMaxPathPolys = 512;
// Relaxed order is enough: the number is a plain tally and no other data is published through it.
std::atomic<std::uint64_t> walksAskedFor{0};

std::shared_ptr<NavMeshData> Failed(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return nullptr;
}

// A mesh's polygon numbers (32 bits) spend at least 10 on the salt that tells a tile's
// polygons from those of the tile that stood there before; tiles and polygons share the rest.
constexpr int kTileAndPolygonBits = static_cast<int>(sizeof(dtPolyRef)) * 8 - 10;

// Bits needed to number count things, rounded up to a power of two: 300 tiles round to 512 and
// take 9 bits, which leaves 13 of the 22 for polygons, or 8192 in a tile. A count of 0 or 1 takes
// none.
int BitsFor(int count) {
    return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(std::max(count, 1)))));
}

dtQueryFilter WalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

// The query points into the mesh, so it goes first. Both calls accept null, which a half-made
// result from Empty relies on. Freeing the mesh also frees the tile data it took over.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(navQuery);
    dtFreeNavMesh(navMesh);
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings, std::string* problem) {
    NavMeshBakeStats stats;
    return Bake(geometry, settings, nullptr, stats, problem);
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings,
                                               const NavMeshData* previous, NavMeshBakeStats& stats,
                                               std::string* problem) {
    stats = {};
    if (geometry.TriangleCount() == 0) return Failed(problem, "no geometry on the surface's layers");
    std::string why;
    // One piece has no lattice to compare by, so previous is ignored here and the ground is baked
    // in full.
    if (settings.tileCells <= 0) {
        navtiles::TileData whole;
        if (!navtiles::BakeWhole(geometry, settings, whole, why)) return Failed(problem, why);
        stats.tiles = stats.tilesBaked = stats.walkableTiles = 1;
        return WholeMesh(std::move(whole), settings, problem);
    }
    std::vector<navtiles::TileInput> tiles = navtiles::SortIntoTiles(geometry, settings, why);
    if (tiles.empty()) return Failed(problem, why);
    // Detour tile coordinates count from this corner, so none is negative. Tiles (5, -1) and (2,
    // 0) give the origin (2, -1), a place that may hold no tile itself.
    navtiles::TileKey origin = tiles.front().key;  // the lowest z comes first; the lowest x is sought
    for (const navtiles::TileInput& tile : tiles) origin.x = std::min(origin.x, tile.key.x);

    std::vector<navtiles::TileData> data(tiles.size());
    // Holds positions in tiles, and baked runs parallel to it. If tiles 1 and 3 of five changed,
    // toBake is {1, 3} and baked[1] belongs in data[3].
    std::vector<std::size_t> toBake;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (!previous || !previous->TakeOver(tiles[i], origin, data[i])) toBake.push_back(i);
    std::vector<navtiles::TileData> baked;
    if (!navtiles::BakeTiles(geometry, settings, tiles, toBake, origin, baked, why))
        return Failed(problem, why);
    for (std::size_t j = 0; j < toBake.size(); ++j) data[toBake[j]] = std::move(baked[j]);

    stats.tiles = static_cast<int>(tiles.size());
    stats.tilesBaked = static_cast<int>(toBake.size());
    stats.tilesKept = stats.tiles - stats.tilesBaked;
    return TiledMesh(tiles, data, origin, settings, stats, problem);
}

// Leaves tileRecords empty, so a later tiled bake given this mesh as previous finds nothing to
// take over.
std::shared_ptr<NavMeshData> NavMeshData::WholeMesh(navtiles::TileData whole,
                                                    const NavMeshBuildSettings& settings,
                                                    std::string* problem) {
    std::shared_ptr<NavMeshData> result = Empty(settings, problem);
    if (!result) return nullptr;
    const int size = whole.size();
    if (dtStatusFailed(result->navMesh->init(whole.data(), size, DT_TILE_FREE_DATA)))
        return Failed(problem, "the mesh data was refused");
    // Must follow a successful init and not precede it: until then whole owns the bytes and frees
    // them on the error return, and without the release they would be freed twice.
    whole.Release();  // the mesh frees it now
    return result->MakeQuery(problem) ? result : nullptr;
}

// Counts before it builds, because Detour fixes the number of tiles and of polygons per tile at
// init. Tiles without polygons get a record but no slot in the mesh.
std::shared_ptr<NavMeshData> NavMeshData::TiledMesh(const std::vector<navtiles::TileInput>& tiles,
                                                    std::vector<navtiles::TileData>& data,
                                                    navtiles::TileKey origin,
                                                    const NavMeshBuildSettings& settings,
                                                    NavMeshBakeStats& stats, std::string* problem) {
    int mostPolygons = 0;
    for (const navtiles::TileData& tile : data) {
        if (tile.empty()) continue;
        ++stats.walkableTiles;
        mostPolygons = std::max(mostPolygons, tile.PolygonCount());
    }
    if (stats.walkableTiles == 0) return Failed(problem, "nothing walkable");
    if (BitsFor(stats.walkableTiles) + BitsFor(mostPolygons) > kTileAndPolygonBits)
        return Failed(problem, "the mesh is too large: " + std::to_string(stats.walkableTiles) +
                                   " tiles of up to " + std::to_string(mostPolygons) + " polygons");
    std::shared_ptr<NavMeshData> result = Empty(settings, problem);
    if (!result) return nullptr;
    const float side = static_cast<float>(settings.tileCells) * settings.cellSize;
    dtNavMeshParams params{};
    params.orig[0] = static_cast<float>(origin.x) * side;
    params.orig[2] = static_cast<float>(origin.z) * side;
    params.tileWidth = params.tileHeight = side;
    params.maxTiles = stats.walkableTiles;
    params.maxPolys = mostPolygons;
    if (dtStatusFailed(result->navMesh->init(&params))) return Failed(problem, "the mesh data was refused");
    result->originX = origin.x;
    result->originZ = origin.z;
    result->tileRecords.reserve(tiles.size());
    // In the tiles' order, so that a mesh re-baked in part numbers its polygons as a whole bake would.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Records are written for empty tiles too, so the next bake can skip ground known to be
        // unwalkable. They inherit the order of tiles, which the binary search in RecordOf depends
        // on.
        result->tileRecords.push_back({tiles[i].key.x, tiles[i].key.z, tiles[i].digest, !data[i].empty()});
        if (data[i].empty()) continue;
        const int size = data[i].size();
        if (dtStatusFailed(result->navMesh->addTile(data[i].data(), size, DT_TILE_FREE_DATA, 0, nullptr)))
            return Failed(problem, "the mesh data was refused");
        // If a later tile is refused, those released so far are freed with the mesh and the others
        // by data.
        data[i].Release();  // the mesh frees it now
    }
    return result->MakeQuery(problem) ? result : nullptr;
}

std::shared_ptr<NavMeshData> NavMeshData::Empty(const NavMeshBuildSettings& settings, std::string* problem) {
    std::shared_ptr<NavMeshData> result(new NavMeshData());
    result->built = settings;
    result->navMesh = dtAllocNavMesh();
    result->navQuery = dtAllocNavMeshQuery();
    if (!result->navMesh || !result->navQuery) return Failed(problem, "out of memory");
    return result;
}

// The search works with at most 2048 nodes. When they run out, Detour gives the best path found so
// far, so a long walk can come back incomplete although its end is connected.
bool NavMeshData::MakeQuery(std::string* problem) {
    if (dtStatusSucceed(navQuery->init(navMesh, 2048))) return true;
    Failed(problem, "the query could not be made");
    return false;
}

const NavMeshData::TileRecord* NavMeshData::RecordOf(navtiles::TileKey key) const {
    const auto at = std::lower_bound(tileRecords.begin(), tileRecords.end(), key,
                                     [](const TileRecord& r, navtiles::TileKey k) {
                                         return navtiles::TileKey{r.x, r.z} < k;
                                     });
    // The search yields the first record not before the key, which may be another tile: with
    // records (3, 0) and (0, 1), key (5, 0) lands on (0, 1).
    if (at == tileRecords.end() || at->x != key.x || at->z != key.z) return nullptr;
    return &*at;
}

// True with empty data means the tile is known to be unwalkable, which differs from false, the
// call for a fresh bake.
bool NavMeshData::TakeOver(const navtiles::TileInput& tile, navtiles::TileKey origin,
                           navtiles::TileData& out) const {
    const TileRecord* record = RecordOf(tile.key);
    // The digest covers the settings as well, so changed settings fail here without a comparison
    // of their own.
    if (!record || record->digest != tile.digest) return false;
    out = {};
    if (!record->walkable) return true;  // nothing walkable came out of these triangles before either
    // Each mesh counts tiles from its own origin. Lattice x 7 sits at 2 in a mesh with origin 5
    // and is copied to 3 for one with origin 4.
    const dtMeshTile* held = navMesh->getTileAt(tile.key.x - originX, tile.key.z - originZ, 0);
    if (!held || !held->data) return false;
    out =
        navtiles::TileData::CopyOf(held->data, held->dataSize, tile.key.x - origin.x, tile.key.z - origin.z);
    return !out.empty();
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
    // Finding nothing in the box is still a success in Detour, with a zero reference, so both are
    // checked.
    if (dtStatusFailed(navQuery->findNearestPoly(at, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    // The nearest point may lie outside the box, as polygons are picked by their bounds. The limit
    // below is the box's half diagonal: for a maxDistance of 2, about 3.46.
    const Vector3 hit{nearest[0], nearest[1], nearest[2]};
    // The box search finds polygons in a box: keep the promise of a distance.
    if (Vector3::Distance(hit, p) > maxDistance * 1.7321f) return std::nullopt;
    return FromMesh(hit);
}

// Snaps both ends, finds a corridor of polygons, then pulls a straight path through it and adds up
// its segments.
std::optional<NavMeshData::Walk> NavMeshData::FindWalk(Vector3 from, Vector3 to) const {
    const float extents[3] = {4, 4, 4};
    const dtQueryFilter filter = WalkFilter();
    walksAskedFor.fetch_add(1, std::memory_order_relaxed);
    from = ToMesh(from);
    to = ToMesh(to);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // Passes the vector as three floats, so x, y and z must stay adjacent in Vector3. The status
    // is not needed: a miss leaves the reference at 0.
    navQuery->findNearestPoly(&from.x, extents, &filter, &startRef, start);
    navQuery->findNearestPoly(&to.x, extents, &filter, &endRef, end);
    if (!startRef || !endRef) return std::nullopt;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    navQuery->findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPathPolys);
    if (count == 0) return std::nullopt;
    Walk walk;
    // When the end cannot be reached, findPath still returns the way to the polygon it found
    // closest to it, so the last entry tells the two cases apart.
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
    // Corners include the start and the end, and height counts: (0,0,0), (3,0,0), (3,0,4) give 3 +
    // 4 = 7. A single corner leaves the length at 0.
    for (int i = 1; i < cornerCount; ++i) walk.length += dtVdist(&corners[3 * i - 3], &corners[3 * i]);
    walk.end = FromMesh({end[0], end[1], end[2]});
    return walk;
}

// Goes through FindWalk, so it counts as a walk asked for.
std::optional<float> NavMeshData::PathLength(Vector3 from, Vector3 to) const {
    const std::optional<Walk> walk = FindWalk(from, to);
    if (!walk || !walk->complete) return std::nullopt;
    return walk->length;
}

int NavMeshData::PolygonCount() const {
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* nav = navMesh;
    int count = 0;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav->getTile(i);
        // Slots without a header hold no tile.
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
            // Cuts the convex polygon into a fan round its first vertex: a 4 by 3 rectangle gives
            // two triangles of 6, together 12. Polygons with two vertices add nothing.
            for (int v = 2; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[poly.verts[0] * 3];
                const float* b = &tile->verts[poly.verts[v - 1] * 3];
                const float* c = &tile->verts[poly.verts[v] * 3];
                // Half the cross product on x and z; the absolute value makes the winding
                // irrelevant.
                area += std::fabs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2])) * 0.5f;
            }
        }
    }
    return area;
}

}  // namespace engine
