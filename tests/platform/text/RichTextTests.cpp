/*
 * Checks the parser that turns marked-up UTF-8 text into one record per visible character, with
 * its code point, colour, size and byte offset. Colour and size tags it accepts are hidden and
 * style the letters after them, while tags it does not accept stay visible as text. The table
 * covers which characters remain, and the tests after it cover styles, offsets and deep nesting.
 */
#include "platform/text/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using bt::Color;

constexpr Color kBase = Color::White();
constexpr float kBaseSize = 30;

// Letters as UTF-32, so the table reads as the text the player sees.
std::u32string Letters(const std::vector<bt::RichLetter>& letters) {
    std::u32string text;
    for (const auto& letter : letters) text.push_back(letter.codePoint);
    return text;
}

struct MarkupCase {
    std::string name;
    std::string text;
    std::u32string letters;
};

// 1e39 is past the largest float, about 3.4e38, so it counts as infinite. In the last case FF is
// never valid UTF-8 and E6 8B is a three-byte character cut short, with one replacement for each
// bad byte. That literal is split after FF because the escape would take the letter a as another
// hex digit.
const MarkupCase kMarkupCases[] = {
    {"PlainText", "road", U"road"},
    {"ColourByName", "a<color=red>b</color>c", U"abc"},
    {"ColourByHexWithQuotes", "<color=\"#00FF00\">g</color>", U"g"},
    {"Size", "<size=20>s</size>", U"s"},
    {"StrayClosingTagIsStillMarkup", "</color>x</size>", U"x"},
    {"UnknownTagIsText", "<b>x</b>", U"<b>x</b>"},
    {"UnknownColourIsText", "<color=nope>x", U"<color=nope>x"},
    {"ShortHexIsText", "<color=#FFF>x", U"<color=#FFF>x"},
    {"SizeThatIsNoNumberIsText", "<size=big>x", U"<size=big>x"},
    {"NegativeSizeIsText", "<size=-2>x", U"<size=-2>x"},
    {"InfiniteSizeIsText", "<size=1e39>x<size=inf>", U"<size=1e39>x<size=inf>"},
    {"NaNSizeIsText", "<size=nan>x", U"<size=nan>x"},
    {"SizePastAnyScreenIsText", "<size=5000>x", U"<size=5000>x"},
    {"ComparisonSignsAreText", "a < b > c", U"a < b > c"},
    {"UnclosedBracketIsText", "<color=red", U"<color=red"},
    {"WideCharacters", "拖动<color=red>移动</color>", U"拖动移动"},
    {"MalformedBytesReadAsReplacement", "\xFF" "a\xE6\x8B", U"\uFFFD" "a\uFFFD\uFFFD"},
};

class RichTextMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkupTest, LettersAreTheCharactersOutsideMarkup) {
    std::vector<bt::RichLetter> letters;
    bt::ParseRichText(GetParam().text, kBase, kBaseSize, letters);
    EXPECT_EQ(Letters(letters), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextMarkupTest, ::testing::ValuesIn(kMarkupCases),
                         [](const auto& info) { return info.param.name; });

TEST(RichTextTest, NestedColoursAndSizesApplyUntilTheirClosingTag) {
    std::vector<bt::RichLetter> letters;
    bt::ParseRichText("a<color=red>b<color=#0000FF80>c</color>d</color><size=20>e<size=10>f</size>g</size>h", kBase,
                      kBaseSize, letters);
    // The loop below indexes two tables of eight entries by letter, so it must not run with more.
    ASSERT_EQ(Letters(letters), U"abcdefgh");
    // The alpha byte 80 is 128 of 255, about 0.5.
    const Color halfBlue{0, 0, 1, 128 / 255.0f};
    // Letter d is red again and g is back at 20: a closing tag returns to the style around it, not
    // to the base.
    const Color colours[] = {kBase, Color::Red(), halfBlue, Color::Red(), kBase, kBase, kBase, kBase};
    const float sizes[] = {30, 30, 30, 30, 20, 10, 20, 30};
    for (size_t i = 0; i < letters.size(); ++i) {
        EXPECT_TRUE(ApproxEqual(letters[i].color, colours[i])) << "letter " << i;
        EXPECT_FLOAT_EQ(letters[i].size, sizes[i]) << "letter " << i;
    }
}

TEST(RichTextTest, LettersKnowWhereTheyStartInTheMarkedUpText) {
    std::vector<bt::RichLetter> letters;
    bt::ParseRichText("拖<size=9>x</size>动", kBase, kBaseSize, letters);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].byteOffset, 0u);
    // The first character takes 3 bytes and the opening tag 8, so x is at 11. One byte for x and 7
    // for the closing tag put the last letter at 19.
    EXPECT_EQ(letters[1].byteOffset, 11u);
    EXPECT_EQ(letters[2].byteOffset, 19u);
}

TEST(RichTextTest, NestingDeeperThanItTracksStillHidesTheTags) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "<color=red>";
    text += "x";
    for (int i = 0; i < 20; ++i) text += "</color>";
    text += "y";
    std::vector<bt::RichLetter> letters;
    bt::ParseRichText(text, kBase, kBaseSize, letters);
    ASSERT_EQ(Letters(letters), U"xy");
    // The tags all name the same red, so x is red whichever level is the deepest one tracked.
    EXPECT_TRUE(ApproxEqual(letters[0].color, Color::Red()));
    EXPECT_TRUE(ApproxEqual(letters[1].color, kBase));
}

}  // namespace
