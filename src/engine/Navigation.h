#pragma once
// Navigation meshes, baked with Recast and walked with Detour.
//
// A bake has two halves: the geometry is gathered from the scene on the main thread (a plain
// copy of world-space triangles), and the mesh is built from that copy alone, so the build
// may run on any thread. The built mesh is immutable and shared: agents and queries keep the
// one they were given until their surface swaps in the next.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class World;
namespace navtiles {
struct TileKey;
struct TileInput;
class TileData;
}  // namespace navtiles

// What an agent of the surface can do, in world units and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;  // the highest step walked up
    float agentSlope = 45;    // the steepest slope walked on
    float cellSize = 0.5f;    // horizontal voxel size: smaller is finer and slower
    float cellHeight = 0.2f;
    float minRegionArea = 4;  // islands of walkable ground smaller than this (in cells) are dropped
    // The mesh is baked in square tiles of this many cells a side, so that a change of the
    // geometry re-bakes only the tiles it reaches; 0 bakes the whole ground as one piece.
    int tileCells = 48;
};

// What a bake did, tile by tile (a mesh baked whole counts as one tile).
struct NavMeshBakeStats {
    int tiles = 0;          // tiles some triangle reaches
    int tilesBaked = 0;     // of them, baked afresh
    int tilesKept = 0;      // of them, taken over from the previous mesh: their triangles had not changed
    int walkableTiles = 0;  // tiles holding polygons
};

// World-space triangles to bake from, three indices a triangle.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Gathers every mesh renderer that is live on an object whose layer the mask holds.
    static NavMeshGeometry Collect(World& world, LayerMask layers);
};

// A built mesh with a query object to ask it. Not shared between threads once built.
class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Builds the mesh from the geometry; null when nothing walkable comes out of it (the
    // reason in `problem` when given). Safe on any thread: it touches nothing but its input.
    static std::shared_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings,
                                             std::string* problem = nullptr);
    // The same, re-baking only the tiles whose triangles differ from those `previous` (the
    // mesh in use, or null) was baked from and taking the others over; with other settings
    // every tile is baked again. The result is the mesh a bake from nothing would give.
    static std::shared_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings,
                                             const NavMeshData* previous, NavMeshBakeStats& stats,
                                             std::string* problem = nullptr);

    // Points in and out are on the ground (see heightOffset).
    // The nearest point of the mesh within maxDistance (horizontally and vertically) of p.
    std::optional<Vector3> SamplePosition(Vector3 p, float maxDistance) const;
    // The shortest walk from one point towards another (both snapped to the mesh first). When
    // no walk reaches the end, the walk goes to the reachable point nearest it (complete is
    // then false), as an agent sent there would; none when either point is off the mesh.
    struct Walk {
        float length = 0;
        Vector3 end;  // on the ground
        std::uint64_t endPolygon = 0;
        bool complete = false;
    };
    std::optional<Walk> FindWalk(Vector3 from, Vector3 to) const;
    // The walks asked for so far, on every mesh (what the benchmarks count the navigation by).
    static std::uint64_t WalksAskedFor();
    // The length of the walk from one point to the other; none unless it reaches the end.
    std::optional<float> PathLength(Vector3 from, Vector3 to) const;
    int PolygonCount() const;
    // The mesh's walkable area, in square units (the polygons' horizontal area).
    float WalkableArea() const;

    // The mesh stands half a cell height above the ground it was baked from (the price of
    // voxels): points go up by this on the way in and down on the way out.
    float heightOffset() const { return built.cellHeight * 0.5f; }
    Vector3 ToMesh(Vector3 p) const { return {p.x, p.y + heightOffset(), p.z}; }
    Vector3 FromMesh(Vector3 p) const { return {p.x, p.y - heightOffset(), p.z}; }

    dtNavMesh* mesh() const { return navMesh; }
    dtNavMeshQuery* query() const { return navQuery; }
    const NavMeshBuildSettings& settings() const { return built; }

private:
    NavMeshData() = default;
    // What each tile of a tiled mesh was baked from, ordered by z then x (none for a mesh
    // baked whole): a digest of its triangles, and whether polygons came out of them.
    struct TileRecord {
        int x = 0, z = 0;
        std::uint64_t digest = 0;
        bool walkable = false;
    };
    static std::shared_ptr<NavMeshData> Empty(const NavMeshBuildSettings& settings, std::string* problem);
    static std::shared_ptr<NavMeshData> WholeMesh(navtiles::TileData whole,
                                                  const NavMeshBuildSettings& settings, std::string* problem);
    static std::shared_ptr<NavMeshData> TiledMesh(const std::vector<navtiles::TileInput>& tiles,
                                                  std::vector<navtiles::TileData>& data,
                                                  navtiles::TileKey origin,
                                                  const NavMeshBuildSettings& settings,
                                                  NavMeshBakeStats& stats, std::string* problem);
    bool MakeQuery(std::string* problem);
    const TileRecord* RecordOf(navtiles::TileKey key) const;
    // Copies this mesh's tile when its triangles (and settings) are those of `tile`, placed
    // for a mesh whose origin tile is `origin`; false when the tile must be baked afresh.
    bool TakeOver(const navtiles::TileInput& tile, navtiles::TileKey origin, navtiles::TileData& out) const;

    dtNavMesh* navMesh = nullptr;
    dtNavMeshQuery* navQuery = nullptr;
    NavMeshBuildSettings built;
    std::vector<TileRecord> tileRecords;
    int originX = 0, originZ = 0;  // the lattice's tile at the Detour mesh's tile (0, 0)
};

}  // namespace engine
