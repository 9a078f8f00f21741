#pragma once
// Draws the sea once a frame, after the opaque world, over every pixel where no opaque
// surface stands above the water (see SeaShaders.h): first the light the water adds (the
// crests as strips along their rows, the glints as small quads where they flash), then the
// water itself, which lies over what is under it by the alpha the meshes left.
//
// With an alpha channel the frame holds, before the sea, what lies under the water already
// weighted by how much of it shows (premultiplied; 0 where the sea is open), and the water
// adds itself by one minus that alpha; the frame ends opaque. Without one the water covers
// the shallows and the light is added over it.
//
// Needs a current GL context (3.3 core or ES 3.0) for its whole life.

#include <array>
#include <optional>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "render/Shader.h"

namespace render::world {

struct SeaView {
    engine::Matrix4x4 viewProjection;
    int width = 1, height = 1;  // the drawable, in pixels
    float seaLevel = 0;
    float time = 0;   // the surface's clock, within its cycle
    float cycle = 0;  // 0..1 over the open sea's wave cycle
    engine::Color seaColor;
    float daylight = 0;          // 0..1: glints are white by day, a lighter blue by night
    engine::Vector3 viewCentre;  // where the middle of the screen meets the water
    float reach = 1;             // half the view's larger side, in world units
};

// The stretch of the crests' rows the screen shows, in one set's wave space: the first level
// and how many, the first cell of the strokes' noise along a row and how many.
struct CrestRows {
    int firstLevel = 0, levels = 0;
    int firstCell = 0, cells = 0;
};
// scale and offset: the set's wave space against the open sea's (which spans 9 by 16 across
// a screen height); aspect: the screen's width over its height; drift: how far the strokes
// have drifted along the rows, in noise cells.
CrestRows CrestRowsOnScreen(float scale, engine::Vector2 offset, float aspect, float drift);

// The glints' cells that can show on the water's patch (its four corners): the first cell
// and the cells along each side, no more than maxCells in all.
struct GlintCells {
    int x = 0, y = 0, across = 0, rows = 0;
};
GlintCells GlintCellsOver(const std::array<engine::Vector3, 4>& patch, float time, int maxCells);

class SeaRenderer {
public:
    explicit SeaRenderer(bool frameHasAlpha);
    ~SeaRenderer();
    SeaRenderer(const SeaRenderer&) = delete;
    SeaRenderer& operator=(const SeaRenderer&) = delete;

    bool Ready() const;
    void Draw(const SeaView& view);

    // Segments a crest strip is cut into in each cell of the strokes' noise: short enough
    // that the strip's straight edges keep to the lines' curves.
    static constexpr int kCrestSegmentsPerCell = 4;
    static constexpr int kMaxQuads = 8192;
    static constexpr int kMaxGlints = 4096;

private:
    void DrawWater(const SeaView& view, const std::array<engine::Vector3, 4>& patch);
    void DrawLight(const SeaView& view, const std::array<engine::Vector3, 4>& patch);
    void DrawCrests(const SeaView& view, float scale, engine::Vector2 offset, float drift, float strength);
    void DrawGlints(const SeaView& view, const std::array<engine::Vector3, 4>& patch);
    void SetOpenSea(int resolution, int nearColor, int farColor, int seaColor, const SeaView& view) const;

    struct Water {
        std::optional<Shader> shader;
        int viewProjection, corners, grid, resolution, cycle, time, nearColor, farColor, seaColor;
    } water;
    struct Crests {
        std::optional<Shader> shader;
        int viewProjection, screenToWorld, resolution, cycle, time, seaLevel, strips, set, drift, strength,
            nearColor, farColor, seaColor;
    } crests;
    struct Glints {
        std::optional<Shader> shader;
        int viewProjection, resolution, cycle, time, seaLevel, cells, nearColor, farColor, seaColor,
            glintColor;
    } glints;
    bool frameHasAlpha;
    unsigned gridArray = 0, gridIndices = 0;
    int gridIndexCount = 0;
    unsigned quadArray = 0, quadIndices = 0;
};

}  // namespace render::world
