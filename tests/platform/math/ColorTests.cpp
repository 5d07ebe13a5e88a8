/*
 * Checks float colours, their byte form Color32 and their hex text, and the conversions between
 * them. Going to bytes clamps a channel to 0..1 and rounds to the nearest, so the trip from a byte
 * to float and back must lose nothing. Arithmetic, by contrast, leaves channels above 1 as they
 * are.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/math/MathTestSupport.h"

namespace bt {
namespace {

static_assert(Color{1, 0, 0}.a == 1, "a colour given as RGB is opaque");

TEST(ColorTest, ToHexRgbRoundsEachChannelToABytePair) {
    struct Case {
        Color color;
        const char* hex;
    };
    // The text has no alpha, so Clear looks the same as black. In the mixed case 2 clamps to FF,
    // -1 to 00, and 0.5 * 255 = 127.5 rounds up to 128, which is 80.
    const Case cases[] = {
        {Color::Red(), "FF0000"},
        {Color::Green(), "00FF00"},
        {Color::Yellow(), "FFEB04"},
        {Color::Cyan(), "00FFFF"},
        {Color::Magenta(), "FF00FF"},
        {Color::Gray(), "808080"},
        {Color::Clear(), "000000"},
        {{2, -1, 0.5f, 0.2f}, "FF0080"},
        {{10 / 255.0f, 171 / 255.0f, 205 / 255.0f}, "0AABCD"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color.ToHexRGB(), c.hex);
}

TEST(ColorTest, FromHexReadsSixOrEightDigitsWithOrWithoutHash) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"FF0000", Color::Red()},
        {"#00ff00", Color::Green()},
        {"FFEB04", Color::Yellow()},
        {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
        {"aBcDeF00", {171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 0}},
    };
    for (const Case& c : cases) {
        Color out = Color::Black();
        EXPECT_TRUE(Color::FromHex(c.text, out)) << c.text;
        EXPECT_TRUE(Near(out, c.expected, 1e-6f)) << c.text;
    }
}

TEST(ColorTest, FromHexRejectsBadTextAndLeavesTheColourAlone) {
    const char* bad[] = {"",         "#",      "FF00",   "FF00000",  "FF0000000",
                         "##FF0000", "GG0000", "FF 000", "0xFF0000", "FF0000#"};
    for (const char* text : bad) {
        // Starts from a colour that a partly parsed text would disturb.
        Color out = Color::Magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, Color::Magenta()) << '"' << text << '"';
    }
}

TEST(ColorTest, HexRoundTripsEveryByte) {
    for (int v = 0; v < 256; ++v) {
        const Color32 c32{static_cast<std::uint8_t>(v), 0, static_cast<std::uint8_t>(255 - v), 255};
        const Color c = c32.ToColor();
        EXPECT_EQ(c.ToColor32(), c32);
        Color back;
        ASSERT_TRUE(Color::FromHex(c.ToHexRGB(), back));
        // Exact equality works because both sides come from the same bytes, and six digits give
        // back the opaque alpha that c has.
        EXPECT_EQ(back, c);
    }
}

TEST(ColorTest, Color32ConversionClampsAndRoundsToTheNearestByte) {
    EXPECT_EQ((Color{-0.5f, 1.5f, 0.5f, 1}.ToColor32()), (Color32{0, 255, 128, 255}));
    // 0.2 * 255 = 51, 0.999 * 255 = 254.7 rounds to 255, and 0.001 * 255 = 0.26 rounds to 0.
    EXPECT_EQ((Color{0.2f, 0.999f, 0.001f, 0}.ToColor32()), (Color32{51, 255, 0, 0}));
    EXPECT_EQ(Color32{}.ToColor(), Color::Black());
}

TEST(ColorTest, ArithmeticIsPerChannelIncludingAlpha) {
    const Color a{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_TRUE(Near(a * 0.5f, Color{0.1f, 0.2f, 0.3f, 0.4f}, 1e-6f));
    EXPECT_TRUE(Near(2.0f * a, Color{0.4f, 0.8f, 1.2f, 1.6f}, 1e-6f));
    EXPECT_TRUE(Near(a * Color::Yellow(), Color{0.2f, 0.4f * 0.92156863f, 0.6f * 0.015686275f, 0.8f}, 1e-6f));
    EXPECT_TRUE(Near(a + a - a, a, 1e-6f));
    EXPECT_TRUE(Near(Color::Lerp(Color::Black(), Color::Clear(), 0.25f), Color{0, 0, 0, 0.75f}, 1e-6f));
    // A parameter of 3 is clamped to 1, so the result stops at the end colour.
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 3), Color::Blue());
}

}  // namespace
}  // namespace bt
