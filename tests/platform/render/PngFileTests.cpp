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
        bt::MemoryLogSink log;
        EXPECT_FALSE(bt::WritePng(c.image, c.path));
        ASSERT_EQ(log.Count(bt::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.path)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
        EXPECT_TRUE(ReadWholeFile(c.path).empty());
    }
}

}  // namespace
