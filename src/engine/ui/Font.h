#pragma once
// The faces text is measured and drawn with (stb_truetype): a main face for Hangul and Latin
// and fallbacks for the glyphs it lacks. Sizes are pixels per em in canvas units.
//
// The faces are looked up in a small list of paths (overridable) on first use. When none can
// be read, one error is logged and text is measured with a fixed advance, so a machine
// without the fonts still runs (and draws no text).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    // nullptr when the file cannot be read or is no font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int GlyphIndex(char32_t codepoint) const;  // 0 when the face lacks it
    // Some faces map characters they do not draw to empty glyphs (NanumSquareRound does so for
    // the Hangul syllables outside the common 2,350).
    bool HasOutline(int glyph) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineGap(float size) const;

    // A signed-distance picture of a glyph at size: 0..255, onEdge on the outline, rising by
    // distanceScale per pixel inside; padding pixels of margin. Offsets place its top-left
    // corner relative to the pen on the baseline (y down, as bitmaps go). Made from an
    // oversampled coverage picture by a distance transform: far faster than exact distances
    // to the curves, which a Hangul syllable has many of.
    struct Bitmap {
        int width = 0, height = 0;
        float xOffset = 0, yOffset = 0;
        std::vector<unsigned char> pixels;
    };
    Bitmap RenderSdf(int glyph, float size, int padding, unsigned char onEdge, float distanceScale) const;

    const std::filesystem::path& path() const { return filePath; }

private:
    Font() = default;
    struct Face;
    std::unique_ptr<Face> face;
    std::filesystem::path filePath;
};

class FontLibrary {
public:
    // A glyph of one of the faces; font -1 when no face is loaded at all.
    struct GlyphRef {
        int font = -1;
        int glyph = 0;
        bool operator==(const GlyphRef&) const = default;
    };

    static FontLibrary& Main();

    // Candidate files for the main face and for the fallbacks; the first readable main file
    // is used, and every readable fallback file. Reloads at once.
    void SetFontPaths(std::vector<std::filesystem::path> mainCandidates,
                      std::vector<std::filesystem::path> fallbacks);
    static std::vector<std::filesystem::path> DefaultMainPaths();
    static std::vector<std::filesystem::path> DefaultFallbackPaths();

    // The first face (the main one, then the fallbacks in order) that draws the character;
    // the main face's missing-glyph box when none does.
    GlyphRef Find(char32_t codepoint);
    float Advance(GlyphRef glyph, float size);
    float Kerning(GlyphRef left, GlyphRef right, float size);
    // Line metrics of the main face (fixed ratios without one).
    float Ascent(float size);
    float Descent(float size);
    float LineGap(float size);

    const Font* FontAt(int index);
    bool HasFonts();
    // Changes whenever the faces are reloaded: caches of measured text compare it.
    unsigned generation() const { return generationValue; }

    // Proportions of the fixed measure used without fonts.
    static constexpr float kFixedAdvance = 0.5f, kFixedAscent = 0.8f, kFixedDescent = -0.2f;

private:
    void EnsureLoaded();

    std::vector<std::filesystem::path> mainPaths = DefaultMainPaths();
    std::vector<std::filesystem::path> fallbackPaths = DefaultFallbackPaths();
    std::vector<std::unique_ptr<Font>> fonts;  // [0] the main face when loaded
    bool loaded = false;
    bool hasMain = false;
    unsigned generationValue = 1;
};

}  // namespace engine
