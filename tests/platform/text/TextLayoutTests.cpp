/*
 * Checks how text becomes lines of glyph quads placed in a box: alignment, wrapping, line height,
 * markup, kerning, pixel scale, missing glyphs and animation. Lay builds the fixture's one layout
 * from its current style, and LaidOutLines, DrawnLetters and QuadOf read that layout. Another Lay
 * replaces the result, so tests copy what they want to compare. Letters are numbered without
 * markup but with newlines and spaces, and y grows upward from the bottom of the box.
 */
#include "platform/text/TextLayout.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/TextLabel.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/text/SystemFontsTest.h"

namespace {

using bt::Rect;
using bt::TextAlignment;
using bt::TextQuad;
using bt::Vector2;
using Lines = std::vector<std::pair<int, int>>;

constexpr float kSize = 40.0f;
const Vector2 kBox{400, 200};

bt::TextStyle Style(TextAlignment alignment = TextAlignment::UpperLeft) {
    bt::TextStyle style;
    style.fontSize = kSize;
    style.alignment = alignment;
    return style;
}

template <class Base>
class LayoutFixture : public WithSystemFonts<Base> {
protected:
    // Returns the fixture's own layout, not a copy, so the reference shows the new text after the
    // next call. The fonts need this-> because they belong to a base class that depends on the
    // template parameter.
    const bt::TextLayout& Lay(std::string_view text, Vector2 box = kBox,
                              const bt::TextAnimationPlayer* animation = nullptr) {
        layout.Build(text, style, box, this->fonts, atlas, animation);
        return layout;
    }
    // The width of a line of the text, without wrapping.
    float Width(std::string_view text) {
        // Measures with a copy of the style and a layout of its own, so the fixture's style and
        // last result stay as they were. The atlas is shared, so measured glyphs are cached in it
        // too.
        bt::TextStyle single = style;
        single.wrap = false;
        bt::TextLayout measure;
        measure.Build(text, single, kBox, this->fonts, atlas);
        return measure.Extent().width;
    }
    Lines LaidOutLines() const {
        Lines lines;
        // Each pair is the first letter of a line and the one past its last. The newline between
        // two lines is in neither, so letters 2 and 3 can be the end of one line and the start of
        // the next.
        for (int k = 0; k < layout.LineCount(); ++k) lines.push_back(layout.LineLetters(k));
        return lines;
    }
    std::vector<int> DrawnLetters() const {
        std::vector<int> drawn;
        for (const TextQuad& quad : layout.Quads()) drawn.push_back(quad.letter);
        return drawn;
    }
    // Looks the quad up by letter and not by position, because letters without ink have no quad
    // and shift the ones after them. The reference points into the layout, so copy the quad before
    // calling Lay again.
    const TextQuad& QuadOf(int letter) const {
        for (const TextQuad& quad : layout.Quads())
            if (quad.letter == letter) return quad;
        ADD_FAILURE() << "no quad for letter " << letter;
        return layout.Quads().front();
    }

    bt::TextStyle style = Style();
    bt::GlyphAtlas atlas;
    bt::TextLayout layout;
};

using TextLayoutTest = LayoutFixture<::testing::Test>;

// Where the block lands: the point of its extent the alignment names sits on the same point of the
// box, also when the block is taller than the box and overflows it.
class TextAlignmentTest : public LayoutFixture<::testing::TestWithParam<std::tuple<TextAlignment, float>>> {};

TEST_P(TextAlignmentTest, TheBlockSitsWhereTheAlignmentSays) {
    const auto [alignment, boxHeight] = GetParam();
    style = Style(alignment);
    const Vector2 box{kBox.x, boxHeight};
    const Rect extent = Lay("Hi\nthere", box).Extent();
    // Relies on the alignments being numbered row by row from UpperLeft as 0. MiddleRight is 5,
    // which gives row 1, column 2 and the anchor (1, 0.5).
    const int row = static_cast<int>(alignment) / 3;
    const int column = static_cast<int>(alignment) % 3;
    const Vector2 anchor{0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
    const Vector2 point = Rect::NormalizedToPoint(extent, anchor);
    EXPECT_NEAR(point.x, box.x * anchor.x, 1.0f);
    EXPECT_NEAR(point.y, box.y * anchor.y, 1.0f);
    EXPECT_NEAR(extent.height, 2 * kSize, 1.0f) << "two lines, and the font has no line gap";
    // Baselines are on whole pixels, so half a pixel either way is no overflow.
    if (boxHeight < extent.height) {
        // In the box 50 high the block of about 80 is 30 too tall. An upper alignment lets all 30
        // out below, a lower one all 30 above, and a middle one 15 on each side.
        EXPECT_EQ(extent.YMax() > box.y + 0.5f, row != 0) << "overflows above unless hung from the top";
        EXPECT_EQ(extent.YMin() < -0.5f, row != 2) << "overflows below unless standing on the bottom";
    }

    // The letters move with the block.
    const TextQuad first = QuadOf(0);
    style = Style(TextAlignment::UpperLeft);
    const Rect upperLeft = Lay("Hi\nthere", box).Extent();
    // The first line is narrower than the second, so centring or right alignment also shifts it
    // inside the block. Only in the left column is its x comparable.
    if (column == 0) {
        EXPECT_FLOAT_EQ(first.rect.x - extent.x, QuadOf(0).rect.x - upperLeft.x);
    }
    EXPECT_FLOAT_EQ(first.rect.y - extent.y, QuadOf(0).rect.y - upperLeft.y);
}

INSTANTIATE_TEST_SUITE_P(
    AlignmentsAndBoxes, TextAlignmentTest,
    ::testing::Combine(::testing::Values(TextAlignment::UpperLeft, TextAlignment::UpperCenter,
                                         TextAlignment::UpperRight, TextAlignment::MiddleLeft,
                                         TextAlignment::MiddleCenter, TextAlignment::MiddleRight,
                                         TextAlignment::LowerLeft, TextAlignment::LowerCenter,
                                         TextAlignment::LowerRight),
                       ::testing::Values(200.0f, 50.0f)),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the box height is told in
        // words.
        return "Alignment" + std::to_string(static_cast<int>(std::get<0>(info.param))) +
               (std::get<1>(info.param) > 100.0f ? "InARoomyBox" : "InAShortBox");
    });

TEST_F(TextLayoutTest, EachLineAlignsByItsOwnWidth) {
    for (TextAlignment alignment :
         {TextAlignment::UpperLeft, TextAlignment::UpperCenter, TextAlignment::UpperRight}) {
        style = Style(alignment);
        Lay("ii\nWWWW");
        // The three upper alignments are numbered 0 to 2, which puts the wanted point at x 0, 200
        // and 400.
        const float wanted = kBox.x * 0.5f * static_cast<float>(static_cast<int>(alignment));
        for (int k = 0; k < 2; ++k) {
            const auto [begin, end] = layout.LineLetters(k);
            // Ink stops a little short of the letter's advance on either side, which is why the
            // check below allows 4 units.
            const float inkLeft = QuadOf(begin).rect.XMin(), inkRight = QuadOf(end - 1).rect.XMax();
            const float point =
                bt::Math::Lerp(inkLeft, inkRight, 0.5f * static_cast<float>(static_cast<int>(alignment)));
            EXPECT_NEAR(point, wanted, 4.0f) << "alignment " << static_cast<int>(alignment) << ", line " << k;
        }
    }
}

// Line breaking: the box is as wide as `fits` (plus a hair), and `text` breaks into the lines given.
struct WrapCase {
    const char* name;
    const char* fits;
    const char* text;
    // Half-open ranges of letters. Spaces at a break stay with the line they end, so {0, 8} is
    // seven letters and the space after them.
    Lines lines;
};

// Where punctuation may not be parted from its neighbour, a letter that would fit moves down with
// it: four characters fit, yet the line ends after three. In the last case size 40 equals the base
// size, so the tag leaves the widths alone.
const WrapCase kWrapCases[] = {
    {"AtTheSpaceBetweenWords", "one two", "one two three", {{0, 8}, {8, 13}}},
    {"SpacesHangPastTheEdge", "one", "one   two", {{0, 6}, {6, 9}}},
    {"AnywhereInCjkText", "路全部", "路全部铺完", {{0, 3}, {3, 5}}},
    {"NotBeforeClosingPunctuation", "路全部铺", "路全部铺。", {{0, 3}, {3, 5}}},
    {"NotAfterOpeningPunctuation", "路全「", "路全「部", {{0, 2}, {2, 4}}},
    {"BeforeCjkAfterLatin", "go", "go路", {{0, 2}, {2, 3}}},
    {"ALongWordBetweenItsLetters", "abcd", "abcdefghij", {{0, 4}, {4, 8}, {8, 10}}},
    {"ALongWordAfterAShortOne", "ab", "ab abcdef", {{0, 3}, {3, 5}, {5, 7}, {7, 9}}},
    {"AtEveryNewline", "abcdefgh", "ab\ncd", {{0, 2}, {3, 5}}},
    {"ANewlineAtTheEndStartsAnEmptyLine", "abcdefgh", "ab\n", {{0, 2}, {3, 3}}},
    {"TwoNewlinesLeaveAnEmptyLine", "abcdefgh", "a\n\nb", {{0, 1}, {2, 2}, {3, 4}}},
    {"ABoxWithoutWidthTakesALetterALine", "", "abc", {{0, 1}, {1, 2}, {2, 3}}},
    {"MarkupIsNoLetter", "ab", "<color=red>ab</color> <size=40>cd</size>", {{0, 3}, {3, 5}}},
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, in place
// of the raw bytes of the struct.
void PrintTo(const WrapCase& wrap, std::ostream* out) {
    *out << wrap.name;
}

class TextWrapTest : public LayoutFixture<::testing::TestWithParam<WrapCase>> {};

TEST_P(TextWrapTest, BreaksLinesWhereAllowed) {
    // The extra half unit keeps rounding from pushing out text that just fits. For an empty string
    // the box is only 0.5 wide, and each line still takes one letter.
    const float width = Width(GetParam().fits) + 0.5f;
    Lay(GetParam().text, {width, kBox.y});
    EXPECT_EQ(LaidOutLines(), GetParam().lines);
    // The width of W is the allowance for a letter that is wider than its box and has a line to
    // itself.
    EXPECT_LE(layout.Extent().width, std::max(width, Width("W")))
        << "no line passes the edge but a lone letter";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, TrailingSpacesDoNotCountInTheWidth) {
    const float twoWords = Width("one two");
    // The first line is letters 0 to 8 with the space at its end, but its width must be that of
    // the seven letters before it.
    Lay("one two three", {twoWords + 0.5f, kBox.y});
    EXPECT_NEAR(layout.Extent().width, twoWords, 1.0f);
}

TEST_F(TextLayoutTest, WithoutWrapOnlyNewlinesBreak) {
    style.wrap = false;
    // A box of 10 is narrower than any of the words, so wrapping would have broken this line.
    // Letter 13 is the newline and belongs to no line.
    Lay("one two three\nfour", {10, kBox.y});
    EXPECT_EQ(LaidOutLines(), (Lines{{0, 13}, {14, 18}}));
    EXPECT_GT(layout.Extent().width, 100.0f) << "the line overflows the box";
}

TEST_F(TextLayoutTest, AnEmptyLineIsAsTallAsALineOfTheBaseSize) {
    Lay("a\nb");
    // The newline is letter 1, so b is letter 2 here and letter 3 in the text with two newlines.
    // The upper line has the larger y, which makes the difference positive.
    const float pitch = QuadOf(0).rect.y - QuadOf(2).rect.y;
    Lay("a\n\nb");
    EXPECT_NEAR(QuadOf(0).rect.y - QuadOf(3).rect.y, 2 * pitch, 1.0f);
}

TEST_F(TextLayoutTest, ALineIsAsTallAsItsBiggestLetter) {
    EXPECT_NEAR(Lay("ab").Extent().height, kSize, 0.01f) << "ascent to descent is the size";
    EXPECT_NEAR(Lay("a<size=80>b</size>").Extent().height, 80.0f, 0.01f);
    // Two lines of 40 make about 80. With one of them at 80 the block is about 120, whichever line
    // it is, so the other line keeps its height.
    const float twoLines = Lay("a\nb").Extent().height;
    EXPECT_NEAR(Lay("a\n<size=80>b</size>").Extent().height - twoLines, 80.0f - kSize, 1.0f);
    EXPECT_NEAR(Lay("<size=80>a</size>\nb").Extent().height - twoLines, 80.0f - kSize, 1.0f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    // The same letter on both lines: its ink sits alike on each baseline, so the difference of the
    // quads is the distance between the baselines.
    Lay("a\na");
    const float pitch = QuadOf(0).rect.y - QuadOf(2).rect.y;
    style.lineSpacing = 1.5f;
    Lay("a\na");
    EXPECT_NEAR(QuadOf(0).rect.y - QuadOf(2).rect.y, 1.5f * pitch, 1.0f);
}

TEST_F(TextLayoutTest, ColourAndSizeMarkupReachTheQuads) {
    style.color = {0.2f, 0.4f, 0.6f, 0.8f};
    Lay("a<color=red>b</color><size=80>a</size> c");
    EXPECT_EQ(DrawnLetters(), (std::vector<int>{0, 1, 2, 4})) << "a space has no quad";
    EXPECT_EQ(QuadOf(0).color, style.color);
    EXPECT_EQ(QuadOf(1).color, bt::Color::Red());
    EXPECT_EQ(QuadOf(2).color, style.color);
    // Letters 0 and 2 are both an a, at 40 and at 80, so the inked box doubles. The 2 units allow
    // for edges that fall on whole pixels.
    EXPECT_NEAR(QuadOf(2).rect.height, 2 * QuadOf(0).rect.height, 2.0f);
    EXPECT_NEAR(QuadOf(2).rect.width, 2 * QuadOf(0).rect.width, 2.0f);
    EXPECT_GT(QuadOf(1).rect.x, QuadOf(0).rect.XMax() - 1) << "letters follow each other";
    EXPECT_GT(QuadOf(2).rect.x, QuadOf(1).rect.XMax() - 1);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtScreenPixels) {
    Lay("Road 路");
    const std::vector<TextQuad> onePixelPerUnit = layout.Quads();
    const std::size_t glyphs = atlas.GlyphCount();
    // Half the size at two pixels a unit is 20 * 2 = 40 pixels again, so the cached glyphs must
    // serve without a new one.
    style.fontSize = kSize / 2;
    style.pixelsPerUnit = 2;
    Lay("Road 路");
    EXPECT_EQ(atlas.GlyphCount(), glyphs) << "the same pixels, so the same glyphs";
    ASSERT_EQ(layout.Quads().size(), onePixelPerUnit.size());
    for (std::size_t i = 0; i < onePixelPerUnit.size(); ++i) {
        const TextQuad& half = layout.Quads()[i];
        EXPECT_EQ(half.atlas, onePixelPerUnit[i].atlas);
        EXPECT_FLOAT_EQ(half.rect.width, onePixelPerUnit[i].rect.width / 2);
        EXPECT_FLOAT_EQ(half.rect.x, onePixelPerUnit[i].rect.x / 2);
        // Only the distance from the box top halves, not y itself. A quad at y 160 is 40 below the
        // top at 200, so it moves to 20 below, which is 180 = 160 / 2 + 100.
        EXPECT_FLOAT_EQ(half.rect.y, onePixelPerUnit[i].rect.y / 2 + kBox.y / 2)
            << "hung from the same box top";
    }
}

TEST_F(TextLayoutTest, KerningPullsPairsOfOneFaceTogether) {
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 1.0f);
    EXPECT_NEAR(Width("A路"), Width("A") + Width("路"), 0.01f) << "nothing kerns across faces";
}

TEST_F(TextLayoutTest, MissingGlyphsAreCountedAndShowTheMissingBox) {
    // CD B8 is the UTF-8 form of U+0378, a code point without a character. The literal is split
    // there because b is a hex digit and would be read into the escape. The carriage return is
    // letter 3 and is not counted as missing.
    Lay("a\xCD\xB8"
        "b\r路");
    EXPECT_EQ(layout.MissingGlyphs(), 1);
    EXPECT_EQ(DrawnLetters(), (std::vector<int>{0, 1, 2, 4})) << "a control character draws nothing";
    EXPECT_EQ(Lay("路全部铺完").MissingGlyphs(), 0);
}

TEST(TextLayoutWithoutFontsTest, DrawsNothingAndCountsEveryLetterMissing) {
    const bt::FontStack none;
    bt::GlyphAtlas atlas;
    bt::TextLayout layout;
    // The text has five characters, but the newline needs no glyph, so four are missing. This test
    // uses no installed font and therefore runs everywhere.
    layout.Build("ab\ncd", Style(), kBox, none, atlas);
    EXPECT_TRUE(layout.Quads().empty());
    EXPECT_EQ(layout.MissingGlyphs(), 4);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
}

// The player finds the label on the same object and writes the text without tags into it. The
// tests then lay out that text and pass the player along for the visibility and offset of each
// letter. Members are initialised in the order they are declared, so the object has to come before
// the two components added to it.
class TextAnimationLayoutTest : public LayoutFixture<TestWorld> {
protected:
    bt::GameObject& object = world.CreateObject("Label");
    bt::TextLabel& label = object.AddComponent<bt::TextLabel>();
    bt::TextAnimationPlayer& player = object.AddComponent<bt::TextAnimationPlayer>();
};

TEST_F(TextAnimationLayoutTest, IncrLettersAppearInTurn) {
    player.ShowText("ab<incr>cd</incr>");
    ASSERT_EQ(label.text, "abcd");
    // At the start only a and b, which are outside the tag, are drawn.
    EXPECT_EQ(Lay(label.text, kBox, &player).Quads().size(), 2u);
    RunFrames(6);  // a tenth of a second, at twelve letters a second
    Lay(label.text, kBox, &player);
    // 0.1 seconds at twelve letters a second is 1.2 letters, so c has appeared and d has not.
    EXPECT_EQ(DrawnLetters(), (std::vector<int>{0, 1, 2}));
    const float cAt = QuadOf(2).rect.x;
    RunFrames(30);
    Lay(label.text, kBox, &player);
    EXPECT_EQ(DrawnLetters(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(QuadOf(2).rect.x, cAt) << "hidden letters keep their place";

    player.ShowText("ab");
    // The player now knows two letters, while the text laid out has four. Letters 2 and 3 lie past
    // its count and must be drawn, not hidden.
    EXPECT_EQ(Lay("abcd", kBox, &player).Quads().size(), 4u) << "letters the animation does not know show";
}

TEST_F(TextAnimationLayoutTest, BounceOffsetsMoveTheLetters) {
    player.ShowText("x<bounce>ab</bounce>");
    RunFrames(7);
    // Laid out without the player, this gives the resting places. It is a copy, so the next Lay
    // does not change it.
    const std::vector<TextQuad> still = Lay(label.text).Quads();
    Lay(label.text, kBox, &player);
    // Both layouts draw the same letters in the same order, so the loop may pair quads by index.
    ASSERT_EQ(layout.Quads().size(), still.size());
    float moved = 0.0f;
    for (std::size_t i = 0; i < still.size(); ++i) {
        const TextQuad& bounced = layout.Quads()[i];
        const Vector2 offset = player.LetterOffset(bounced.letter);
        EXPECT_FLOAT_EQ(bounced.rect.x, still[i].rect.x + offset.x);
        EXPECT_NEAR(bounced.rect.y, still[i].rect.y + offset.y, 1e-4f);
        // Adds up absolute values, so letters moving in opposite directions do not cancel out.
        // Without this sum the test would also pass if no letter moved at all.
        moved += std::abs(offset.y);
    }
    // Letter 0 is the x in front of the tag.
    EXPECT_EQ(player.LetterOffset(0), Vector2::Zero());
    EXPECT_GT(moved, 1.0f);
}

}  // namespace
