#pragma once
// Draws the UI of the world with OpenGL (ES 3 / WebGL 2 subset): canvases in sorting order,
// their objects in hierarchy order, as one vertex buffer drawn in runs, each by the shader
// variant its quads need (world-space canvases depth-tested against the 3D world,
// screen-space canvases on top). Pictures come from an atlas painted for the screen, text from
// a glyph atlas of distance fields that grows as new glyphs (Hangul) appear, rectangles and circles are exact
// shapes in the shader: all of it stays crisp at any window size. Needs a current GL context for its whole
// life.

#include <array>
#include <memory>
#include <optional>

#include "render/Shader.h"
#include "render/ui/GlyphAtlas.h"
#include "render/ui/Icons.h"
#include "render/ui/UiMesh.h"

namespace engine {
class World;
}

namespace render::ui {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Ready() const { return variants[UiVariantOf(UiShade::Shape, false)].shader.has_value(); }

    // viewProjection: the camera's projection * view, column-major (nullptr: world-space
    // canvases are not drawn); cullingMask: the camera's layers, as world canvases obey it.
    // Expects the 3D world's depth buffer to be in place for world-space canvases.
    void Draw(engine::World& world, int width, int height, const float* viewProjection,
              unsigned cullingMask = ~0u);

    // Picture cells are painted at the size the largest pictures show at: this many pixels on
    // the 1080x1920 screen the canvases are laid out for, fewer on a smaller one, never more.
    static constexpr int kPictureSize = 192;
    // The cell size for a screen of that many pixels: kPictureSize scaled as the canvases scale
    // (Canvas::ScaleFor, Expand), rounded up to whole blocks of 16 pixels, at least 32.
    static int PictureSizeFor(int width, int height);

private:
    struct VariantSlot {
        std::optional<Shader> shader;
        bool tried = false;  // a variant that does not build is not tried again each frame
    };

    // Paints the pictures when this screen needs them larger than they are (at the first
    // frame, and when the window grows) and uploads them; the CPU copy is freed.
    void PaintPictures(int width, int height);
    // The atlas and every mipmap level of it, made on the CPU (see HalfSize).
    void UploadPictureLevels();
    void UploadGlyphs();
    void UploadMesh();
    // The variant's shader, built the first time it is asked for; null if it does not build.
    const Shader* Variant(int variant);

    std::array<VariantSlot, kUiVariants> variants;
    GlyphAtlas glyphs;
    IconAtlasImage pictureAtlas;
    UiMesh mesh;
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    unsigned pictureTexture = 0, glyphTexture = 0;
    int glyphTextureHeight = 0;
    int pictureCellSize = 0;  // 0 until the first frame paints them
};

}  // namespace render::ui
