#pragma once
// The ground of a navigation mesh cut into square tiles on a lattice fixed in the world, each
// tile baked with Recast from the triangles that reach it or its border. A tile's bake depends
// on nothing else, so a digest of those triangles (and of the settings) tells whether the tile
// of an earlier bake can be taken over as it is. Engine-internal: Navigation.cpp assembles the
// tiles into one Detour mesh.

#include <recastnavigation/Recast.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Navigation.h"

namespace engine::navtiles {

// A tile's place on the lattice: tile (x, z) covers [x, x + 1) * side on the world's x and z.
struct TileKey {
    int x = 0, z = 0;
    bool operator==(const TileKey&) const = default;
    // Row by row: z first, then x (the order of a mesh's tiles).
    bool operator<(const TileKey& o) const { return z != o.z ? z < o.z : x < o.x; }
};

// The triangles reaching one tile (its border included), in the geometry's order.
struct TileInput {
    TileKey key;
    std::vector<int> triangles;  // triangle numbers in the geometry
    std::uint64_t digest = 0;    // of those triangles' corners and the settings
};

// Recast's settings for the agent, without any bounds.
rcConfig AgentConfig(const NavMeshBuildSettings& settings);

// Cells of extra ground baked round a tile so that its edges come out where its neighbours'
// do: the agent's radius is eroded from walls inside the border, not from the tile's edge.
int BorderCells(const rcConfig& config);

// The tiles that some triangle reaches, ordered by z then x; empty (the reason in problem)
// when the geometry spans more tiles than a mesh can hold or lies at no finite place.
std::vector<TileInput> SortIntoTiles(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                     std::string& problem);

// Detour data of a tile, owned (freed with dtFree unless released into a mesh).
class TileData {
public:
    TileData() = default;
    TileData(unsigned char* data, int size) : bytes(data), length(size) {}
    TileData(TileData&& other) noexcept { *this = std::move(other); }
    TileData& operator=(TileData&& other) noexcept;
    ~TileData();
    unsigned char* data() const { return bytes; }
    int size() const { return length; }
    bool empty() const { return bytes == nullptr; }
    int PolygonCount() const;
    unsigned char* Release();
    // A copy of a tile's data, placed at (x, z) of a mesh whose origin may differ.
    static TileData CopyOf(const unsigned char* data, int size, int x, int z);

private:
    unsigned char* bytes = nullptr;
    int length = 0;
};

// Bakes one tile; the mesh's origin tile gives the tile's coordinates in the Detour mesh.
// False (and problem) when Recast fails; an unwalkable tile is a success with empty data.
bool BakeTile(const NavMeshGeometry& geometry, const std::vector<unsigned char>& areas, const rcConfig& agent,
              const NavMeshBuildSettings& settings, const TileInput& tile, TileKey origin, TileData& out,
              std::string& problem);

// Bakes the whole geometry as one tile without a border (a mesh of one piece).
bool BakeWhole(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, TileData& out,
               std::string& problem);

// Bakes the tiles named by `which` on a few threads when there are enough of them to pay;
// out[i] is the bake of tiles[which[i]]. False with the problem of the first tile that failed.
bool BakeTiles(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
               const std::vector<TileInput>& tiles, const std::vector<std::size_t>& which, TileKey origin,
               std::vector<TileData>& out, std::string& problem);

}  // namespace engine::navtiles
