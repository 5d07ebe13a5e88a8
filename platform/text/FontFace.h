#pragma once
// One font file: its bytes and what the rasteriser reads from them. Metrics are in the file's own font
// units; ScaleForPixelHeight turns them into pixels for letters whose ascent-to-descent height is that
// many pixels. Faces are made by Load and owned by whoever loaded them (usually a FontStack).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace bt {

// A glyph's inked pixels around the pen on the baseline, y growing downward as in bitmaps, so `top`
// is negative for ink above the baseline.
struct GlyphBitmapBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

class FontFace {
public:
    // Gives nullptr, and logs an error naming the file, when it is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path; }
    // Unique for the life of the process, so a cache keyed by it never takes a new face for a freed one.
    std::uint32_t Id() const { return id; }

    // 0 when the font has no glyph for the character (glyph 0 is the font's own missing-glyph box).
    int GlyphIndex(char32_t codePoint) const;
    float ScaleForPixelHeight(float pixels) const;
    int Ascent() const { return ascent; }
    int Descent() const { return descent; }  // negative: below the baseline
    int LineGap() const { return lineGap; }
    int Advance(int glyph) const;
    // Added to the advance between the two glyphs when `right` follows `left`.
    int Kerning(int left, int right) const;

    GlyphBitmapBox BitmapBox(int glyph, float scale) const;
    // Coverage, one byte a pixel, into box.height rows of `stride` bytes starting at `out`.
    void Rasterize(int glyph, float scale, const GlyphBitmapBox& box, std::uint8_t* out, int stride) const;

private:
    FontFace(std::string path, std::vector<unsigned char> bytes);

    std::string path;
    std::vector<unsigned char> bytes;  // the rasteriser reads straight from these
    std::unique_ptr<stbtt_fontinfo> info;
    std::uint32_t id = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

}  // namespace bt
