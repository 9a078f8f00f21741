/*
 * Merges renderers that have stayed unchanged for a while into shared buffers, one set for each
 * square of ground, and undoes a merge at the end of the frame in which a member changes or is not
 * visited. A frame runs as BeginFrame, one Visit for each renderer to be drawn, then EndFrame.
 * Visit holds the renderer against its record and answers whether a batch draws it; EndFrame takes
 * broken cells apart first, then builds cells that have settled renderers waiting. Geometry,
 * members, triangles and part starts are scratch lists that the steps of one Build fill and read
 * in turn.
 */
#include "render/world/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "render/world/DrawList.h"
#include "render/world/FacingCache.h"

namespace render::world {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// A normal component as the GPU reads the mesh's own copy: 10 signed bits, 511 for one.
float AsTenBits(float v) {
    // For example 0.7071 * 511 is 361.3, which rounds to 361 and comes back as 0.70646.
    return static_cast<float>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f)) / 511.f;
}

// Appends the mesh's vertices carried into the world by model, and its triangles (turned round
// where model mirrors, so that every merged face runs clockwise from the front).
void AppendPart(const engine::Mesh& mesh, const Matrix4x4& model, BatchGeometry& geometry,
                std::vector<Vector3>& worldPositions, std::vector<std::uint32_t>& triangles) {
    // A mesh counts its vertices from 0, so its indices are shifted past what is already merged:
    // after 24 vertices, index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    Matrix4x4 normalMatrix = model.NormalMatrix();
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3 p = model.MultiplyPoint(positions[i]);
        Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
        n = normalMatrix.MultiplyVector({AsTenBits(n.x), AsTenBits(n.y), AsTenBits(n.z)});
        engine::Color32 c = i < colors.size() ? colors[i] : engine::Color32{};
        geometry.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}});
        worldPositions.push_back(p);
    }
    bool mirrored = model.Determinant3x3() < 0;
    const auto& source = mesh.indices();
    // Adding to t, rather than subtracting from the unsigned size, keeps an empty mesh out of the
    // loop; one or two indices left over at the end are dropped.
    for (size_t t = 0; t + 2 < source.size(); t += 3) {
        triangles.push_back(base + source[t]);
        triangles.push_back(base + source[mirrored ? t + 2 : t + 1]);
        triangles.push_back(base + source[mirrored ? t + 1 : t + 2]);
    }
}

}  // namespace

StaticBatches::~StaticBatches() {
    for (auto& cell : cells) uploader.Free(cell->buffers);
}

void StaticBatches::BeginFrame(long long frameNumber, const BatchView& frameView) {
    // Frame numbers must rise by exactly one: after a gap every record looks unseen last frame, so
    // every renderer starts settling again.
    frame = frameNumber;
    released.clear();
    settled.clear();
    absorbed = false;
    for (auto& cell : cells) cell->seen = 0;
    if (frameView == view) return;
    // Every cell was built for the old view: they come apart at the frame's end, and every
    // renderer counts as changed, so they settle again before they are merged.
    view = frameView;
    ++viewRevision;
    for (auto& cell : cells) cell->broken = cell->valid;
}

// The mesh is held weakly, so a new mesh standing at a freed one's address does not pass for the
// old one. A second Visit in the same frame also fails here, because seen is by then this frame
// and not the one before.
bool StaticBatches::Unchanged(const Record& record, const engine::MeshRenderer& r,
                              bool translucentMesh) const {
    // A record not seen last frame may be of a renderer that was freed where this one stands.
    return record.seen == frame - 1 && record.viewRevision == viewRevision &&
           record.pose == r.transform()->poseRevision() && record.mesh.lock() == r.mesh &&
           record.meshRevision == r.mesh->revision() && record.color == r.color &&
           record.castShadows == r.castShadows && record.emissive == r.emissive &&
           record.translucent == translucentMesh && record.layer == r.gameObject->layer;
}

// Takes down all that Unchanged compares and all that a later build reads, and restarts the
// settling count. The renderer must have a mesh. The batched flag is left alone, so the caller has
// to clear it beforehand.
void StaticBatches::Capture(Record& record, const engine::MeshRenderer& r, bool translucentMesh) {
    record.mesh = r.mesh;
    record.meshRevision = r.mesh->revision();
    record.pose = r.transform()->poseRevision();
    record.color = r.color;
    record.castShadows = r.castShadows;
    record.emissive = r.emissive;
    record.translucent = translucentMesh;
    record.layer = r.gameObject->layer;
    record.viewRevision = viewRevision;
    record.stableSince = frame;
    record.model = engine::LocalToWorldMatrix(*r.transform());
    record.bounds = TransformBounds(record.model, r.mesh->bounds());
    WaterContact contact = ContactWithWater(record.bounds, view.seaLevel);
    record.shore = contact == WaterContact::Shore;
    record.eligible = contact != WaterContact::Sunk && !translucentMesh && r.color.a >= 1 &&
                      r.mesh->indices().size() <= kMostIndicesMerged;
    record.cell = CellAt(record.bounds.Center());
}

// Rounds down rather than towards zero, so that x = -0.5 falls in column -1 and not in column 0
// with its mirror image. The key holds the column in its high half and the row in its low half;
// the mask stops a negative row from spilling its sign bits over the column. Cells are held by
// pointer, so the buffer addresses kept in their draws survive the list's growth.
int StaticBatches::CellAt(Vector3 point) {
    auto column = static_cast<std::int64_t>(std::floor(point.x / kCellSize));
    auto row = static_cast<std::int64_t>(std::floor(point.z / kCellSize));
    std::int64_t key = (column << 32) ^ (row & 0xFFFFFFFF);
    auto [found, added] = cellIndex.try_emplace(key, static_cast<int>(cells.size()));
    if (added) cells.push_back(std::make_unique<BatchCell>());
    return found->second;
}

// True means a batch stands for this renderer, though EndFrame may still take that batch apart and
// list the renderer in released. False leaves it to be drawn alone.
bool StaticBatches::Visit(const engine::MeshRenderer& r, bool translucentMesh) {
    Record& record = records[&r];
    if (!Unchanged(record, r, translucentMesh)) {
        if (record.batched) {
            // This must come before Capture, which overwrites record.cell: a renderer that moved
            // to another square has to break the cell it was merged in, not the one it moved to.
            record.batched = false;
            cells[static_cast<size_t>(record.cell)]->broken = true;
        }
        Capture(record, r, translucentMesh);
    }
    record.seen = frame;
    if (record.batched) {
        ++cells[static_cast<size_t>(record.cell)]->seen;
        return true;
    }
    // The list is made anew each frame, so a renderer whose cell cannot be built yet simply comes
    // up again in the next.
    if (record.eligible && frame - record.stableSince >= settleFrames) settled.push_back(&r);
    return false;
}

void StaticBatches::EndFrame() {
    for (auto& cell : cells) {
        // A destroyed or hidden member gives no sign of its own; it shows only in the count, as
        // when 11 of 12 members were visited.
        bool whole = cell->seen == static_cast<int>(cell->members.size());
        if (cell->valid && (cell->broken || !whole)) TakeApart(*cell);
        cell->broken = false;
    }
    due.clear();
    for (const engine::MeshRenderer* r : settled) {
        int cell = records[r].cell;
        if (std::find(due.begin(), due.end(), cell) == due.end()) due.push_back(cell);
    }
    // A cell built recently waits, so renderers settling one after another join in a few builds
    // instead of causing one each.
    for (int cell : due)
        if (frame - cells[static_cast<size_t>(cell)]->builtFrame >= settleFrames) Build(cell);
    // What a cell built this frame took back is drawn by it.
    std::erase_if(released, [&](const engine::MeshRenderer* r) { return InBatch(r); });
}

// Members not visited this frame may already be freed, so their pointers serve only as keys and
// are never followed. The others were told by Visit that a batch draws them, hence released; those
// still settled can go into a new build this same frame.
void StaticBatches::TakeApart(BatchCell& cell) {
    for (const engine::MeshRenderer* member : cell.members) {
        auto found = records.find(member);
        if (found == records.end() || !found->second.batched) continue;  // changed: drawn alone already
        Record& record = found->second;
        record.batched = false;
        if (record.seen != frame) {
            records.erase(found);  // gone: never to be read again
            continue;
        }
        released.push_back(member);
        if (record.eligible && frame - record.stableSince >= settleFrames) settled.push_back(member);
    }
    Release(cell);
}

void StaticBatches::Release(BatchCell& cell) {
    uploader.Free(cell.buffers);
    cell.buffers = {};
    cell.draws.clear();
    cell.members.clear();
    cell.casters = {};
    cell.casterPieces.clear();
    cell.valid = false;
}

// The order matters: merging needs the sorted members, draws and casters both append to the one
// index list, and the upload must come after both. Members already in a valid cell are merged
// again together with the newcomers.
void StaticBatches::Build(int index) {
    BatchCell& cell = *cells[static_cast<size_t>(index)];
    GatherMembers(cell, index);
    MergeMembers();
    MakeDraws(cell);
    MakeCasters(cell);
    uploader.Upload(cell.buffers, geometry);
    cell.members.clear();
    for (const Member& m : members) {
        records[m.renderer].batched = true;
        cell.members.push_back(m.renderer);
    }
    cell.valid = true;
    cell.builtFrame = frame;
    absorbed = true;
    ++builds;
}

// The sort in GatherMembers must cover every field compared here, or members of one kind would not
// lie side by side and would split into more draws.
bool StaticBatches::SameKind(const Record& a, const Record& b) {
    return a.shore == b.shore && a.emissive == b.emissive && a.castShadows == b.castShadows &&
           a.color == b.color;
}

void StaticBatches::GatherMembers(const BatchCell& cell, int index) {
    members.clear();
    for (const engine::MeshRenderer* r : cell.members) members.push_back({r, &records[r]});
    for (const engine::MeshRenderer* r : settled) {
        const Record& record = records[r];
        if (record.cell == index && !record.batched) members.push_back({r, &record});
    }
    // By kind of draw, then front to back within it.
    auto order = [&](const Member& m) {
        const Record& r = *m.record;
        return std::make_tuple(r.shore, r.emissive, r.castShadows, r.color.r, r.color.g, r.color.b, r.color.a,
                               Vector3::Dot(r.bounds.Center(), view.forward));
    };
    std::sort(members.begin(), members.end(),
              [&](const Member& a, const Member& b) { return order(a) < order(b); });
}

// The index list stays empty here; AppendFaces fills it from triangles. One extra start is added
// at the end, so that part i always runs from partStarts[i] to partStarts[i + 1], the last part
// included.
void StaticBatches::MergeMembers() {
    geometry.vertices.clear();
    geometry.indices.clear();
    worldPositions.clear();
    triangles.clear();
    partStarts.clear();
    for (const Member& m : members) {
        partStarts.push_back(static_cast<std::uint32_t>(triangles.size()));
        AppendPart(*m.renderer->mesh, m.record->model, geometry, worldPositions, triangles);
    }
    partStarts.push_back(static_cast<std::uint32_t>(triangles.size()));
}

// The positions are already in the world, hence the identity matrix. The count comes from how far
// the index list grew, not from the size of the part.
BatchPiece StaticBatches::AppendFaces(size_t member, Vector3 towards) {
    size_t start = geometry.indices.size();
    std::span<const std::uint32_t> part(triangles.data() + partStarts[member],
                                        partStarts[member + 1] - partStarts[member]);
    AppendFacing(worldPositions, part, Matrix4x4::identity(), towards, geometry.indices);
    return {members[member].record->bounds, start, static_cast<int>(geometry.indices.size() - start)};
}

void StaticBatches::MakeDraws(BatchCell& cell) {
    cell.draws.clear();
    // Each pass takes one run of members of the same kind; the first always matches itself, so
    // last moves on and the loop ends.
    for (size_t first = 0, last = 0; first < members.size(); first = last) {
        const Record& kind = *members[first].record;
        BatchDraw draw;
        draw.shore = kind.shore;
        draw.range = {&cell.buffers, geometry.indices.size(), 0, kind.color, kind.emissive, kind.castShadows};
        draw.bounds = kind.bounds;
        for (last = first; last < members.size() && SameKind(*members[last].record, kind); ++last) {
            draw.pieces.push_back(AppendFaces(last, view.cameraFacing));
            draw.bounds = Union(draw.bounds, members[last].record->bounds);
            draw.members.push_back(members[last].renderer);
        }
        draw.range.indexCount = static_cast<int>(geometry.indices.size() - draw.range.firstIndex);
        draw.reachCentre = draw.bounds.Center();
        for (size_t i = first; i < last; ++i) {
            const Bounds& b = members[i].record->bounds;
            // Distance to the member's centre plus half its box's diagonal: a 2 by 2 by 1 box 3
            // units away reaches 3 + 1.5 = 4.5.
            float reach = Vector3::Distance(draw.reachCentre, b.Center()) + b.Size().Magnitude() * 0.5f;
            draw.reachRadius = std::max(draw.reachRadius, reach);
        }
        // A hair wider than the sum, so that rounding never leaves out a lamp a member meets.
        draw.reachRadius = draw.reachRadius * 1.001f + 1e-3f;
        cell.draws.push_back(std::move(draw));
    }
}

// Casters share the draws' vertices but get their own indices, chosen for the shadow direction.
// They go into one range whatever their colour. The bounds start afresh at the first caster, so
// they mean something only while casterPieces is not empty.
void StaticBatches::MakeCasters(BatchCell& cell) {
    cell.casters = {&cell.buffers, geometry.indices.size(), 0, engine::Color::white(), false, true};
    cell.casterPieces.clear();
    for (size_t i = 0; i < members.size(); ++i) {
        const Record& r = *members[i].record;
        if (!r.castShadows || r.emissive || r.bounds.max.y < view.castsFrom) continue;
        cell.casterBounds = cell.casterPieces.empty() ? r.bounds : Union(cell.casterBounds, r.bounds);
        cell.casterPieces.push_back(AppendFaces(i, view.shadowFacing));
    }
    cell.casters.indexCount = static_cast<int>(geometry.indices.size() - cell.casters.firstIndex);
}

bool StaticBatches::InBatch(const engine::MeshRenderer* renderer) const {
    auto found = records.find(renderer);
    return found != records.end() && found->second.batched;
}

// Batched records stay however old they are, since their cell still lists them; TakeApart deals
// with those.
void StaticBatches::Sweep(long long unusedSince) {
    std::erase_if(
        records, [&](const auto& entry) { return !entry.second.batched && entry.second.seen < unusedSince; });
}

int StaticBatches::BatchedCount() const {
    int count = 0;
    for (const auto& cell : cells)
        if (cell->valid) count += static_cast<int>(cell->members.size());
    return count;
}

}  // namespace render::world
