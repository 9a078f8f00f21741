#pragma once
// The UI of a frame as one vertex list: every live root canvas (from the canvases' registry)
// in draw order, each graphic of its kept draw list made into quads the UI shader knows how
// to shade (pictures, exact rounded shapes, glyphs).
// World-space canvases come first (drawn over the 3D world, depth-tested, farthest first),
// then the screen-space ones on top. No GL here.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/Canvas.h"
#include "render/ui/GlyphAtlas.h"

namespace engine {
class Graphic;
class Image;
class Text;
class World;
}  // namespace engine

namespace render::ui {

// How the fragment shader shades a quad.
enum class UiShade { Picture = 0, Shape = 1, Glyph = 2, Silhouette = 3 };

// Which of the UI shader's variants shades a quad: a software rasteriser pays for every branch
// of a shader on every pixel, so pictures, shapes and glyphs each get their own, and the
// radial fill (rare) is a variant of each.
enum class UiFamily { Picture = 0, Shape = 1, Glyph = 2 };
constexpr int kUiFamilies = 3;
constexpr int kUiVariants = 2 * kUiFamilies;

// Silhouettes are drawn with the pictures (the same texture read).
constexpr int UiVariantOf(UiShade shade, bool radialFill) {
    UiFamily family = shade == UiShade::Shape   ? UiFamily::Shape
                      : shade == UiShade::Glyph ? UiFamily::Glyph
                                                : UiFamily::Picture;
    return static_cast<int>(family) + (radialFill ? kUiFamilies : 0);
}

// A run of indices, in draw order, that one variant draws.
struct UiBatch {
    size_t firstIndex = 0;
    size_t indexCount = 0;
    int variant = 0;
};

// The runs of a frame: a quad joins the run before it when it takes the same variant and no
// break (the change from world-space to screen-space canvases) lies between them.
class UiBatches {
public:
    void Clear() { list.clear(), broken = true; }
    void Break() { broken = true; }
    void Add(size_t firstIndex, size_t indexCount, int variant) {
        if (broken || list.empty() || list.back().variant != variant)
            list.push_back({firstIndex, 0, variant});
        list.back().indexCount += indexCount;
        broken = false;
    }
    const std::vector<UiBatch>& runs() const { return list; }

private:
    std::vector<UiBatch> list;
    bool broken = true;
};

struct UiVertex {
    float position[4];  // clip space
    float uv[2];        // picture atlas 0..1, or glyph atlas pixels
    std::uint8_t color[4];
    float local[2];  // -1..1 across the graphic's whole rectangle
    float shape[4];  // shade, then per shade: half width, half height, corner radius | edge shift
    float fill[4];   // radial fill: amount, start angle, direction, on
    float clip[4];   // window pixels kept: x min, y min, x max, y max
};

class UiMesh {
public:
    UiMesh(GlyphAtlas& glyphs, const std::unordered_map<std::string, engine::Rect>& pictures)
        : glyphs(glyphs), pictures(pictures) {}

    // viewProjection (column-major, may be null: no world canvases) places world-space
    // canvases on layers in cullingMask.
    void Build(engine::World& world, int width, int height, const float* viewProjection,
               unsigned cullingMask);

    const std::vector<UiVertex>& vertices() const { return vertexList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    // Indices [0, worldIndexCount) are world-space canvases, the rest screen-space ones.
    size_t worldIndexCount() const { return worldCount; }
    // The indices in runs of one shader variant each; no run holds both world-space and
    // screen-space indices.
    const std::vector<UiBatch>& batches() const { return batchList.runs(); }

    // Corner radius of the "RoundRect" sprite when the image sets none.
    static constexpr float kRoundRectRadius = 24;

private:
    struct Space;
    struct Quad;
    void AddCanvas(engine::Canvas& canvas, const Space& base);
    void AddGraphic(engine::Graphic& graphic, const engine::UiNodeState& state, const Space& base);
    void AddImage(engine::Image& image, float alpha, const Space& space, const std::array<float, 4>& clip);
    void AddText(engine::Text& text, float alpha, const Space& space, const std::array<float, 4>& clip);
    void Emit(const Space& space, const Quad& quad);
    std::array<float, 4> ClipOf(const engine::UiNodeState& state, const Space& base) const;

    GlyphAtlas& glyphs;
    const std::unordered_map<std::string, engine::Rect>& pictures;
    std::unordered_set<std::string> unknownReported;
    std::vector<UiVertex> vertexList;
    std::vector<std::uint32_t> indexList;
    UiBatches batchList;
    size_t worldCount = 0;
};

}  // namespace render::ui
