/*
 * Loads font files through stb_truetype, measures their glyphs and turns them into signed-distance
 * pictures. A Font owns one Face, which keeps the file's bytes for the font's whole life because
 * the stb_truetype info points into them. RenderSdf draws a glyph at double size, runs two
 * distance transforms over it and shrinks the result. FontLibrary fills an ordered list of fonts
 * on the first lookup; a GlyphRef holds an index into that list, so it is good only until
 * SetFontPaths empties it.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

struct Font::Face {
    // A font file is mapped rather than read where the system can: only the pages of the
    // glyphs drawn become resident (a Hangul face is 9 MB, of which a game shows little).
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> data;  // the file read whole where it cannot be mapped
    stbtt_fontinfo info{};
    float unitsPerEm = 1000;  // scale for size 1
    int ascent = 0, descent = 0, lineGap = 0;

    ~Face() {
#if defined(__unix__)
        if (mapped) munmap(mapped, size);
#endif
    }
    bool Map(const std::filesystem::path& path);
    bool Read(const std::filesystem::path& path);
};

bool Font::Face::Map(const std::filesystem::path& path) {
#if defined(__unix__)
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file, like anything that is not a regular file,
    // fails here and Load tries Read.
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    void* view = regular ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                         : MAP_FAILED;
    close(fd);
    if (view == MAP_FAILED) return false;
    mapped = view;
    size = static_cast<size_t>(info.st_size);
    bytes = static_cast<const unsigned char*>(view);
    return true;
#else
    (void)path;
    return false;
#endif
}

bool Font::Face::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Taken after the assignment, which may move the buffer; data must not change from here on.
    bytes = data.data();
    size = data.size();
    return true;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    auto face = std::make_unique<Face>();
    if (!face->Map(path) && !face->Read(path)) return nullptr;
    // An empty file has no header to look at. Index 0 picks the first face of a collection.
    int offset = face->size == 0 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes, offset)) {
        LogError("ui: " + path.string() + " is not a font stb_truetype can read");
        return nullptr;
    }
    // Turns font units into ems: at 1000 units per em it is 0.001, so an advance of 600 units at
    // size 20 gives 12 pixels.
    face->unitsPerEm = stbtt_ScaleForMappingEmToPixels(&face->info, 1.f);
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    std::unique_ptr<Font> font(new Font());
    font->face = std::move(face);
    font->filePath = path;
    return font;
}

Font::~Font() = default;

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
}

bool Font::HasOutline(int glyph) const {
    return !stbtt_IsGlyphEmpty(&face->info, glyph);
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * face->unitsPerEm * size;
}

float Font::Kerning(int left, int right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, left, right)) * face->unitsPerEm * size;
}

float Font::Ascent(float size) const {
    return static_cast<float>(face->ascent) * face->unitsPerEm * size;
}
float Font::Descent(float size) const {
    return static_cast<float>(face->descent) * face->unitsPerEm * size;
}
float Font::LineGap(float size) const {
    return static_cast<float>(face->lineGap) * face->unitsPerEm * size;
}

namespace {

// Finite because meet subtracts two such values, and infinity minus infinity would be NaN.
constexpr float kFar = 1e20f;

// Squared distances (into out, densely) to the nearest zero of f along a line of n values, the
// lower envelope of parabolas (after Felzenszwalb and Huttenlocher).
void DistanceLine(const float* f, int n, int stride, float* out, std::vector<int>& v, std::vector<float>& z) {
    // v[k] is the root of the k-th parabola of the envelope, which is lowest from z[k] to z[k +
    // 1]. v[0] must be 0: resize gives that in an empty vector, and the writes below only touch
    // higher entries.
    v.resize(static_cast<size_t>(n));
    z.resize(static_cast<size_t>(n) + 1);
    auto at = [&](int i) { return f[static_cast<ptrdiff_t>(i) * stride]; };
    // Where the parabolas of q and p cross; q is greater than p, so the divisor is not zero. Zeros
    // at 0 and 4 meet at (16 - 0) / 8 = 2.
    auto meet = [&](int q, int p) {
        return ((at(q) + static_cast<float>(q * q)) - (at(p) + static_cast<float>(p * p))) /
               static_cast<float>(2 * q - 2 * p);
    };
    size_t k = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        // When the new parabola crosses the last one at or before the start of that one's stretch,
        // the last is nowhere lowest and is dropped. The values far, 0, far keep all three and
        // come out as 1, 0, 1.
        float s = meet(q, v[k]);
        while (k > 0 && s <= z[k]) s = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        int p = v[k];
        out[q] = static_cast<float>((q - p) * (q - p)) + at(p);
    }
}

// In place: the squared distance of every pixel to the nearest pixel that was 0.
void DistanceField(std::vector<float>& f, int w, int h) {
    std::vector<float> line(static_cast<size_t>(std::max(w, h)));
    std::vector<int> v;
    std::vector<float> z;
    // Columns first, then rows over their results: squared distances add, so a zero 3 across and 4
    // down gives 16, then 9 + 16 = 25. DistanceLine still reads its input while it writes, hence
    // the separate line.
    for (int x = 0; x < w; ++x) {
        DistanceLine(&f[static_cast<size_t>(x)], h, w, line.data(), v, z);
        for (int y = 0; y < h; ++y) f[static_cast<size_t>(y * w + x)] = line[static_cast<size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        DistanceLine(&f[static_cast<size_t>(y * w)], w, 1, line.data(), v, z);
        std::copy_n(line.begin(), w, f.begin() + y * w);
    }
}

}  // namespace

Font::Bitmap Font::RenderSdf(int glyph, float size, int padding, unsigned char onEdge,
                             float distanceScale) const {
    constexpr int k = 2;  // oversampling of the coverage picture
    float scale = face->unitsPerEm * size * k;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return {};  // an empty glyph (a space)
    int pad = padding * k;
    // Rounded up to a multiple of k so that each output pixel has a full block: a glyph 13 wide
    // with padding 3 needs 13 + 12 = 25, made 26, hence 13 output pixels.
    int w = (x1 - x0 + 2 * pad + k - 1) / k * k, h = (y1 - y0 + 2 * pad + k - 1) / k * k;
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmap(&face->info, coverage.data() + pad * w + pad, x1 - x0, y1 - y0, w, scale, scale,
                          glyph);

    std::vector<float> toInside(coverage.size()), toOutside(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        bool inside = coverage[i] >= 128;
        // Each field is zero at its targets, so toInside stays zero exactly at the inside pixels,
        // which the sign test below relies on.
        toInside[i] = inside ? 0 : kFar;
        toOutside[i] = inside ? kFar : 0;
    }
    DistanceField(toInside, w, h);
    DistanceField(toOutside, w, h);

    Bitmap out;
    out.width = w / k;
    out.height = h / k;
    out.xOffset = static_cast<float>(x0 - pad) / k;
    out.yOffset = static_cast<float>(y0 - pad) / k;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int oy = 0; oy < out.height; ++oy)
        for (int ox = 0; ox < out.width; ++ox) {
            float sum = 0;  // signed distance in oversampled pixels, positive inside
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    size_t i = static_cast<size_t>((oy * k + dy) * w + ox * k + dx);
                    // Distances run between pixel centres, but the outline lies halfway between an
                    // inside pixel and its outside neighbour; the half pixel makes those two 0.5
                    // and -0.5.
                    sum += toInside[i] > 0 ? 0.5f - std::sqrt(toInside[i]) : std::sqrt(toOutside[i]) - 0.5f;
                }
            // Averages the block, then converts to output pixels: 1.5 + 1.5 + 0.5 + 0.5 = 4 gives
            // 1, then 0.5. With onEdge 128 and distanceScale 32 the pixel becomes 144.
            float distance = sum / (k * k) / k;
            float value = static_cast<float>(onEdge) + distance * distanceScale;
            out.pixels[static_cast<size_t>(oy * out.width + ox)] =
                static_cast<unsigned char>(std::clamp(value, 0.f, 255.f) + 0.5f);
        }
    return out;
}

// --- FontLibrary ---------------------------------------------------------------------------

FontLibrary& FontLibrary::Main() {
    static FontLibrary library;
    return library;
}

std::vector<std::filesystem::path> FontLibrary::DefaultMainPaths() {
    return {std::filesystem::path(ISLAND_ASSETS_DIR) / "fonts/main.ttf",
            "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
            "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
}

std::vector<std::filesystem::path> FontLibrary::DefaultFallbackPaths() {
    return {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",  // every Hangul syllable
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

void FontLibrary::SetFontPaths(std::vector<std::filesystem::path> mainCandidates,
                               std::vector<std::filesystem::path> fallbacks) {
    mainPaths = std::move(mainCandidates);
    fallbackPaths = std::move(fallbacks);
    // Pointers from FontAt die here, and old GlyphRefs may name other faces. The new files are
    // read on the next lookup.
    fonts.clear();
    loaded = false;
    ++generationValue;
}

void FontLibrary::EnsureLoaded() {
    if (loaded) return;
    // Set before the attempt, so a machine without fonts searches and logs once, not at every
    // lookup, until SetFontPaths clears it.
    loaded = true;
    hasMain = false;
    for (const auto& path : mainPaths)
        if (auto font = Font::Load(path)) {
            fonts.push_back(std::move(font));
            hasMain = true;
            break;
        }
    // Without a main face the first readable fallback lands at index 0 and supplies the line
    // metrics too.
    for (const auto& path : fallbackPaths)
        if (auto font = Font::Load(path)) fonts.push_back(std::move(font));
    if (fonts.empty()) {
        std::string looked;
        for (const auto* list : {&mainPaths, &fallbackPaths})
            for (const auto& p : *list) looked.append(" ").append(p.string());
        LogError("ui: no font could be read (looked for" + looked +
                 "); text is measured with a fixed advance");
    } else if (!hasMain) {
        LogError("ui: the main font is missing; text uses the fallback " + fonts[0]->path().string());
    }
}

bool FontLibrary::HasFonts() {
    EnsureLoaded();
    return !fonts.empty();
}

const Font* FontLibrary::FontAt(int index) {
    EnsureLoaded();
    return index >= 0 && index < static_cast<int>(fonts.size()) ? fonts[static_cast<size_t>(index)].get()
                                                                : nullptr;
}

FontLibrary::GlyphRef FontLibrary::Find(char32_t codepoint) {
    EnsureLoaded();
    if (fonts.empty()) return {};
    // Spaces have no outline to look for.
    bool blank = codepoint <= U' ' || codepoint == U'\u00A0' ||
                 (codepoint >= U'\u2000' && codepoint <= U'\u200B') || codepoint == U'\u3000';
    // Glyph 0 means the face lacks the character. A character mapped to an empty glyph also moves
    // on to the next face, unless it is a blank.
    for (size_t i = 0; i < fonts.size(); ++i)
        if (int g = fonts[i]->GlyphIndex(codepoint); g && (blank || fonts[i]->HasOutline(g)))
            return {static_cast<int>(i), g};
    return {0, 0};
}

float FontLibrary::Advance(GlyphRef glyph, float size) {
    const Font* font = FontAt(glyph.font);
    return font ? font->Advance(glyph.glyph, size) : size * kFixedAdvance;
}

float FontLibrary::Kerning(GlyphRef left, GlyphRef right, float size) {
    // Glyph numbers mean something only within their own face.
    if (left.font != right.font) return 0;
    const Font* font = FontAt(left.font);
    return font ? font->Kerning(left.glyph, right.glyph, size) : 0;
}

float FontLibrary::Ascent(float size) {
    // Index 0 whatever face draws the glyphs, so fallback characters do not change a line's
    // height. Without fonts, size 20 gives 16.
    const Font* font = FontAt(0);
    return font ? font->Ascent(size) : size * kFixedAscent;
}

float FontLibrary::Descent(float size) {
    const Font* font = FontAt(0);
    return font ? font->Descent(size) : size * kFixedDescent;
}

float FontLibrary::LineGap(float size) {
    const Font* font = FontAt(0);
    return font ? font->LineGap(size) : 0;
}

}  // namespace engine
