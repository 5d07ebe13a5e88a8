/*
 * Writes small generated pictures with bt::WritePng and checks them through two readers. One test
 * decodes the file with stb_image, so a mistake shared by the platform's writer and reader could
 * not hide; another goes back through bt::ReadPng. The failure tests check that a refused write
 * logs one error naming the path, and that refused bytes give a problem text and leave the picture
 * empty. The broken files are built in memory from a bare header, so their sizes and offsets are
 * known to the byte.
 */
#include "platform/render/PngFile.h"

#include <string>

#include "platform/log/Log.h"
#include "tests/fixtures/TestFiles.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

// A small picture whose every pixel differs, with its rows told apart top from bottom.
bt::PixelImage Gradient(int width, int height) {
    // Red steps by 40 per column and green by 60 per row, so up to 7 columns and 5 rows fit in a
    // byte without wrapping. Pixel (4, 2) is {160, 120, 194, 253}; the alpha changes too, so a
    // writer that dropped it would be noticed.
    bt::PixelImage image;
    image.Resize(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            image.At(x, row) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(row * 60),
                                static_cast<std::uint8_t>(200 - x - row),
                                static_cast<std::uint8_t>(255 - row)};
    return image;
}

TEST(PngFileTest, WritesAPngThatReadsBackPixelForPixel) {
    const bt::PixelImage image = Gradient(5, 3);
    const std::string path = FreshTempPath("gradient.png");
    ASSERT_TRUE(bt::WritePng(image, path));
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, which the stride
    // of 4 below relies on. Pixel (4, 2) starts at byte (2 * 5 + 4) * 4 = 56.
    unsigned char* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) {
            const unsigned char* p = read + (row * 5 + x) * 4;
            const bt::Color32 want = image.At(x, row);
            EXPECT_EQ((bt::Color32{p[0], p[1], p[2], p[3]}), want) << "pixel " << x << ", row " << row;
        }
    stbi_image_free(read);
}

TEST(PngFileTest, FailuresAreLoggedWithThePathAndWriteNothing) {
    struct Case {
        const char* what;
        bt::PixelImage image;
        std::string path;
        const char* problem;
    };
    const std::string folder = FreshTempPath("missing-folder");
    const Case cases[] = {
        {"a folder that is not there", Gradient(2, 2), folder + "/shot.png", "cannot be opened"},
        {"an empty image", bt::PixelImage{}, FreshTempPath("empty.png"), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sink for each case, so the count of one error covers this write alone.
        bt::MemoryLogSink log;
        EXPECT_FALSE(bt::WritePng(c.image, c.path));
        ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.path)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
        EXPECT_TRUE(ReadWholeFile(c.path).empty());
    }
}

// A PNG of nothing but its signature and a header declaring the size.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes, at the first of which a plain C
    // string would end. With 8 bytes of size, 5 of format and 4 of checksum the header comes to 33
    // bytes, the offset at which the broken chunk below is reported.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first: 16000 is 0x3E80 and goes out as 00 00 3E 80.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    bytes.append("\x08\x06\0\0\0", 5);  // 8-bit RGBA, no interlace
    bytes.append("\0\0\0\0", 4);         // the checksum, which the reader skips
    return bytes;
}

TEST(PngFileTest, ReadsBackWhatItWroteAndRefusesWhatNobodyCouldDraw) {
    const std::string path = FreshTempPath("round.png");
    ASSERT_TRUE(bt::WritePng(Gradient(4, 2), path));
    bt::PixelImage read;
    std::string problem;
    ASSERT_TRUE(bt::ReadPng(path, read, problem)) << problem;
    EXPECT_EQ(read.Width(), 4);
    EXPECT_EQ(read.At(3, 1), Gradient(4, 2).At(3, 1));

    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {PngHeader(16000, 16000), "a PNG of 16000x16000 pixels, larger than 8192 on a side"},
        {PngHeader(10000, 1), "a PNG of 10000x1 pixels, larger than 8192 on a side"},
        {PngHeader(4, 4), "not a readable PNG"},
        {PngHeader(4, 4) + std::string("\x7f\xff\xff\xf0IDAT", 8),
         "chunk \"IDAT\" at byte 33 declares 2147483632 bytes, past the end of the file"},
        {"GIF89a", "not a readable PNG"},
        {"", "not a readable PNG"},
    };
    // Found by the fuzz target: an empty data chunk made the decoder copy from a null buffer.
    bt::PixelImage fuzzed;
    // Either outcome will do, a picture or the plain refusal; what matters is that the call comes
    // back.
    EXPECT_TRUE(bt::ReadPng(BLACKTOP_SOURCE_DIR "/tests/fuzz/corpus/png/empty-idat.png", fuzzed, problem) ||
                problem.starts_with("not a readable PNG"))
        << problem;

    for (const auto& c : cases) {
        bt::PixelImage image;
        // The string is shared with the reads above, so an old message must not satisfy this case.
        problem.clear();
        EXPECT_FALSE(bt::DecodePng(c.bytes, image, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_TRUE(image.Empty());
    }
}

}  // namespace
