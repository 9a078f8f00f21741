/*
 * Turns the UI mesh of a frame into GL draw calls. Draw first makes sure the picture atlas is
 * large enough, because the mesh reads its texture coordinates, then builds the mesh, which can
 * add glyphs to the glyph atlas, and only then uploads glyphs, vertices and indices. The batches
 * are drawn in order, each with a shader variant compiled on first use. The mesh holds references
 * to the glyph atlas and the picture coordinates, so the three share state for the renderer's
 * whole life.
 */
#include "render/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/ui/Canvas.h"
#include "render/GL.h"

namespace render::ui {

namespace {

// Positions arrive in clip space, so nothing is transformed here. Shape, fill and clip are flat:
// the fragment shader gets them from one vertex of each triangle, without interpolation, so the
// corners of a quad must carry equal values. The locations must match the Attribute calls in the
// constructor.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aClip;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vClip = aClip;
    gl_Position = aPosition;
}
)";

// One source, a variant per family of quads (see UiVariantOf): PICTURE (pictures, shade 0,
// and their silhouettes, shade 3), SHAPE (exact rounded rectangles, shade 1), GLYPH (glyph
// distance fields, shade 2); RADIAL adds the radial fill. Output is premultiplied.
constexpr const char* kFragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vClip;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
layout(location = 0) out vec4 fragColor;

const float TAU = 6.28318531;

// Anti-aliased inside of a signed distance, one pixel wide at any scale.
float Coverage(float d) {
    return clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
}

void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#if defined(PICTURE)
    vec4 picture = texture(uPictures, vUv);
    vec4 result = vShape.x > 2.5 ? color * picture.a : picture * color;
#elif defined(SHAPE)
    vec2 halfSize = vShape.yz;
    float radius = vShape.w;
    vec2 q = abs(vLocal * halfSize) - halfSize + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    vec4 result = color * Coverage(d);
#else
    float field = texture(uGlyphs, vUv / vec2(textureSize(uGlyphs, 0))).r;
    float edge = 0.502 - vShape.y;
    float w = max(fwidth(field), 1e-4) * 0.75;
    vec4 result = color * smoothstep(edge - w, edge + w, field);
#endif
#if defined(RADIAL)
    // Radial fill: the part of the turn from the start angle, in the fill's direction.
    float turn = mod((vFill.y - atan(vLocal.y, vLocal.x)) * vFill.z, TAU) / TAU;
    float along = length(fwidth(vLocal)) / (max(length(vLocal), 1e-4) * TAU);
    result *= clamp((vFill.x - turn) / max(along, 1e-5) + 0.5, 0.0, 1.0);
#endif
    fragColor = result;
}
)";

// Indexed by UiFamily, so the order must follow that enum. The fragment source tests for PICTURE
// and SHAPE only; glyphs take its #else branch.
constexpr const char* kFamilyDefines[kUiFamilies] = {"#define PICTURE\n", "#define SHAPE\n",
                                                     "#define GLYPH\n"};
constexpr const char* kFamilyNames[kUiFamilies] = {"ui pictures", "ui shapes", "ui glyphs"};

// Describes one field of UiVertex to the bound vertex array. With a buffer bound to
// GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into that buffer, hence the
// cast.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Members are initialised in declaration order, so glyphs and pictureAtlas must stay declared
// before mesh, which keeps references to both.
UiRenderer::UiRenderer() : glyphs(engine::FontLibrary::Main()), mesh(glyphs, pictureAtlas.uv) {
    // The shapes' variant is built now, so that a GL that cannot build the UI's shader shows
    // at start; the others when a frame first needs them.
    Variant(UiVariantOf(UiShade::Shape, false));
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records the index buffer binding and, through each Attribute call, the
    // vertex buffer, so it has to be bound before them. Draw then needs to bind only the vertex
    // array.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    Attribute(0, 4, GL_FLOAT, false, offsetof(UiVertex, position));
    Attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
    // Normalised: the bytes 0..255 reach the shader as 0..1.
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
    Attribute(3, 2, GL_FLOAT, false, offsetof(UiVertex, local));
    Attribute(4, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
    Attribute(5, 4, GL_FLOAT, false, offsetof(UiVertex, fill));
    Attribute(6, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
    glBindVertexArray(0);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &pictureTexture);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    // This filter reads mipmaps, so the texture is complete only once UploadPictureLevels has
    // filled every level down to 1x1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &glyphTexture);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // The glyph texture has a single level. GL's default minifying filter expects mipmaps and
    // would leave the texture incomplete, so a plain one must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Works in blocks of 16 pixels, 12 of them at full size. A scale of 0.7 gives 8.4 blocks, rounded
// up to 9, so 144 pixels; a scale of 0.1 gives 2 blocks, so 32; a scale of 2 would give 384 and is
// held at 192.
int UiRenderer::PictureSizeFor(int width, int height) {
    constexpr int kBlock = 16;
    float scale = engine::Canvas::ScaleFor({static_cast<float>(width), static_cast<float>(height)},
                                           {1080, 1920}, engine::ScreenMatchMode::Expand, 0);
    // A hair under a whole block is that block: 192 * 720 / 1080 is 128, not 128.00001.
    int blocks = static_cast<int>(std::ceil(scale * kPictureSize / kBlock - 1e-3f));
    return std::clamp(blocks * kBlock, 2 * kBlock, kPictureSize);
}

// On a 720x1280 screen, where the largest pictures show at about 130 pixels, a 192-pixel atlas
// held 7.5 MB with its mipmaps; at 128 pixels it holds 3.3 MB and looks the same.
void UiRenderer::PaintPictures(int width, int height) {
    int cellSize = PictureSizeFor(width, height);
    // The atlas only ever grows: after a window went from 128-pixel cells to 192, shrinking it
    // again keeps the 192-pixel cells and costs no repaint.
    if (cellSize <= pictureCellSize) return;
    pictureCellSize = cellSize;
    // Assigned in place, so the mesh's reference to pictureAtlas.uv stays valid and sees the new
    // coordinates. This must happen before the mesh of the frame is built.
    pictureAtlas = PaintIcons(cellSize);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadPictureLevels();
    // Only the pixels are dropped; the coordinates in uv are still read at every mesh build.
    pictureAtlas.rgba.clear();
    pictureAtlas.rgba.shrink_to_fit();
}

void UiRenderer::UploadPictureLevels() {
    IconAtlasImage level;
    const IconAtlasImage* from = &pictureAtlas;
    for (int index = 0;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, from->width, from->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     from->rgba.data());
        if (from->width == 1 && from->height == 1) break;
        // From the second round on, from points at level itself: the smaller image is made from
        // the old contents and then replaces them.
        level = HalfSize(*from);
        from = &level;
    }
}

// Splits the number the way UiVariantOf composed it: variant 4 is family 4 % 3 = 1, shapes, and
// radial because 4 >= 3. The result points into the variants array, so it stays valid as long as
// the renderer.
const Shader* UiRenderer::Variant(int variant) {
    VariantSlot& slot = variants[static_cast<size_t>(variant)];
    if (slot.tried) return slot.shader ? &*slot.shader : nullptr;
    slot.tried = true;
    int family = variant % kUiFamilies;
    bool radial = variant >= kUiFamilies;
    std::string defines = std::string(kFamilyDefines[family]) + (radial ? "#define RADIAL\n" : "");
    std::string name = std::string(kFamilyNames[family]) + (radial ? " with a radial fill" : "");
    slot.shader = Shader::Compile(name, kVertexSource, kFragmentSource, defines);
    if (!slot.shader) return nullptr;
    // glUniform1i writes to the program in use, so Use comes first. The program keeps these
    // texture units, 0 for pictures and 1 for glyphs, so Draw need not set them again.
    slot.shader->Use();
    glUniform1i(slot.shader->Location("uPictures"), 0);
    glUniform1i(slot.shader->Location("uGlyphs"), 1);
    return &*slot.shader;
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &glyphTexture);
    glDeleteTextures(1, &pictureTexture);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void UiRenderer::UploadGlyphs() {
    if (!glyphs.dirty()) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture cannot be extended in place, so a change of height sends the whole atlas anew. The
    // stored height starts at 0, which makes the first upload take this path too.
    if (glyphs.grewSinceUpload() || glyphTextureHeight != glyphs.height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.width(), glyphs.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     glyphs.pixels().data());
        glyphTextureHeight = glyphs.height();
    } else {
        // Otherwise only the changed rows are sent, the bottom one excluded: a top of 40 and a
        // bottom of 72 send 32 rows, starting 40 * width bytes into the pixels.
        int top = glyphs.dirtyTop(), rows = glyphs.dirtyBottom() - glyphs.dirtyTop();
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, top, glyphs.width(), rows, GL_RED, GL_UNSIGNED_BYTE,
            glyphs.pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(glyphs.width()));
    }
    glyphs.MarkUploaded();
}

// Replaces both buffers' contents. The index buffer binding belongs to the bound vertex array, so
// the caller must bind this renderer's own first.
void UiRenderer::UploadMesh() {
    const auto& vertices = mesh.vertices();
    const auto& indices = mesh.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

void UiRenderer::Draw(engine::World& world, int width, int height, const float* viewProjection,
                      unsigned cullingMask) {
    if (!Ready() || width <= 0 || height <= 0) return;
    PaintPictures(width, height);
    mesh.Build(world, width, height, viewProjection, cullingMask);
    // Newly added glyphs stay marked dirty here and are uploaded in a later frame that has
    // something to draw.
    if (mesh.indices().empty()) return;
    UploadGlyphs();
    glBindVertexArray(vertexArray);
    UploadMesh();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // Unit 0 is made active again because the upload methods bind their textures to whichever unit
    // is active.
    glActiveTexture(GL_TEXTURE0);
    // Without culling a quad shows whichever way its corners wind, as when a world-space canvas is
    // seen from behind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colours are already multiplied by alpha, hence GL_ONE: white at alpha 0.5 adds
    // 0.5 and keeps half of what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are layered by draw order alone; if they wrote depth, one canvas could hide parts of a
    // later one.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    // World-space canvases are depth-tested against the world; the screen's lie on top.
    int inUse = -1;
    for (const UiBatch& batch : mesh.batches()) {
        // No run crosses from world-space to screen-space indices, so its first index decides for
        // all of it.
        bool inWorld = batch.firstIndex < mesh.worldIndexCount();
        inWorld ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        const Shader* shader = Variant(batch.variant);
        // A variant that does not build loses only its own quads; the other runs still draw.
        if (!shader) continue;
        if (batch.variant != inUse) shader->Use(), inUse = batch.variant;
        // GL wants a byte offset: first index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
    glDisable(GL_DEPTH_TEST);
    // Clearing the depth buffer obeys the depth mask, so leaving it off would stop a later clear
    // from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace render::ui
