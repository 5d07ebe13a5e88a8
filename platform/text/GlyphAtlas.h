#pragma once
// One 8-bit coverage texture holding the glyphs text has asked for, each rasterised the first time it
// is asked for at that face, glyph and whole pixel size. Glyphs are packed in shelves with a pixel
// between neighbours. The atlas starts at InitialSide square and doubles up to MaxSide, keeping what
// it holds; when even that is full, glyphs that do not fit come back without area for the rest of the
// frame, and the next BeginFrame starts the atlas afresh.
//
// A device keeps a texture of it: whenever Generation() changes it makes the texture again at
// Width() x Height() from all of Pixels(); otherwise it uploads the TakeChanged() rectangle. Atlas
// rectangles handed out stay valid until the generation changes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bt {

class FontFace;

// Atlas pixels, rows counted from the top as in Pixels().
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    AtlasRect Union(const AtlasRect& other) const;
    friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct AtlasGlyph {
    AtlasRect area;        // empty for a glyph without ink (a space), or one that did not fit
    int left = 0;          // the ink's left edge, pixels right of the pen
    int top = 0;           // the ink's top edge, pixels above the baseline
    float advance = 0.0f;  // pixels from this pen position to the next
};

class GlyphAtlas {
public:
    static constexpr int InitialSide = 512;
    static constexpr int MaxSide = 2048;
    static constexpr int Padding = 1;
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    GlyphAtlas();

    // The whole pixel size glyphs of that many pixels are rasterised at, clamped to what the atlas takes.
    static int PixelSize(float pixels);

    // Once a frame before text is laid out: starts afresh if the atlas ran full during the last frame.
    void BeginFrame();

    // The glyph at that pixel size (clamped), rasterised the first time it is asked for. The reference
    // holds until the generation changes.
    const AtlasGlyph& Glyph(const FontFace& face, int glyph, int pixelSize);

    int Width() const { return side; }
    int Height() const { return side; }
    const std::uint8_t* Pixels() const { return pixels.data(); }
    std::uint32_t Generation() const { return generation; }
    // The pixels changed since the last call, which it resets.
    AtlasRect TakeChanged();

    std::size_t GlyphCount() const { return glyphs.size(); }
    // Pixels plus the cache and shelves, as near as the containers let us count.
    std::size_t MemoryBytes() const;
    // A glyph did not fit this frame; the next BeginFrame starts afresh.
    bool RanFull() const { return ranFull; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // pixels taken from the left
    };

    // Room for a glyph of that size, growing the atlas while it can; false when it cannot fit.
    bool Reserve(int glyphWidth, int glyphHeight, AtlasRect& out);
    bool ReserveOnShelves(int cellWidth, int cellHeight, AtlasRect& out);
    void Grow();
    void TouchAll();

    int side = InitialSide;
    std::vector<std::uint8_t> pixels;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    AtlasRect changed;
    std::uint32_t generation = 0;
    bool ranFull = false;
};

}  // namespace bt
