#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1000;  // scale for size 1
    int ascent = 0, descent = 0, lineGap = 0;
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        LogError("ui: " + path.string() + " is not a font stb_truetype can read");
        return nullptr;
    }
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

Font::Bitmap Font::RenderSdf(int glyph, float size, int padding, unsigned char onEdge,
                             float distanceScale) const {
    Bitmap out;
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&face->info, face->unitsPerEm * size, glyph, padding, onEdge, distanceScale,
                          &out.width, &out.height, &out.xOffset, &out.yOffset);
    if (!pixels) return {};  // an empty glyph (a space)
    out.pixels.assign(pixels, pixels + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    stbtt_FreeSDF(pixels, nullptr);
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
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

void FontLibrary::SetFontPaths(std::vector<std::filesystem::path> mainCandidates,
                               std::vector<std::filesystem::path> fallbacks) {
    mainPaths = std::move(mainCandidates);
    fallbackPaths = std::move(fallbacks);
    fonts.clear();
    loaded = false;
    ++generationValue;
}

void FontLibrary::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    hasMain = false;
    for (const auto& path : mainPaths)
        if (auto font = Font::Load(path)) {
            fonts.push_back(std::move(font));
            hasMain = true;
            break;
        }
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
    for (size_t i = 0; i < fonts.size(); ++i)
        if (int g = fonts[i]->GlyphIndex(codepoint)) return {static_cast<int>(i), g};
    return {0, 0};
}

float FontLibrary::Advance(GlyphRef glyph, float size) {
    const Font* font = FontAt(glyph.font);
    return font ? font->Advance(glyph.glyph, size) : size * kFixedAdvance;
}

float FontLibrary::Kerning(GlyphRef left, GlyphRef right, float size) {
    if (left.font != right.font) return 0;
    const Font* font = FontAt(left.font);
    return font ? font->Kerning(left.glyph, right.glyph, size) : 0;
}

float FontLibrary::Ascent(float size) {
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
