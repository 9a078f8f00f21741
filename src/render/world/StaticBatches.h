#pragma once
// The meshes that stand still, merged into a few draws. A draw costs the driver about 7 us
// before its first vertex, and with a software rasteriser that is spent on the drawing
// thread: for the seventy-odd small meshes on the grass and their shadows that is as much as
// their triangles. So the renderers that have not changed for a while (pose, mesh, colour, glow,
// shadow, layer) are merged, per cell of the ground, into one vertex buffer in world space
// with one run of indices for each kind of draw (the shader's variant at the water line, the
// tint, the glow, the stencil mark) and one for the cell's shadow casters. The view still
// drops the cells it does not see, and the runs go front to back with everything else.
//
// A member that changes leaves at once: its cell's batch comes apart and every member is drawn
// alone that frame, as before; the cell is built again once its members have settled. The
// faces turned away from the camera (and, for the shadows, from the sun) are left out when a
// cell is built, by the same rule as FacingCache: exact for an orthographic view; a perspective
// view keeps every face. Translucent meshes are never merged.
//
// Knows no GL: what it builds goes to the GPU through a BatchUploader.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace render::world {

// A vertex of a merged batch, already in the world: its normal is the renderer's normal
// matrix times the mesh's normal as the GPU reads it (10 bits a component), and the shader
// normalises it as it does a renderer's own.
struct BatchVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
};

// A merge: every member's vertices in the world, then the indices of each run.
struct BatchGeometry {
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The GPU side of a cell, filled in by the uploader.
struct BatchBuffers {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    bool wideIndices = false;  // 32-bit indices: more vertices than 16 bits can name
};

class BatchUploader {
public:
    virtual ~BatchUploader() = default;
    virtual void Upload(BatchBuffers& buffers, const BatchGeometry& geometry) = 0;
    virtual void Free(BatchBuffers& buffers) = 0;
};

// A run of a cell's indices drawn at once, and how it is drawn.
struct BatchRange {
    const BatchBuffers* buffers = nullptr;
    std::size_t firstIndex = 0;
    int indexCount = 0;
    engine::Color tint;
    bool emissive = false;
    bool castShadows = false;  // the stencil's mark: what casts takes no shadow
};

// A member's run of indices within its draw, and its box in the world: a frame draws only the
// runs of members in view (a gap too short to be worth a draw of its own is drawn through).
struct BatchPiece {
    engine::Bounds bounds;
    std::size_t firstIndex = 0;
    int indexCount = 0;
};

// One draw of a cell: its members share the shader's variant, tint, glow and stencil mark.
struct BatchDraw {
    BatchRange range;
    std::vector<BatchPiece> pieces;
    bool shore = false;
    engine::Bounds bounds;
    // A sphere that holds every member's sphere (centre and half its box's diagonal, as lamps
    // choose a renderer): no lamp that misses it reaches a member.
    engine::Vector3 reachCentre;
    float reachRadius = 0;
    std::vector<const engine::MeshRenderer*> members;
};

struct BatchCell {
    BatchBuffers buffers;
    std::vector<BatchDraw> draws;
    BatchRange casters;  // the faces towards the sun of the members that cast
    std::vector<BatchPiece> casterPieces;
    engine::Bounds casterBounds;
    std::vector<const engine::MeshRenderer*> members;
    bool valid = false;   // built and drawn
    bool broken = false;  // a member changed this frame
    int seen = 0;         // members visited this frame
    long long builtFrame = -(1LL << 40);
};

// What the cells are built for; when it changes every cell is built again.
struct BatchView {
    engine::Vector3 cameraFacing;  // zero keeps every face
    engine::Vector3 shadowFacing;
    engine::Vector3 forward;  // members go front to back along it
    float seaLevel = 0;
    float castsFrom = 0;  // what stands lower casts no shadow
    bool operator==(const BatchView&) const = default;
};

class StaticBatches {
public:
    // A renderer unchanged for this many frames joins a batch; a cell is built at most once in
    // as many frames, so a member that keeps changing does not keep its cell building.
    static constexpr long long kSettleFrames = 30;
    // Only small meshes are merged: a big one's draw costs little over its vertices, and its
    // copies share one vertex buffer, which stays in the cache; merged, each is a copy of its own.
    static constexpr std::size_t kMostIndicesMerged = 600;
    // The ground's cells, in world units along x and z.
    static constexpr float kCellSize = 40.f;

    // settleFrames: kSettleFrames but in tools that build on every frame.
    explicit StaticBatches(BatchUploader& uploader, long long settleFrames = kSettleFrames)
        : uploader(uploader), settleFrames(settleFrames) {}
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void BeginFrame(long long frame, const BatchView& view);
    // A renderer the frame draws (its layer seen, its mesh on the GPU; translucentMesh: some
    // vertex lets what is behind show). True when its cell's batch draws it this frame.
    bool Visit(const engine::MeshRenderer& renderer, bool translucentMesh);
    // After every renderer was visited: takes apart the batches a member left (changed, gone,
    // out of the layers seen) and builds the cells whose members have settled.
    void EndFrame();

    // Members of batches taken apart this frame: drawn alone this frame.
    std::span<const engine::MeshRenderer* const> Released() const { return released; }
    // True when a cell built this frame took in renderers that Visit had left to be drawn alone.
    bool Absorbed() const { return absorbed; }
    bool InBatch(const engine::MeshRenderer* renderer) const;
    const std::vector<std::unique_ptr<BatchCell>>& Cells() const { return cells; }
    // Forgets the renderers not seen since that frame.
    void Sweep(long long unusedSince);

    int BatchedCount() const;
    int BuildCount() const { return builds; }

private:
    struct Record {
        std::weak_ptr<const engine::Mesh> mesh;
        std::uint64_t meshRevision = 0;
        unsigned long long pose = 0;
        engine::Color color;
        bool castShadows = false, emissive = false, translucent = false;
        int layer = 0;
        long long seen = -1, stableSince = 0;
        int viewRevision = -1;
        // Worked out when it changes:
        engine::Matrix4x4 model;
        engine::Bounds bounds;
        bool eligible = false, shore = false;
        int cell = -1;
        bool batched = false;
    };
    struct Member {
        const engine::MeshRenderer* renderer;
        const Record* record;
    };

    bool Unchanged(const Record& record, const engine::MeshRenderer& renderer, bool translucentMesh) const;
    void Capture(Record& record, const engine::MeshRenderer& renderer, bool translucentMesh);
    int CellAt(engine::Vector3 point);
    void TakeApart(BatchCell& cell);
    void Build(int cellIndex);
    static bool SameKind(const Record& a, const Record& b);
    void GatherMembers(const BatchCell& cell, int index);
    void MergeMembers();
    // The member's faces towards `towards`, appended to the merged indices.
    BatchPiece AppendFaces(size_t member, engine::Vector3 towards);
    void MakeDraws(BatchCell& cell);
    void MakeCasters(BatchCell& cell);
    void Release(BatchCell& cell);

    BatchUploader& uploader;
    long long settleFrames;
    std::unordered_map<const engine::MeshRenderer*, Record> records;
    std::vector<std::unique_ptr<BatchCell>> cells;
    std::unordered_map<std::int64_t, int> cellIndex;
    std::vector<const engine::MeshRenderer*> released, settled;
    std::vector<int> due;
    std::vector<Member> members;
    std::vector<std::uint32_t> triangles, partStarts;
    std::vector<engine::Vector3> worldPositions;
    BatchGeometry geometry;
    BatchView view;
    int viewRevision = 0;
    long long frame = 0;
    bool absorbed = false;
    int builds = 0;
};

}  // namespace render::world
