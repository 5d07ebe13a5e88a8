/*
 * Checks the atlas that rasterises glyphs on demand into one square coverage image: caching by
 * glyph and pixel size, packing with a gap, growth by doubling and a fresh start once it is full.
 * Tests ask for glyphs through LatinGlyph and CjkGlyph, then look at the pixels, the changed
 * rectangle and the generation of the fixture's atlas. TakeChanged resets what it returns, and a
 * full atlas stays full until BeginFrame, so the order of calls matters.
 */
#include "platform/text/GlyphAtlas.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/FontFace.h"
#include "tests/platform/text/SystemFontsTest.h"

namespace {

using bt::AtlasGlyph;
using bt::AtlasRect;
using bt::GlyphAtlas;

class GlyphAtlasTest : public SystemFontsTest {
protected:
    const AtlasGlyph& LatinGlyph(char32_t c, int pixelSize) {
        return atlas.Glyph(Latin(), Latin().GlyphIndex(c), pixelSize);
    }
    const AtlasGlyph& CjkGlyph(char32_t c, int pixelSize) {
        return atlas.Glyph(Cjk(), Cjk().GlyphIndex(c), pixelSize);
    }

    // The pixels of an area, row by row.
    std::vector<std::uint8_t> PixelsOf(const AtlasRect& area) const {
        std::vector<std::uint8_t> copy;
        // Rows follow each other without a gap: in an atlas 1024 wide, x 3 in row 2 is index 2 *
        // 1024 + 3 = 2051. The width is read at the time of the call, so an area can be compared
        // before and after the atlas grows.
        for (int row = area.y; row < area.y + area.height; ++row)
            for (int x = area.x; x < area.x + area.width; ++x)
                copy.push_back(atlas.Pixels()[static_cast<std::size_t>(row) * atlas.Width() + x]);
        return copy;
    }
    bool AllClear() const {
        for (int i = 0; i < atlas.Width() * atlas.Height(); ++i)
            if (atlas.Pixels()[i] != 0) return false;
        return true;
    }
    // Large CJK glyphs, a different one each time, until one does not fit; that one is given.
    char32_t FillToTheLimit() {
        // The glyph is asked for first and RanFull checked after it, so the character returned is
        // the one that was refused. The bound of 200 ends the loop if the atlas never fills, and 0
        // then tells the caller so.
        for (char32_t c = U'一'; c < U'一' + 200; ++c)
            if (CjkGlyph(c, GlyphAtlas::MaxPixelSize); atlas.RanFull()) return c;
        return 0;
    }

    GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, AGlyphIsRasterisedOnceAndCachedBySize) {
    const AtlasGlyph first = LatinGlyph(U'R', 40);
    const AtlasGlyph again = LatinGlyph(U'R', 40);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(first.area, again.area);
    EXPECT_FALSE(first.area.Empty());
    EXPECT_GT(first.advance, 0.0f);
    EXPECT_GT(first.top, 0) << "a capital's ink is above the baseline";

    const AtlasGlyph larger = LatinGlyph(U'R', 80);
    EXPECT_EQ(atlas.GlyphCount(), 2u) << "another pixel size is another glyph";
    EXPECT_GT(larger.area.height, first.area.height);
    // The advance keeps its fraction: 24.3 rounded to 24 and 48.6 rounded to 49 would miss the
    // double by 1.
    EXPECT_NEAR(larger.advance, 2.0f * first.advance, 0.01f);
    CjkGlyph(U'路', 40);
    EXPECT_EQ(atlas.GlyphCount(), 3u);
}

TEST_F(GlyphAtlasTest, AGlyphWithoutInkHasItsAdvanceButNoArea) {
    const AtlasGlyph space = LatinGlyph(U' ', 40);
    EXPECT_TRUE(space.area.Empty());
    EXPECT_GT(space.advance, 0.0f);
    // A glyph without ink still takes a cache entry.
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_TRUE(atlas.TakeChanged().Empty()) << "nothing was drawn";
}

TEST_F(GlyphAtlasTest, RasterisedGlyphsHaveCoverageAndTheChangedRectangleHoldsThem) {
    const AtlasRect a = LatinGlyph(U'A', 40).area;
    const AtlasRect b = CjkGlyph(U'路', 40).area;
    // One call covers both glyphs drawn since the start, and the rectangle is exactly their union,
    // without the padding around them.
    EXPECT_EQ(atlas.TakeChanged(), a.Union(b));
    EXPECT_TRUE(atlas.TakeChanged().Empty()) << "taking resets it";
    int inked = 0;
    for (std::uint8_t coverage : PixelsOf(b)) inked += coverage > 0;
    // A low bar that a blank bitmap cannot pass: an area of 36 by 36 needs more than 1296 / 10 =
    // 129 covered pixels.
    EXPECT_GT(inked, b.width * b.height / 10);
    LatinGlyph(U'A', 40);
    EXPECT_TRUE(atlas.TakeChanged().Empty()) << "a cached glyph draws nothing";
}

TEST_F(GlyphAtlasTest, PackedGlyphsNeverOverlapAndKeepAPixelApart) {
    std::vector<AtlasRect> areas;
    // The sizes go up and down, so small glyphs have to be placed after large ones as well as
    // before. Nine characters at five sizes give 45 areas, and each pair is compared below.
    for (int size : {12, 30, 64, 20, 90})
        for (char32_t c : std::u32string(U"Wgj.|路铺Kx"))
            areas.push_back((c < 0x80 ? LatinGlyph(c, size) : CjkGlyph(c, size)).area);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AtlasRect& a = areas[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= atlas.Width() &&
                    a.y + a.height <= atlas.Height());
        // Only one of the two rectangles is widened, as the gap between neighbours is a single
        // Padding. With a Padding of 1, an area at x 10 and 5 wide becomes 9 to 16, so a neighbour
        // may start at 16 but not at 15.
        const AtlasRect padded{a.x - GlyphAtlas::Padding, a.y - GlyphAtlas::Padding,
                               a.width + 2 * GlyphAtlas::Padding, a.height + 2 * GlyphAtlas::Padding};
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const AtlasRect& b = areas[j];
            const bool apart = b.x >= padded.x + padded.width || b.x + b.width <= padded.x ||
                               b.y >= padded.y + padded.height || b.y + b.height <= padded.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, GrowingDoublesTheSideAndKeepsThePackedPixels) {
    EXPECT_EQ(atlas.Width(), GlyphAtlas::InitialSide);
    const AtlasGlyph first = CjkGlyph(U'路', 200);
    const std::vector<std::uint8_t> before = PixelsOf(first.area);
    const std::uint32_t generation = atlas.Generation();
    // Stops at the first growth, so the checks below see one doubling. If 50 glyphs are not
    // enough, the width check fails.
    for (char32_t c = U'一'; atlas.Width() == GlyphAtlas::InitialSide && c < U'一' + 50; ++c)
        CjkGlyph(c, 200);

    EXPECT_EQ(atlas.Width(), 2 * GlyphAtlas::InitialSide);
    EXPECT_EQ(atlas.Height(), 2 * GlyphAtlas::InitialSide);
    EXPECT_NE(atlas.Generation(), generation) << "the texture is made again at the new size";
    EXPECT_EQ(atlas.TakeChanged(), (AtlasRect{0, 0, atlas.Width(), atlas.Height()}));
    EXPECT_EQ(CjkGlyph(U'路', 200).area, first.area);
    // The first copy was read with the old width, so equal pixels mean that each row was moved to
    // its place in the wider image.
    EXPECT_EQ(PixelsOf(first.area), before);
}

TEST_F(GlyphAtlasTest, AFullAtlasGivesEmptyGlyphsUntilTheNextFrameStartsItAfresh) {
    const char32_t last = FillToTheLimit();
    ASSERT_NE(last, 0u) << "the atlas never ran full";
    EXPECT_EQ(atlas.Width(), GlyphAtlas::MaxSide);
    // Asking again within the same frame must not bring the glyph back, though its advance is
    // still given.
    const AtlasGlyph refused = CjkGlyph(last, GlyphAtlas::MaxPixelSize);
    EXPECT_TRUE(refused.area.Empty()) << "no room for the rest of the frame";
    EXPECT_GT(refused.advance, 0.0f) << "it still takes its place on the line";
    const std::uint32_t generation = atlas.Generation();
    // Empties the changed rectangle, so the full one seen below can only come from the fresh
    // start.
    atlas.TakeChanged();

    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), generation + 1);
    EXPECT_FALSE(atlas.RanFull());
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    // The fresh start empties the atlas but keeps the size it has grown to.
    EXPECT_EQ(atlas.Width(), GlyphAtlas::MaxSide);
    EXPECT_TRUE(AllClear());
    EXPECT_EQ(atlas.TakeChanged(), (AtlasRect{0, 0, atlas.Width(), atlas.Height()}));
    EXPECT_FALSE(CjkGlyph(last, GlyphAtlas::MaxPixelSize).area.Empty());

    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), generation + 1) << "an atlas with room is kept";
    EXPECT_EQ(atlas.GlyphCount(), 1u);
}

struct PixelSizeCase {
    float pixels;
    int size;
};

class GlyphAtlasPixelSizeTest : public ::testing::TestWithParam<PixelSizeCase> {};

TEST_P(GlyphAtlasPixelSizeTest, RoundsAndClampsToWhatTheAtlasTakes) {
    EXPECT_EQ(GlyphAtlas::PixelSize(GetParam().pixels), GetParam().size);
}

// 0.2 would round to 0 and is raised to 1, while 512.4 rounds to 512 and stays. NaN and infinity
// must be dealt with before the conversion to int, which is undefined for them.
INSTANTIATE_TEST_SUITE_P(Sizes, GlyphAtlasPixelSizeTest,
                         ::testing::Values(PixelSizeCase{35.6f, 36}, PixelSizeCase{35.4f, 35},
                                           PixelSizeCase{0.2f, 1}, PixelSizeCase{-8.0f, 1},
                                           PixelSizeCase{std::nanf(""), 1}, PixelSizeCase{512.4f, 512},
                                           PixelSizeCase{1e9f, 512},
                                           PixelSizeCase{std::numeric_limits<float>::infinity(), 512}));

TEST_F(GlyphAtlasTest, SizesOutOfRangeShareTheClampedEntry) {
    // Size 0 shares the entry of size 1, and 100000 that of MaxPixelSize, so four requests leave
    // two glyphs.
    LatinGlyph(U'a', 0);
    LatinGlyph(U'a', 1);
    LatinGlyph(U'a', 100000);
    LatinGlyph(U'a', GlyphAtlas::MaxPixelSize);
    EXPECT_EQ(atlas.GlyphCount(), 2u);
}

TEST_F(GlyphAtlasTest, MemoryCountsThePixelsAndTheCache) {
    const std::size_t empty = atlas.MemoryBytes();
    // One byte a pixel is the least an atlas without glyphs can report.
    EXPECT_GE(empty, static_cast<std::size_t>(GlyphAtlas::InitialSide * GlyphAtlas::InitialSide));
    for (char32_t c = U'a'; c <= U'z'; ++c) LatinGlyph(c, 30);
    EXPECT_GT(atlas.MemoryBytes(), empty);
}

}  // namespace
