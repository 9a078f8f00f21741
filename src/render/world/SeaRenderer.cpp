#include "render/world/SeaRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/GL.h"
#include "render/world/CameraMath.h"
#include "render/world/SeaShaders.h"
#include "render/world/ShaderSetup.h"

namespace render::world {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Cells along each side of the water's patch: enough for the slow waves worked out per vertex.
constexpr int kWaterGrid = 32;
// The open sea's noise repeats every this many cells (TILE in the shaders).
constexpr float kNoiseTile = 32;
// The glints' space: its axes on the water (up the screen, to its right), its cell and how far
// its rows sway.
constexpr Vector2 kUpTheScreen{0.7071f, -0.7071f};
constexpr Vector2 kToTheRight{-0.7071f, -0.7071f};
constexpr float kGlintCellWidth = 5, kGlintCellHeight = 13;
constexpr float kGlintSway = 3, kGlintDrift = 0.6f;

// The crests' two sets: the bold one in the open sea's own wave space, the fine one in a
// smaller, shifted copy of it, drifting the other way.
struct CrestSet {
    float scale;
    Vector2 offset;
    float driftPerCycle;
    float strength;
};
constexpr CrestSet kCrestSets[] = {{1.0f, {0, 0}, 1.0f, 0.50f}, {1.9f, {4.1f, 0.5f}, -2.0f, 0.16f}};

// An element buffer with its vertex array: the shaders place each vertex by its id, so no
// vertex data is needed.
void MakeIndexed(const std::vector<std::uint16_t>& indices, unsigned& array, unsigned& buffer) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

std::vector<std::uint16_t> GridIndices(int cells) {
    std::vector<std::uint16_t> indices;
    const int side = cells + 1;
    auto at = [side](int x, int y) { return static_cast<std::uint16_t>(y * side + x); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                           at(i + 1, j + 1), at(i, j + 1)});
    return indices;
}

// Quad q's corners are vertices 4q .. 4q+3: (0,0), (1,0), (0,1), (1,1).
std::vector<std::uint16_t> QuadIndices(int quads) {
    std::vector<std::uint16_t> indices;
    for (int q = 0; q < quads; ++q) {
        auto v = static_cast<std::uint16_t>(4 * q);
        indices.insert(indices.end(),
                       {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 3), v,
                        static_cast<std::uint16_t>(v + 3), static_cast<std::uint16_t>(v + 2)});
    }
    return indices;
}

}  // namespace

CrestRows CrestRowsOnScreen(float scale, Vector2 offset, float aspect, float drift) {
    // The screen spans 9 x aspect by 16 of the open sea's wave space; a level's line lies up to
    // the bend (0.42) and the wobble (0.25) off its row, so a row more on either side.
    constexpr float kStrokeCells = 0.45f;  // the strokes' noise cells per unit along a row
    CrestRows rows;
    rows.firstLevel = static_cast<int>(std::floor(offset.y)) - 1;
    rows.levels = static_cast<int>(std::ceil(16 * scale)) + 3;
    float firstCell = std::floor(offset.x * kStrokeCells + drift);
    rows.firstCell = static_cast<int>(firstCell);
    rows.cells = static_cast<int>(
        std::ceil(offset.x * kStrokeCells + drift + 9 * aspect * scale * kStrokeCells - firstCell));
    rows.cells = std::max(rows.cells, 1);
    return rows;
}

GlintCells GlintCellsOver(const std::array<Vector3, 4>& patch, float time, int maxCells) {
    float upLow = 1e30f, upHigh = -1e30f, acrossLow = 1e30f, acrossHigh = -1e30f;
    for (const Vector3& corner : patch) {
        float up = corner.x * kUpTheScreen.x + corner.z * kUpTheScreen.y;
        float across = corner.x * kToTheRight.x + corner.z * kToTheRight.y;
        upLow = std::min(upLow, up), upHigh = std::max(upHigh, up);
        acrossLow = std::min(acrossLow, across), acrossHigh = std::max(acrossHigh, across);
    }
    // A row of glint space sways by up to kGlintSway and drifts with the clock. A glint shows
    // only within its own cell, so the cells under the patch are all that can show.
    float shift = time * kGlintDrift;
    GlintCells cells;
    cells.x = static_cast<int>(std::floor(upLow / kGlintCellWidth));
    cells.y = static_cast<int>(std::floor((acrossLow + shift - kGlintSway) / kGlintCellHeight));
    int lastX = static_cast<int>(std::floor(upHigh / kGlintCellWidth));
    int lastY = static_cast<int>(std::floor((acrossHigh + shift + kGlintSway) / kGlintCellHeight));
    cells.across = std::clamp(lastX - cells.x + 1, 1, maxCells);
    cells.rows = std::clamp(lastY - cells.y + 1, 1, std::max(1, maxCells / cells.across));
    return cells;
}

SeaRenderer::SeaRenderer(bool frameHasAlpha) : frameHasAlpha(frameHasAlpha) {
    const std::string common = shaders::kSeaCommon, open = shaders::kOpenSea;
    water.shader =
        Shader::Compile("sea", common + shaders::kWaterVertex, common + open + shaders::kWaterFragment);
    Locate(water.shader, {{&water.viewProjection, "uViewProjection"},
                          {&water.corners, "uCorners"},
                          {&water.grid, "uGrid"},
                          {&water.resolution, "uResolution"},
                          {&water.cycle, "uCycle"},
                          {&water.time, "uTime"},
                          {&water.nearColor, "uNearColor"},
                          {&water.farColor, "uFarColor"},
                          {&water.seaColor, "uSeaColor"}});
    const std::string crest = common + shaders::kCrestCommon;
    crests.shader =
        Shader::Compile("sea crests", crest + shaders::kCrestVertex, crest + open + shaders::kCrestFragment);
    Locate(crests.shader, {{&crests.viewProjection, "uViewProjection"},
                           {&crests.screenToWorld, "uScreenToWorld"},
                           {&crests.resolution, "uResolution"},
                           {&crests.cycle, "uCycle"},
                           {&crests.time, "uTime"},
                           {&crests.seaLevel, "uSeaLevel"},
                           {&crests.strips, "uStrips"},
                           {&crests.set, "uSet"},
                           {&crests.drift, "uDrift"},
                           {&crests.strength, "uStrength"},
                           {&crests.nearColor, "uNearColor"},
                           {&crests.farColor, "uFarColor"},
                           {&crests.seaColor, "uSeaColor"}});
    const std::string glint = common + shaders::kGlintCommon;
    glints.shader =
        Shader::Compile("sea glints", glint + shaders::kGlintVertex, glint + open + shaders::kGlintFragment);
    Locate(glints.shader, {{&glints.viewProjection, "uViewProjection"},
                           {&glints.resolution, "uResolution"},
                           {&glints.cycle, "uCycle"},
                           {&glints.time, "uTime"},
                           {&glints.seaLevel, "uSeaLevel"},
                           {&glints.cells, "uCells"},
                           {&glints.nearColor, "uNearColor"},
                           {&glints.farColor, "uFarColor"},
                           {&glints.seaColor, "uSeaColor"},
                           {&glints.glintColor, "uGlintColor"}});
    std::vector<std::uint16_t> grid = GridIndices(kWaterGrid);
    gridIndexCount = static_cast<int>(grid.size());
    MakeIndexed(grid, gridArray, gridIndices);
    MakeIndexed(QuadIndices(kMaxQuads), quadArray, quadIndices);
}

SeaRenderer::~SeaRenderer() {
    glDeleteVertexArrays(1, &gridArray);
    glDeleteBuffers(1, &gridIndices);
    glDeleteVertexArrays(1, &quadArray);
    glDeleteBuffers(1, &quadIndices);
}

bool SeaRenderer::Ready() const {
    return water.shader && crests.shader && glints.shader;
}

void SeaRenderer::Draw(const SeaView& view) {
    if (!Ready()) return;
    std::array<Vector3, 4> patch;
    if (auto onWater = ScreenOnPlane(view.viewProjection, view.seaLevel)) {
        // A little past the screen's edges, so that no pixel at an edge is left out.
        Vector3 middle = ((*onWater)[0] + (*onWater)[1] + (*onWater)[2] + (*onWater)[3]) * 0.25f;
        for (size_t i = 0; i < 4; ++i) patch[i] = middle + ((*onWater)[i] - middle) * 1.02f;
    } else {
        // A view that reaches the horizon: a wide square round the view's centre.
        float extent = 4 * view.reach + 50;
        Vector3 c{view.viewCentre.x, view.seaLevel, view.viewCentre.z};
        patch = {c + Vector3{-extent, 0, -extent}, c + Vector3{extent, 0, -extent},
                 c + Vector3{-extent, 0, extent}, c + Vector3{extent, 0, extent}};
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (frameHasAlpha) {
        DrawLight(view, patch);
        DrawWater(view, patch);
    } else {
        DrawWater(view, patch);
        DrawLight(view, patch);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SeaRenderer::SetOpenSea(int resolution, int nearColor, int farColor, int seaColor,
                             const SeaView& view) const {
    Color deep = view.seaColor;
    glUniform2f(resolution, static_cast<float>(view.width), static_cast<float>(view.height));
    SetVec3(nearColor, Scaled(deep, 0.82f));
    SetVec3(farColor, Mixed(deep, Color(0.42f, 0.80f, 0.95f), 0.25f));
    SetVec3(seaColor, deep);
}

void SeaRenderer::DrawWater(const SeaView& view, const std::array<Vector3, 4>& patch) {
    float corners[12];
    for (size_t i = 0; i < 4; ++i) {
        corners[3 * i] = patch[i].x;
        corners[3 * i + 1] = patch[i].y;
        corners[3 * i + 2] = patch[i].z;
    }
    water.shader->Use();
    glUniformMatrix4fv(water.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3fv(water.corners, 4, corners);
    glUniform1i(water.grid, kWaterGrid);
    glUniform1f(water.cycle, view.cycle);
    glUniform1f(water.time, view.time);
    SetOpenSea(water.resolution, water.nearColor, water.farColor, water.seaColor, view);
    // Over what lies under the water, by how much of the sea shows there; the frame ends opaque.
    if (frameHasAlpha)
        glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ZERO);
    glBindVertexArray(gridArray);
    glDrawElements(GL_TRIANGLES, gridIndexCount, GL_UNSIGNED_SHORT, nullptr);
}

void SeaRenderer::DrawLight(const SeaView& view, const std::array<Vector3, 4>& patch) {
    // Added to the frame, weighted by how much of the sea shows where there is an alpha
    // channel to say so; the alpha is left as it is.
    glBlendFuncSeparate(frameHasAlpha ? GL_ONE_MINUS_DST_ALPHA : GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glBindVertexArray(quadArray);
    for (const CrestSet& set : kCrestSets)
        DrawCrests(view, set.scale, set.offset, set.driftPerCycle * view.cycle, set.strength);
    DrawGlints(view, patch);
}

void SeaRenderer::DrawCrests(const SeaView& view, float scale, Vector2 offset, float drift, float strength) {
    std::optional<engine::Matrix4x4> screenToWorld = Inverse(view.viewProjection);
    if (!screenToWorld) return;
    float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    float driftCells = drift * kNoiseTile;
    CrestRows rows = CrestRowsOnScreen(scale, offset, aspect, driftCells);
    int segments = rows.cells * kCrestSegmentsPerCell;
    // Two parts (one a row) of each level's strip, segment by segment.
    int quads = std::min(rows.levels * segments * 2, kMaxQuads);
    crests.shader->Use();
    glUniformMatrix4fv(crests.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniformMatrix4fv(crests.screenToWorld, 1, GL_FALSE, screenToWorld->m);
    glUniform1f(crests.cycle, view.cycle);
    glUniform1f(crests.time, view.time);
    glUniform1f(crests.seaLevel, view.seaLevel);
    glUniform4i(crests.strips, segments, kCrestSegmentsPerCell, rows.firstLevel, rows.firstCell);
    glUniform3f(crests.set, scale, offset.x, offset.y);
    glUniform1f(crests.drift, driftCells);
    glUniform1f(crests.strength, strength);
    SetOpenSea(crests.resolution, crests.nearColor, crests.farColor, crests.seaColor, view);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
}

void SeaRenderer::DrawGlints(const SeaView& view, const std::array<Vector3, 4>& patch) {
    GlintCells cells = GlintCellsOver(patch, view.time, kMaxGlints);
    Color deep = view.seaColor;
    Color glint = Mixed(Color(deep.r * 1.4f + 0.04f, deep.g * 1.4f + 0.04f, deep.b * 1.4f + 0.04f),
                        Color(0.85f, 0.97f, 1.f), view.daylight);
    glints.shader->Use();
    glUniformMatrix4fv(glints.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform1f(glints.cycle, view.cycle);
    glUniform1f(glints.time, view.time);
    glUniform1f(glints.seaLevel, view.seaLevel);
    glUniform3i(glints.cells, cells.x, cells.y, cells.across);
    SetOpenSea(glints.resolution, glints.nearColor, glints.farColor, glints.seaColor, view);
    SetVec3(glints.glintColor, glint);
    // The first quad's corners, one instance a cell.
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, cells.across * cells.rows);
}

}  // namespace render::world
