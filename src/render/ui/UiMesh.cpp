/*
 * Turns the UI of a world into one vertex and index list that can be drawn in order, back to
 * front. Build starts from empty lists, adds the world-space canvases from far to near, notes
 * where they end, then adds the screen overlays. Each canvas passes its graphics to AddGraphic,
 * which drops invisible ones, works out placement and clipping, and hands images and texts to
 * their own methods. These describe every rectangle as a Quad, and Emit alone turns a Quad into
 * vertices, indices and a batch entry. Whatever is emitted later is drawn on top.
 */
#include "render/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace render::ui {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBoldShift = 0.07f;   // a lower edge threshold draws bold glyphs thicker
constexpr float kItalicShear = 0.2f;  // x moved per unit of height above the baseline
constexpr float kOpen = 1e9f;         // no clipping
constexpr std::array<float, 4> kNoClip{-kOpen, -kOpen, kOpen, kOpen};

// Radians counterclockwise from the right, with y up. Any origin that is not right, top or left
// starts at the bottom.
float StartAngle(int origin) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (static_cast<engine::Origin360>(origin)) {
        case engine::Origin360::Right:
            return 0;
        case engine::Origin360::Top:
            return pi / 2;
        case engine::Origin360::Left:
            return pi;
        default:
            return -pi / 2;
    }
}

// Cuts a rectangle by fractions of its sides: 0.75 to 1 across a width of 200 leaves the last 50
// units. It serves positions and texture coordinates alike, which keeps the two in step.
Rect Part(Rect r, float u0, float u1, float v0, float v1) {
    return {r.x + r.width * u0, r.y + r.height * v0, r.width * (u1 - u0), r.height * (v1 - v0)};
}

Rect FitSquare(Rect r) {
    float side = std::min(r.width, r.height);
    return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

// Clamps first, since a colour beyond 1 would wrap around in a byte; 0.5 becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

// Where a graphic's own coordinates land: world (or screen pixels) through its transform,
// then clip space.
struct UiMesh::Space {
    int width = 1, height = 1;
    const float* viewProjection = nullptr;  // world-space canvases only
    Vector3 origin, ex{1, 0, 0}, ey{0, 1, 0};

    // Transforms the origin and the two unit points once, so each corner later costs only two
    // scaled additions. The axes carry the transform's rotation and scale. The size and the matrix
    // come from the base space.
    Space For(const engine::Transform& t) const {
        Space s = *this;
        s.origin = t.TransformPoint({0, 0, 0});
        s.ex = t.TransformPoint({1, 0, 0}) - s.origin;
        s.ey = t.TransformPoint({0, 1, 0}) - s.origin;
        return s;
    }

    // Without a matrix, positions are pixels from the bottom left: x 960 of 1920 lands at 0. With
    // one, it is read by columns, the translation in m[12] to m[14], and w is kept for the
    // perspective divide.
    std::array<float, 4> Clip(Vector2 local) const {
        Vector3 p = origin + ex * local.x + ey * local.y;
        if (!viewProjection)
            return {p.x / static_cast<float>(width) * 2 - 1, p.y / static_cast<float>(height) * 2 - 1, 0, 1};
        const float* m = viewProjection;
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
    }
};

struct UiMesh::Quad {
    Rect local;  // the quad in the graphic's space
    Rect uv;     // at local's bottom-left and (by adding the size) top-right corners
    // The shape coordinates of each vertex are measured against this, not against the quad, so a
    // partly filled bar keeps the geometry of the whole.
    Rect full;   // the graphic's whole rectangle
    Color color;
    // First the UiShade; for Shape then half width, half height and corner radius, for Glyph the
    // shift of the edge threshold.
    std::array<float, 4> shape{};
    // Radial fill: amount, start angle, direction (1 for clockwise, else -1) and 1 when in use.
    // All zero means no radial fill.
    std::array<float, 4> fill{};
    // Left, bottom, right and top limits, in screen pixels.
    std::array<float, 4> clip = kNoClip;
    Vector2 offset;
    // Slants the quad: x moves by shear for each unit above shearBase, and the other way below it.
    float shear = 0, shearBase = 0;
};

void UiMesh::Emit(const Space& space, const Quad& q) {
    // Taken before the four corners are added, so the six indices point at exactly these.
    auto base = static_cast<std::uint32_t>(vertexList.size());
    constexpr float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& c : corners) {
        Vector2 p{q.local.x + q.local.width * c[0], q.local.y + q.local.height * c[1]};
        // Only the position is moved and slanted. Texture and shape coordinates use the unmoved p,
        // so a shadow shows the same picture as its graphic.
        Vector2 placed{p.x + q.offset.x + q.shear * (p.y - q.shearBase), p.y + q.offset.y};
        UiVertex v{};
        auto clip = space.Clip(placed);
        std::copy(clip.begin(), clip.end(), v.position);
        v.uv[0] = q.uv.x + q.uv.width * c[0];
        v.uv[1] = q.uv.y + q.uv.height * c[1];
        v.color[0] = Byte(q.color.r);
        v.color[1] = Byte(q.color.g);
        v.color[2] = Byte(q.color.b);
        v.color[3] = Byte(q.color.a);
        v.local[0] = q.full.width > 0 ? (p.x - q.full.x) / q.full.width * 2 - 1 : 0;
        v.local[1] = q.full.height > 0 ? (p.y - q.full.y) / q.full.height * 2 - 1 : 0;
        std::copy(q.shape.begin(), q.shape.end(), v.shape);
        std::copy(q.fill.begin(), q.fill.end(), v.fill);
        std::copy(q.clip.begin(), q.clip.end(), v.clip);
        vertexList.push_back(v);
    }
    // The mode travels as a float; adding a half guards the cast against a value just below the
    // whole number.
    auto shade = static_cast<UiShade>(static_cast<int>(q.shape[0] + 0.5f));
    // Must come before the indices are appended, because the current size is where this quad's six
    // begin.
    batchList.Add(indexList.size(), 6, UiVariantOf(shade, q.fill[3] > 0.5f));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indexList.push_back(base + i);
}

std::array<float, 4> UiMesh::ClipOf(const engine::UiNodeState& state, const Space& base) const {
    std::array<float, 4> clip = kNoClip;
    if (base.viewProjection) return clip;  // masks clip screen-space canvases only
    for (engine::RectTransform* mask : state.masks) {
        // A mask clips by the upright box around its corners, so a rotated one lets through more
        // than its own area. Several masks intersect: x from 0 to 100 and from 60 to 200 leave 60
        // to 100. Masks that do not overlap give a reversed range, which AddGraphic rejects.
        auto corners = mask->GetWorldCorners();
        float x0 = kOpen, y0 = kOpen, x1 = -kOpen, y1 = -kOpen;
        for (const Vector3& c : corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        clip = {std::max(clip[0], x0), std::max(clip[1], y0), std::min(clip[2], x1), std::min(clip[3], y1)};
    }
    return clip;
}

void UiMesh::Build(engine::World& world, int width, int height, const float* viewProjection,
                   unsigned cullingMask) {
    vertexList.clear();
    indexList.clear();
    batchList.Clear();
    Space screen;
    screen.width = width;
    screen.height = height;
    Space inWorld = screen;
    inWorld.viewProjection = viewProjection;
    const std::vector<engine::Canvas*>& canvases = engine::Canvas::RootCanvases(world);

    std::vector<std::pair<float, engine::Canvas*>> boards;  // depth, canvas
    for (engine::Canvas* c : canvases) {
        if (c->renderMode != engine::RenderMode::WorldSpace || !viewProjection) continue;
        int layer = c->gameObject->layer;
        // The range test comes first because shifting a 32-bit mask by a negative or larger count
        // is undefined.
        if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
        auto clip = inWorld.For(*c->transform()).Clip({0, 0});
        // Depth after the perspective divide, taken at the canvas's own origin, so a tilted board
        // sorts by that one point. A w of zero would divide by zero and counts as depth 0.
        boards.push_back({clip[3] != 0 ? clip[2] / clip[3] : 0, c});
    }
    // Stable, so boards at equal depth keep the order of the canvas list.
    std::stable_sort(boards.begin(), boards.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, c] : boards) AddCanvas(*c, inWorld);
    // Indices below this count belong to world-space canvases, the rest to the overlays, so it has
    // to be read between the two loops.
    worldCount = indexList.size();
    batchList.Break();

    for (engine::Canvas* c : canvases) {
        if (c->renderMode != engine::RenderMode::ScreenSpaceOverlay) continue;
        c->ApplyScreen(width, height);
        AddCanvas(*c, screen);
    }
}

void UiMesh::AddCanvas(engine::Canvas& canvas, const Space& base) {
    // Overlays had their call in Build, with the frame size; world-space canvases get theirs here,
    // without one.
    if (canvas.renderMode == engine::RenderMode::WorldSpace) canvas.ApplyScreen();
    canvas.ForEachGraphic([&](engine::Graphic& graphic, const engine::UiNodeState& state) {
        AddGraphic(graphic, state, base);
    });
}

void UiMesh::AddGraphic(engine::Graphic& graphic, const engine::UiNodeState& state, const Space& base) {
    if (state.alpha <= 0) return;
    engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    Space space = base.For(*rect);
    auto clip = ClipOf(state, base);
    // Nothing can show through an empty clip range. Without masks the limits are a billion each
    // way and pass this test.
    if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
    // The kind test is what makes each cast valid; a graphic of any other kind adds nothing.
    if (graphic.HasKind(engine::kind::Image))
        AddImage(static_cast<engine::Image&>(graphic), state.alpha, space, clip);
    else if (graphic.HasKind(engine::kind::Text))
        AddText(static_cast<engine::Text&>(graphic), state.alpha, space, clip);
}

void UiMesh::AddImage(engine::Image& image, float alpha, const Space& space,
                      const std::array<float, 4>& clip) {
    Color color = image.drawColor();
    color.a *= alpha;
    if (color.a <= 0) return;
    Rect r = image.rectTransform()->rect();
    Quad q;
    q.color = color;
    q.clip = clip;
    const std::string& sprite = image.sprite;
    auto cornerLimit = [&r](float radius) {
        return std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
    };
    auto picture = pictures.find(sprite);
    // The two shape names win even if a picture is registered under one of them. An unknown name
    // also falls back to a shape.
    bool isShape = sprite.empty() || sprite == "Circle" || sprite == "RoundRect" || picture == pictures.end();
    if (!isShape) {
        if (image.preserveAspect) r = FitSquare(r);
        q.shape = {static_cast<float>(UiShade::Picture), 0, 0, 0};
        q.uv = picture->second;
    } else {
        // The insert comes last in the condition, so only unknown names are remembered, and each
        // is logged once rather than every frame.
        if (!sprite.empty() && sprite != "Circle" && sprite != "RoundRect" &&
            unknownReported.insert(sprite).second)
            engine::LogWarning("ui: no picture is called \"" + sprite + "\"; a plain rectangle is drawn");
        // A Circle takes half the shorter side whatever the image's own radius: 100 by 40 gives
        // 20. RoundRect uses the default only when no positive radius is set. The limit keeps
        // opposite corners from overlapping.
        float radius = image.cornerRadius;
        if (sprite == "Circle") radius = std::min(r.width, r.height) / 2;
        if (sprite == "RoundRect" && radius <= 0) radius = kRoundRectRadius;
        q.shape = {static_cast<float>(UiShade::Shape), r.width / 2, r.height / 2, cornerLimit(radius)};
    }
    q.full = q.local = r;
    Rect wholeUv = q.uv;
    if (image.type == engine::ImageType::Filled) {
        float a = image.fillAmount();
        if (a <= 0) return;
        bool fromEnd = image.fillOrigin == 1;
        // An amount of 0.25 covers 0 to 0.25, or 0.75 to 1 when filling from the far end. The
        // texture is cut by the same fractions, so the picture is uncovered rather than squeezed.
        float lo = fromEnd ? 1 - a : 0, hi = fromEnd ? 1 : a;
        switch (image.fillMethod) {
            case engine::FillMethod::Horizontal:
                q.local = Part(r, lo, hi, 0, 1);
                q.uv = Part(wholeUv, lo, hi, 0, 1);
                break;
            case engine::FillMethod::Vertical:
                q.local = Part(r, 0, 1, lo, hi);
                q.uv = Part(wholeUv, 0, 1, lo, hi);
                break;
            case engine::FillMethod::Radial360:
                // A full circle leaves fill at zero and so takes the variant without radial fill.
                // Here fillOrigin names one of four sides, not one of two ends.
                if (a < 1) q.fill = {a, StartAngle(image.fillOrigin), image.fillClockwise ? 1.f : -1.f, 1};
                break;
        }
    }
    // Emitted before the image so that it lies beneath. It copies the finished quad, so it is
    // filled and clipped alike, and its alpha is scaled by the image's to fade with it.
    if (auto* effect = image.GetComponent<engine::Shadow>(); effect && effect->isActiveAndEnabled()) {
        Quad shadow = q;
        shadow.color = effect->effectColor;
        shadow.color.a *= color.a;
        if (q.shape[0] == static_cast<float>(UiShade::Picture))
            shadow.shape[0] = static_cast<float>(UiShade::Silhouette);
        Vector2 d = effect->effectDistance;
        bool outline = effect->isOutline();
        // An outline is four copies, one towards each diagonal; a plain shadow is one. Offsets are
        // in the graphic's own units and so turn and scale with it.
        for (Vector2 offset : outline
                                  ? std::vector<Vector2>{{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}}
                                  : std::vector<Vector2>{d}) {
            shadow.offset = offset;
            Emit(space, shadow);
        }
    }
    Emit(space, q);
}

void UiMesh::AddText(engine::Text& text, float alpha, const Space& space, const std::array<float, 4>& clip) {
    Color base = text.drawColor();
    base.a *= alpha;
    if (base.a <= 0) return;
    const engine::TextLayout& layout = text.Layout();
    Rect full = text.rectTransform()->rect();
    auto glyphQuad = [&](const engine::PlacedGlyph& g, const GlyphAtlas::Entry& e) {
        // Atlas entries are measured at size 48, so text of size 24 halves them. An entry 40 high
        // with yOffset -36 then reaches from 18 above the baseline to 2 below it.
        float k = g.size / GlyphAtlas::kBaseSize;
        float w = static_cast<float>(e.width) * k, h = static_cast<float>(e.height) * k;
        float top = g.position.y - e.yOffset * k;
        Quad q;
        q.local = {g.position.x + e.xOffset * k, top - h, w, h};
        // In atlas pixels, not fractions, so the numbers still hold if a later glyph makes the
        // atlas grow. The height is negative because atlas rows run downwards while the quad runs
        // upwards.
        q.uv = {static_cast<float>(e.x), static_cast<float>(e.y + e.height), static_cast<float>(e.width),
                -static_cast<float>(e.height)};
        q.full = full;
        q.clip = clip;
        q.shape = {static_cast<float>(UiShade::Glyph), g.bold ? kBoldShift : 0, 0, 0};
        q.shear = g.italic ? kItalicShear : 0;
        q.shearBase = g.position.y;
        // A colour tag replaces the text's colour but not its fading: its alpha is multiplied by
        // the text's.
        q.color = g.colorTagged ? Color(g.color.r, g.color.g, g.color.b, g.color.a * base.a) : base;
        return q;
    };
    auto forEachGlyph = [&](auto&& fn) {
        for (const engine::PlacedGlyph& g : layout.glyphs) {
            const GlyphAtlas::Entry& e = glyphs.Get(g.ref);
            // Blanks, and glyphs that found no room in the atlas, have no width and are skipped.
            if (e.width > 0) fn(g, glyphQuad(g, e));
        }
    };
    if (auto* effect = text.GetComponent<engine::Shadow>(); effect && effect->isActiveAndEnabled()) {
        Color effectColor = effect->effectColor;
        effectColor.a *= base.a;
        bool outline = effect->isOutline();
        // All shadows go in before any glyph's face, in a pass of their own; otherwise a letter's
        // shadow would fall on the letter before it.
        forEachGlyph([&](const engine::PlacedGlyph& g, Quad q) {
            q.color = effectColor;
            if (outline) {
                // The glyph's distance field grown by the outline's width.
                float basePixels =
                    std::abs(effect->effectDistance.x) * GlyphAtlas::kBaseSize / std::max(g.size, 1.f);
                // Comes on top of any bold shift. Width 1 at size 24 is 2 base pixels, or about
                // 0.17; the cap is reached near 5.4. Only the x distance counts here.
                q.shape[1] += std::min(0.45f, basePixels * GlyphAtlas::kDistanceScale / 255.f);
            } else {
                q.offset = effect->effectDistance;
            }
            Emit(space, q);
        });
    }
    forEachGlyph([&](const engine::PlacedGlyph&, const Quad& q) { Emit(space, q); });
}

}  // namespace render::ui
