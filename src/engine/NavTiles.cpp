/*
 * Turns triangle geometry into Detour navigation mesh data, either tile by tile on a lattice fixed
 * to the world or whole, as a single tile. SortIntoTiles gives each tile the triangles that can
 * affect it and a digest of that input; BakeTiles then bakes the chosen tiles on a few threads,
 * each through TileConfig, Rasterise, BuildPolygons and MakeTileData. BakeWhole takes all the
 * triangles through the same last three stages. The threads share the geometry, settings and slope
 * marks read-only, and each tile has its own Recast objects. A step that fails returns false, or
 * an empty list from SortIntoTiles, with the reason in problem.
 */
#include "engine/NavTiles.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine::navtiles {

namespace {

constexpr unsigned short kWalkFlag = 1;
// A mesh's polygon numbers hold at most 2^16 tiles, however few polygons each has.
constexpr double kMostTiles = 65536;
// Beyond this the lattice's tile numbers and Recast's cells lose their meaning in floats.
constexpr double kFarthest = 1e6;
// Threads baking one mesh's tiles, and the tiles that make another one worth starting.
constexpr unsigned kMostThreads = 4;
constexpr std::size_t kTilesPerThread = 6;

// A 64-bit digest fed a word at a time; each step is a bijection of the state.
struct Digest {
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    void Add(std::uint32_t word) {
        state = (state ^ word) * 0xff51afd7ed558ccdull;
        state ^= state >> 33;
    }
    // The float's bits are hashed, not its value, so 0 and -0 give different digests although they
    // compare equal. That can make equal input look changed, but not changed input look equal.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
};

// A setting that shapes the bake has to be fed in here, or tiles baked under its old and new
// values would carry the same digest.
void AddSettings(Digest& d, const NavMeshBuildSettings& s) {
    for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea})
        d.Add(f);
    d.Add(s.tileCells);
}

// Digests the corner positions, not the vertex numbers, so renumbering the vertices leaves a
// tile's digest alone while moving a corner changes what is hashed. The order of the triangles
// counts too; SortIntoTiles lists them in ascending order.
std::uint64_t DigestOf(const NavMeshGeometry& g, const NavMeshBuildSettings& s, const TileInput& tile) {
    Digest d;
    AddSettings(d, s);
    d.Add(tile.key.x);
    d.Add(tile.key.z);
    for (int t : tile.triangles)
        for (int corner = 0; corner < 3; ++corner) {
            const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[3 * t + corner]) * 3];
            d.Add(v[0]);
            d.Add(v[1]);
            d.Add(v[2]);
        }
    return d.state;
}

// The lattice's tiles a span of the world reaches, counted from floor(lo / side).
int TileOf(float at, float side) {
    // Floor, not a plain cast, which rounds towards zero: with a side of 16, -1.25 belongs to tile
    // -1, and a cast would put it in tile 0 together with +1.25.
    return static_cast<int>(std::floor(at / side));
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& problem, const char* why) {
    problem = why;
    return false;
}

// The height range of the tile's triangles, on the lattice of whole cell heights shifted by a
// half, so that every tile's voxels stand on the same levels (floors on whole cell heights,
// the grass at 0, come out exactly half a cell up).
void FitHeights(const NavMeshGeometry& g, const TileInput& tile, const NavMeshBuildSettings& s, rcConfig& c) {
    // Needs at least one triangle: with none, the bounds would stay infinite.
    float low = INFINITY, high = -INFINITY;
    for (int t : tile.triangles)
        for (int corner = 0; corner < 3; ++corner) {
            const float y = g.vertices[static_cast<std::size_t>(g.triangles[3 * t + corner]) * 3 + 1];
            low = std::min(low, y);
            high = std::max(high, y);
        }
    // With a cell height of 0.2, a lowest point of 0 gives -0.1 and one of 0.5 gives 0.3. The two
    // bases lie exactly two cells apart, so tiles with different lowest points still share their
    // levels.
    c.bmin[1] = (std::floor(low / c.ch) - 0.5f) * c.ch;
    c.bmax[1] = high + s.agentHeight;  // room above the highest floor to stand
}

rcConfig TileConfig(const NavMeshGeometry& g, const rcConfig& agent, const NavMeshBuildSettings& s,
                    const TileInput& tile) {
    rcConfig c = agent;
    c.tileSize = s.tileCells;
    c.borderSize = BorderCells(agent);
    // The grid is the tile plus a border on both sides: 64 cells with a border of 5 make 74.
    c.width = c.height = c.tileSize + 2 * c.borderSize;
    // Bounds are counted in whole cells from the world's origin before scaling, so neighbouring
    // tiles lay their cells on the same lattice. For key 1, 64 cells and a border of 5 they run
    // from cell 59 to cell 133, which is the 74 cells of the width.
    c.bmin[0] = static_cast<float>(tile.key.x * c.tileSize - c.borderSize) * c.cs;
    c.bmin[2] = static_cast<float>(tile.key.z * c.tileSize - c.borderSize) * c.cs;
    c.bmax[0] = static_cast<float>((tile.key.x + 1) * c.tileSize + c.borderSize) * c.cs;
    c.bmax[2] = static_cast<float>((tile.key.z + 1) * c.tileSize + c.borderSize) * c.cs;
    FitHeights(g, tile, s, c);
    return c;
}

// Recast objects freed however the bake leaves.
struct RecastParts {
    // The five objects are owned here and freed in the destructor, so pass this struct by
    // reference; a copy would free them twice. A failed allocation leaves a null, which the free
    // functions accept and Allocated reports.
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

bool Rasterise(rcContext& ctx, const NavMeshGeometry& g, const std::vector<unsigned char>& areas,
               const TileInput& tile, const rcConfig& c, rcHeightfield& solid, std::string& problem) {
    if (!rcCreateHeightfield(&ctx, solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return Fail(problem, "the height field could not be made");
    // The corners keep the whole geometry's vertex numbers, so the vertex array is passed on
    // uncopied. The areas have to be gathered anew, because Recast reads them by position in the
    // tile's list while areas is indexed by triangle number.
    std::vector<int> corners;
    std::vector<unsigned char> tileAreas;
    corners.reserve(tile.triangles.size() * 3);
    tileAreas.reserve(tile.triangles.size());
    for (int t : tile.triangles) {
        // The end is taken as an offset from the triangle's first corner because indexing element
        // 3 * t + 3 would run past the array for the last triangle.
        corners.insert(corners.end(), &g.triangles[3 * t], &g.triangles[3 * t] + 3);
        tileAreas.push_back(areas[static_cast<std::size_t>(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.VertexCount(), corners.data(), tileAreas.data(),
                              static_cast<int>(tileAreas.size()), solid, c.walkableClimb))
        return Fail(problem, "the triangles could not be rasterised");
    return true;
}

bool BuildPolygons(rcContext& ctx, const rcConfig& c, RecastParts& r, std::string& problem) {
    // The filters run on the solid field before it is compacted, and in this order: the first
    // makes low steps within the climb walkable, then the next two take away ledges and places
    // without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact))
        return Fail(problem, "the compact height field could not be made");
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so that a
    // path for the agent's centre keeps its body clear. It must come before the distance field,
    // from which the regions are grown.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *r.compact)) return Fail(problem, "erosion failed");
    if (!rcBuildDistanceField(&ctx, *r.compact)) return Fail(problem, "the distance field failed");
    // No regions are made in the border cells, so the polygons end at the tile's own edge.
    // BakeWhole leaves borderSize at 0 and so uses its entire grid.
    if (!rcBuildRegions(&ctx, *r.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return Fail(problem, "the regions failed");
    if (!rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours))
        return Fail(problem, "the contours failed");
    if (!rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys))
        return Fail(problem, "the polygons failed");
    if (r.polys->npolys == 0) return true;  // an unwalkable tile: no detail to make
    if (!rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError,
                               *r.detail))
        return Fail(problem, "the detail mesh failed");
    // Detour's query filter passes a polygon only if it has one of the included flags, so a
    // polygon left at 0 could not be walked on.
    for (int i = 0; i < r.polys->npolys; ++i)
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    return true;
}

// Expects at least one polygon and its detail mesh, so callers deal with npolys == 0 first. The
// tile number in at is the slot in the Detour mesh, not the world lattice key.
bool MakeTileData(const RecastParts& r, const NavMeshBuildSettings& s, const rcConfig& c, TileKey at,
                  TileData& out, std::string& problem) {
    const rcPolyMesh& pm = *r.polys;
    const rcPolyMeshDetail& dm = *r.detail;
    // Zeroed first, so the fields not set below, such as those for off-mesh links, count as
    // absent.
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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = at.x;
    params.tileY = at.z;
    params.tileLayer = 0;
    std::memcpy(params.bmin, pm.bmin, sizeof(params.bmin));  // the tile's own bounds, border left out
    std::memcpy(params.bmax, pm.bmax, sizeof(params.bmax));
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(problem, "a tile's mesh is too large");
    // Detour allocated the bytes with dtAlloc; from here the TileData owns them and frees them
    // with dtFree.
    out = TileData(data, size);
    return true;
}

std::vector<unsigned char> WalkableAreas(const NavMeshGeometry& g, const rcConfig& agent) {
    rcContext ctx(false);
    // Areas start at 0, Recast's unwalkable area, because the marking only writes the triangles
    // gentle enough to walk. It compares the upward part of the normal, so a triangle wound to
    // face down stays unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(g.TriangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, agent.walkableSlopeAngle, g.vertices.data(), g.VertexCount(),
                            g.triangles.data(), g.TriangleCount(), areas.data());
    return areas;
}

// Counts the calling thread as well. 20 tiles ask for 20 / 6 = 3 threads and 5 tiles for one,
// within the limit and the cores; hardware_concurrency may return 0 when it cannot tell, hence the
// floor of 1.
unsigned ThreadsFor(std::size_t tiles) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto wanted = static_cast<unsigned>(std::max<std::size_t>(1, tiles / kTilesPerThread));
    return std::min({kMostThreads, cores, wanted});
}

}  // namespace

// Fills in what depends on the agent and the cells alone; the bounds, grid size and border stay
// zero for TileConfig or BakeWhole to set. Both cell sizes must be above zero, since they are
// divisors.
rcConfig AgentConfig(const NavMeshBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentSlope;
    // Each rounding goes against the agent, so the mesh does not promise more room than there is:
    // a height of 1.75 in cells of 0.5 becomes 4, a climb of 0.75 becomes 1, and a radius of 0.6
    // in cells of 0.25 becomes 3.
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
    return c;
}

int BorderCells(const rcConfig& config) {
    // Erosion also eats in from the grid's outer edge, by walkableRadius cells. A border at least
    // that wide keeps this out of the tile itself, so neighbouring tiles meet without a gap; the 3
    // more cells are margin.
    return config.walkableRadius + 3;
}

std::vector<TileInput> SortIntoTiles(const NavMeshGeometry& g, const NavMeshBuildSettings& s,
                                     std::string& problem) {
    float low[3], high[3];
    // Reads the first vertex unconditionally, so the geometry must not be empty.
    rcCalcBounds(g.vertices.data(), g.VertexCount(), low, high);
    // Written as a negated "less than" so that a NaN bound, which fails every comparison, is
    // refused as well.
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(low[axis]) < kFarthest && std::fabs(high[axis]) < kFarthest)) {
            problem = "the geometry lies too far out";
            return {};
        }
    const float side = static_cast<float>(s.tileCells) * s.cellSize;
    // The same width as the border in TileConfig, so a triangle is also given to the neighbours
    // whose border it touches. With a side of 16 and a reach of 1.25, geometry from 0 to 20 spans
    // tiles -1 to 1.
    const float reach = static_cast<float>(BorderCells(AgentConfig(s))) * s.cellSize;
    const int x0 = TileOf(low[0] - reach, side), z0 = TileOf(low[2] - reach, side);
    const int across = TileOf(high[0] + reach, side) - x0 + 1, down = TileOf(high[2] + reach, side) - z0 + 1;
    // Multiplied as doubles, because the product of two large int counts could overflow before it
    // is compared.
    if (static_cast<double>(across) * down > kMostTiles) {
        problem = "the mesh is too large: the geometry spans " + std::to_string(across) + " by " +
                  std::to_string(down) + " tiles";
        return {};
    }
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    for (int t = 0; t < g.TriangleCount(); ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int corner = 0; corner < 3; ++corner) {
            const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[3 * t + corner]) * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // Works on the triangle's bounding box, so a slanting triangle may land in a tile it does
        // not touch, which costs time but loses nothing. The indices stay inside the buckets
        // because the same reach and rounding were applied to the bounds of all vertices.
        const int xa = TileOf(lo[0] - reach, side) - x0, xb = TileOf(hi[0] + reach, side) - x0;
        const int za = TileOf(lo[1] - reach, side) - z0, zb = TileOf(hi[1] + reach, side) - z0;
        for (int z = za; z <= zb; ++z)
            for (int x = xa; x <= xb; ++x) buckets[static_cast<std::size_t>(z * across + x)].push_back(t);
    }
    std::vector<TileInput> tiles;
    for (int z = 0; z < down; ++z)
        for (int x = 0; x < across; ++x) {
            std::vector<int>& bucket = buckets[static_cast<std::size_t>(z * across + x)];
            if (bucket.empty()) continue;
            TileInput& tile = tiles.emplace_back();
            // The key is the tile's place in the world, not in this grid, so it stays the same
            // when geometry elsewhere moves x0 or z0.
            tile.key = {x0 + x, z0 + z};
            tile.triangles = std::move(bucket);
            // Must come after the key and the triangles are set, as it hashes both.
            tile.digest = DigestOf(g, s, tile);
        }
    return tiles;
}

TileData& TileData::operator=(TileData&& other) noexcept {
    // Without this check, assigning an object to itself would free the bytes and then keep the
    // pointer to them.
    if (this != &other) {
        dtFree(bytes);
        bytes = std::exchange(other.bytes, nullptr);
        length = std::exchange(other.length, 0);
    }
    return *this;
}

TileData::~TileData() {
    dtFree(bytes);
}

int TileData::PolygonCount() const {
    return bytes ? reinterpret_cast<const dtMeshHeader*>(bytes)->polyCount : 0;
}

// The caller takes over the bytes and must see that they are freed with dtFree. The length is
// cleared too, so read it beforehand if it is needed.
unsigned char* TileData::Release() {
    length = 0;
    return std::exchange(bytes, nullptr);
}

TileData TileData::CopyOf(const unsigned char* data, int size, int x, int z) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!copy) return {};
    std::memcpy(copy, data, static_cast<std::size_t>(size));
    // The links Detour wrote into the copy are laid afresh when it is added to a mesh.
    auto* header = reinterpret_cast<dtMeshHeader*>(copy);
    // Only the slot changes: the vertices are stored in world units, so the tile stays where it
    // was baked. This lets it be used in a mesh whose tiles are counted from another origin.
    header->x = x;
    header->y = z;
    return TileData(copy, size);
}

// The areas must cover the whole geometry, not just this tile's triangles. A tile with nothing
// walkable is a success that leaves out empty, unlike in BakeWhole, where it is a failure.
bool BakeTile(const NavMeshGeometry& g, const std::vector<unsigned char>& areas, const rcConfig& agent,
              const NavMeshBuildSettings& s, const TileInput& tile, TileKey origin, TileData& out,
              std::string& problem) {
    rcContext ctx(false);
    const rcConfig c = TileConfig(g, agent, s, tile);
    RecastParts parts;
    if (!parts.Allocated()) return Fail(problem, "out of memory");
    if (!Rasterise(ctx, g, areas, tile, c, *parts.solid, problem)) return false;
    if (!BuildPolygons(ctx, c, parts, problem)) return false;
    out = {};
    if (parts.polys->npolys == 0) return true;
    // Slots count from the origin: key (-1, 3) with origin (-2, 1) goes to slot (1, 2).
    return MakeTileData(parts, s, c, {tile.key.x - origin.x, tile.key.z - origin.z}, out, problem);
}

bool BakeWhole(const NavMeshGeometry& g, const NavMeshBuildSettings& s, TileData& out, std::string& problem) {
    rcContext ctx(false);
    TileInput all;
    all.triangles.resize(static_cast<std::size_t>(g.TriangleCount()));
    for (int t = 0; t < g.TriangleCount(); ++t) all.triangles[static_cast<std::size_t>(t)] = t;
    rcConfig c = AgentConfig(s);
    rcCalcBounds(g.vertices.data(), g.VertexCount(), c.bmin, c.bmax);
    // Replaces the vertical bounds just computed, so it has to follow rcCalcBounds and come before
    // the grid is sized.
    FitHeights(g, all, s, c);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    // Ground less than half a cell across (a lone wall) is no ground, and a grid without
    // columns is one Recast's rasteriser runs off.
    if (c.width < 1 || c.height < 1) return Fail(problem, "nothing walkable");
    RecastParts parts;
    if (!parts.Allocated()) return Fail(problem, "out of memory");
    if (!Rasterise(ctx, g, WalkableAreas(g, c), all, c, *parts.solid, problem)) return false;
    if (!BuildPolygons(ctx, c, parts, problem)) return false;
    if (parts.polys->npolys == 0) return Fail(problem, "nothing walkable");
    if (!MakeTileData(parts, s, c, {}, out, problem))
        return Fail(problem, "the mesh is too large for one tile");
    return true;
}

// out[i] belongs to tiles[which[i]]. A failure does not stop the other tiles, so after a false
// return out may hold some baked tiles and some empty ones.
bool BakeTiles(const NavMeshGeometry& g, const NavMeshBuildSettings& s, const std::vector<TileInput>& tiles,
               const std::vector<std::size_t>& which, TileKey origin, std::vector<TileData>& out,
               std::string& problem) {
    out.clear();
    out.resize(which.size());
    if (which.empty()) return true;
    const rcConfig agent = AgentConfig(s);
    const std::vector<unsigned char> areas = WalkableAreas(g, agent);
    std::vector<std::string> problems(which.size());
    // Char and not bool, because vector<bool> packs its elements into shared bytes and threads
    // writing neighbouring results would race.
    std::vector<char> baked(which.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The counter only has to hand each index to one thread, so relaxed order is enough; the
        // results are read after the joins, which make the helpers' writes visible.
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < which.size();)
            baked[i] = BakeTile(g, areas, agent, s, tiles[which[i]], origin, out[i], problems[i]);
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread takes its share of the work below.
    for (unsigned k = 1; k < ThreadsFor(which.size()); ++k) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    // The first failure in the tiles' order, whichever thread met it first.
    for (std::size_t i = 0; i < which.size(); ++i)
        if (!baked[i]) return Fail(problem, problems[i].c_str());
    return true;
}

}  // namespace engine::navtiles
