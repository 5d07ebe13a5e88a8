/*
 * Caches rasterised glyphs in one square coverage bitmap, keyed by face, glyph and pixel size. On
 * a miss, Glyph measures the ink, Reserve finds it a place on a shelf, doubling the bitmap if
 * needed, and the face draws straight into the pixels. The changed rectangle and the generation
 * number tell the texture's owner what to upload and when to rebuild. BeginFrame has to run before
 * the frame's first Glyph call, since it may throw away everything handed out so far.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/text/FontFace.h"

namespace bt {

AtlasRect AtlasRect::Union(const AtlasRect& other) const {
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

GlyphAtlas::GlyphAtlas() : pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0) {}

int GlyphAtlas::PixelSize(float pixels) {
    const float rounded = std::round(pixels);
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // to the minimum too.
    if (!(rounded >= static_cast<float>(MinPixelSize))) return MinPixelSize;  // NaN as well
    if (rounded > static_cast<float>(MaxPixelSize)) return MaxPixelSize;
    return static_cast<int>(rounded);
}

void GlyphAtlas::BeginFrame() {
    if (!ranFull) return;
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    shelves.clear();
    nextShelfY = 0;
    glyphs.clear();
    ranFull = false;
    // Old rectangles now point at cleared pixels, so the generation has to move on. The side is
    // kept, so a grown atlas does not shrink.
    ++generation;
    TouchAll();
}

const AtlasGlyph& GlyphAtlas::Glyph(const FontFace& face, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Glyph indices are 16-bit in a font file and pixel sizes fit in 10 bits.
    const std::uint64_t key = std::uint64_t{face.Id()} << 32 |
                              std::uint64_t{static_cast<std::uint32_t>(glyph) & 0xFFFFu} << 10 |
                              static_cast<std::uint64_t>(pixelSize);
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    const float scale = face.ScaleForPixelHeight(static_cast<float>(pixelSize));
    const GlyphBitmapBox box = face.BitmapBox(glyph, scale);
    AtlasGlyph entry;
    entry.left = box.left;
    // The box counts y downward and the entry counts upward, so a box top of -14 becomes 14 pixels
    // above the baseline.
    entry.top = -box.top;
    entry.advance = static_cast<float>(face.Advance(glyph)) * scale;
    if (!box.Empty()) {
        if (Reserve(box.width, box.height, entry.area)) {
            // Worked out only after Reserve, which may have grown the atlas and so changed the
            // side that sets the row length.
            const std::size_t at = static_cast<std::size_t>(entry.area.y) * static_cast<std::size_t>(side) +
                                   static_cast<std::size_t>(entry.area.x);
            face.Rasterize(glyph, scale, box, &pixels[at], side);
            changed = changed.Union(entry.area);
        } else {
            ranFull = true;
        }
    }
    // A glyph that did not fit is cached as well, without area, so it is not tried again before
    // BeginFrame clears the cache; its advance still holds.
    return glyphs.emplace(key, entry).first->second;
}

AtlasRect GlyphAtlas::TakeChanged() {
    return std::exchange(changed, AtlasRect{});
}

std::size_t GlyphAtlas::MemoryBytes() const {
    // A cache node holds its entry and the link to the next; the buckets are pointers.
    constexpr std::size_t kNode = sizeof(void*) + sizeof(std::pair<const std::uint64_t, AtlasGlyph>);
    return pixels.capacity() + glyphs.size() * kNode + glyphs.bucket_count() * sizeof(void*) +
           shelves.capacity() * sizeof(Shelf);
}

bool GlyphAtlas::Reserve(int glyphWidth, int glyphHeight, AtlasRect& out) {
    // Each failed try doubles the side, from 512 to 1024 to 2048, before giving up. The padding is
    // part of the cell but not of the rectangle handed out.
    while (!ReserveOnShelves(glyphWidth + Padding, glyphHeight + Padding, out)) {
        if (side >= MaxSide) return false;
        Grow();
    }
    out.width = glyphWidth;
    out.height = glyphHeight;
    return true;
}

bool GlyphAtlas::ReserveOnShelves(int cellWidth, int cellHeight, AtlasRect& out) {
    Shelf* best = nullptr;
    // Picks the lowest shelf that is tall enough and has width left.
    for (Shelf& shelf : shelves)
        if (shelf.height >= cellHeight && shelf.used + cellWidth <= side &&
            (!best || shelf.height < best->height))
            best = &shelf;
    const bool roomBelow = nextShelfY + cellHeight <= side && cellWidth <= side;
    // A shelf far taller than the glyph would waste the space above it, so a new one opens while there
    // is room for it.
    if (!best || (roomBelow && best->height > 2 * cellHeight)) {
        if (!roomBelow) return false;
        shelves.push_back({nextShelfY, cellHeight, 0});
        nextShelfY += cellHeight;
        best = &shelves.back();
    }
    out = {best->used, best->y, 0, 0};
    best->used += cellWidth;
    return true;
}

void GlyphAtlas::Grow() {
    const int grownSide = std::min(side * 2, MaxSide);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(grownSide) * static_cast<std::size_t>(grownSide),
                                    0);
    // Rows are copied one by one because the row length changes. Each pixel keeps its x and y, so
    // cached rectangles and shelves still fit the larger bitmap.
    for (int row = 0; row < side; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * side, side,
                    grown.begin() + static_cast<std::ptrdiff_t>(row) * grownSide);
    pixels.swap(grown);
    side = grownSide;
    ++generation;
    TouchAll();
}

void GlyphAtlas::TouchAll() {
    changed = {0, 0, side, side};
}

}  // namespace bt
