/*
 * Checks how a stack of font faces picks the face for a character, and how loading treats files
 * that are absent or broken. The fixture tests look characters up in the shared default stack,
 * with the UI font as face 0 and the CJK fallback as face 1. The loading tests make their own
 * stack or face and read the outcome from a MemoryLogSink declared before the load, so that it
 * catches the errors.
 */
#include "platform/text/FontStack.h"

#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/platform/text/SystemFontsTest.h"

namespace {

// A character in no font of the game: an unassigned code point of the Greek block.
constexpr char32_t kInNoFont = 0x0378;

using FontStackTest = SystemFontsTest;

TEST_F(FontStackTest, LatinComesFromTheUiFontAndCjkFromTheFallback) {
    for (char32_t c : std::u32string(U"Road 12.5K")) {
        const bt::ResolvedGlyph resolved = fonts.Resolve(c);
        EXPECT_EQ(resolved.face, &Latin()) << "U+" << std::hex << static_cast<int>(c);
        EXPECT_FALSE(resolved.missing);
    }
    for (char32_t c : std::u32string(U"路全部铺完")) {
        const bt::ResolvedGlyph resolved = fonts.Resolve(c);
        EXPECT_EQ(resolved.face, &Cjk()) << "U+" << std::hex << static_cast<int>(c);
        EXPECT_FALSE(resolved.missing);
        // Glyph 0 is the missing glyph of a TrueType font, so any other index means that the face
        // really has the character.
        EXPECT_NE(resolved.glyph, 0);
    }
}

TEST_F(FontStackTest, ACharacterNoFaceHasIsTheFirstFacesMissingGlyph) {
    const bt::ResolvedGlyph resolved = fonts.Resolve(kInNoFont);
    EXPECT_TRUE(resolved.missing);
    EXPECT_EQ(resolved.face, &Latin());
    EXPECT_EQ(resolved.glyph, 0);
}

TEST(FontStackEmptyTest, AStackWithoutFacesResolvesToNothing) {
    const bt::FontStack stack;
    const bt::ResolvedGlyph resolved = stack.Resolve(U'a');
    EXPECT_TRUE(resolved.missing);
    EXPECT_EQ(resolved.face, nullptr);
    EXPECT_EQ(stack.Primary(), nullptr);
}

TEST_F(FontStackTest, AFileThatCannotBeLoadedIsLoggedByPathAndLeftOut) {
    bt::MemoryLogSink log;
    const std::string missing = "/no/such/dir/Missing.ttf";
    const bt::FontStack stack = bt::FontStack::FromFiles({missing, bt::FontStack::CjkFallbackPath});
    // The face that loads moves up to index 0, because a refused file leaves no gap. Face(0) below
    // needs this to hold, hence the assert.
    ASSERT_EQ(stack.FaceCount(), 1);
    EXPECT_EQ(stack.Face(0).Path(), bt::FontStack::CjkFallbackPath);
    EXPECT_EQ(stack.Resolve(U'路').face, &stack.Face(0));
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(missing)) << "the message names the file";
}

// Files that are not fonts, or not whole ones, are refused before the rasteriser reads past their end.
struct BrokenFontCase {
    const char* name;
    // A function, not a string, so that the UI font is read when its case runs and not while the
    // table is initialised.
    std::string (*bytes)();
    const char* problem;
};

std::string FirstBytesOfTheUiFont(std::size_t count) {
    return ReadWholeFile(std::string(bt::FontStack::UiFontPath)).substr(0, count);
}

// A TrueType file opens with 12 bytes and then 16 for each table record, so 40 bytes end 12 bytes
// into the second record.
const BrokenFontCase kBrokenFonts[] = {
    {"Empty", [] { return std::string(); }, "too short"},
    {"Text", [] { return std::string("this is not a font, only some words of text"); }, "not a TrueType"},
    {"CutInsideTheTableDirectory", [] { return FirstBytesOfTheUiFont(40); }, "table directory is cut short"},
    {"CutAfterTheTableDirectory", [] { return FirstBytesOfTheUiFont(4096); }, "past the end of the file"},
};

class BrokenFontTest : public WithSystemFonts<::testing::TestWithParam<BrokenFontCase>> {};

TEST_P(BrokenFontTest, IsRefusedWithAnErrorNamingTheFile) {
    const std::string path = FreshTempPath("font.ttf");
    // The stream is a temporary: it closes at the end of this statement, so the bytes are on disk
    // before Load reads them.
    std::ofstream(path, std::ios::binary) << GetParam().bytes();
    bt::MemoryLogSink log;
    EXPECT_EQ(bt::FontFace::Load(path), nullptr);
    ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains(GetParam().problem)) << log.Lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFontTest, ::testing::ValuesIn(kBrokenFonts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontStackTest, FaceMetricsScaleToTheAskedPixelHeight) {
    for (const bt::FontFace* face : {&Latin(), &Cjk()}) {
        const float scale = face->ScaleForPixelHeight(40.0f);
        // Descent is negative, so subtracting it adds the part below the baseline to the height.
        EXPECT_NEAR(static_cast<float>(face->Ascent() - face->Descent()) * scale, 40.0f, 1e-3f)
            << face->Path();
        EXPECT_GT(face->Ascent(), 0);
        EXPECT_LT(face->Descent(), 0);
    }
}

}  // namespace
