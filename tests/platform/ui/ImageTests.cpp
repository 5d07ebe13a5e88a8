/*
 * Checks how a picture's pixel size is read from SVG text and how an image loads and uses its
 * picture. The size cases call the reader directly on short strings, with no world or files. The
 * image tests go through the current asset database, which the fixture sets for each test and
 * clears afterwards, so the pointer does not outlive the database it owns. A failed load leaves
 * the image without a picture and logs an error, and asking for the native size then changes
 * nothing.
 */
#include "platform/ui/Image.h"

#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectLayout.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using bt::Vector2;

struct SvgCase {
    std::string name;
    std::string svg;
    // When false, `size` is not compared; the reader must instead give a problem text.
    bool readable;
    Vector2 size;
};

// A missing side follows from the viewBox aspect: width 60 with a 120 x 80 box gives 60 * 80 / 120
// = 40. The result must be finite and above zero. 1e39 is already too large for a float, while
// 3e38 fits but overflows once multiplied by the aspect of 100.
const SvgCase kSvgCases[] = {
    {"WidthAndHeight", R"(<svg width="64" height="32" viewBox="0 0 10 10"/>)", true, {64, 32}},
    {"PixelUnits", R"(<svg height='20px' width = '48px'>)", true, {48, 20}},
    {"ViewBoxOnly", R"(<svg viewBox="0,0,120,80"></svg>)", true, {120, 80}},
    {"WidthKeepsTheViewBoxAspect", R"(<svg width="60" viewBox="0 0 120 80">)", true, {60, 40}},
    {"HeightKeepsTheViewBoxAspect", R"(<svg height="40" viewBox="10 10 120 80">)", true, {60, 40}},
    {"PercentagesFallBackToTheViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 25">)", true, {50, 25}},
    {"NamespacedRoot", R"(<svg:svg width="8" height="8"/>)", true, {8, 8}},
    {"OtherAttributesEndingInWidthDoNotCount", R"(<svg stroke-width="3" viewBox="0 0 9 9">)", true, {9, 9}},
    {"AngleBracketInsideAnAttribute", R"(<svg data-x="a>b" width="5" height="6">)", true, {5, 6}},
    {"NoSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg">)", false, {}},
    {"ZeroSize", R"(<svg width="0" height="10">)", false, {}},
    {"InfiniteSize", R"(<svg width="1e39" height="10">)", false, {}},
    {"NaNSize", R"(<svg width="nan" height="nan">)", false, {}},
    {"SizeOverflowingThroughTheViewBox", R"(<svg width="3e38" viewBox="0 0 1 100">)", false, {}},
    {"NotAnSvg", R"(<html width="5" height="5">)", false, {}},
    {"NoElement", "just text", false, {}},
    {"UnclosedTag", R"(<svg width="5" height="5")", false, {}},
};

class SvgSizeTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSizeTest, ReadsThePixelSizeOfTheRootElement) {
    const SvgCase& c = GetParam();
    Vector2 size;
    std::string problem;
    EXPECT_EQ(bt::Picture::ReadSvgSize(c.svg, size, problem), c.readable) << problem;
    if (c.readable) {
        EXPECT_TRUE(ApproxEqual(size, c.size)) << size.x << " x " << size.y;
    } else {
        EXPECT_FALSE(problem.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgSizeTest, ::testing::ValuesIn(kSvgCases),
                         [](const auto& info) { return info.param.name; });

class ImageTest : public TestWorld {
protected:
    void SetUp() override { bt::AssetDatabase::SetCurrent(&assets); }
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    bt::Image& MakeImage(std::string sprite = {}) {
        bt::GameObject& object = world.CreateObject("Icon");
        // Kept inactive while it is put together, so the sprite name and layout are in place when
        // the image first becomes active.
        object.SetActive(false);
        auto& layout = object.AddComponent<bt::RectLayout>();
        // The anchors are apart in x, so the width depends on the parent until SetNativeSize
        // brings them together. Left apart, a sizeDelta of 64 would be added to the parent's
        // width.
        layout.anchorMin = {0, 1};
        layout.anchorMax = {1, 1};
        layout.sizeDelta = {10, 10};
        auto& image = object.AddComponent<bt::Image>();
        image.sprite = std::move(sprite);
        object.SetActive(true);
        return image;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
};

TEST_F(ImageTest, NativeSizeIsThePicturesPixelSizeWithTheAnchorsTogether) {
    bt::Image& image = MakeImage();
    image.SetSprite("ui/Badge");
    ASSERT_NE(image.GetPicture(), nullptr);
    EXPECT_EQ(image.GetPicture()->assetPath, "ui/Badge");

    image.SetNativeSize();

    const auto& layout = *image.GetGameObject().GetComponent<bt::RectLayout>();
    EXPECT_TRUE(ApproxEqual(layout.Size(), {64, 32}));
    EXPECT_EQ(layout.anchorMax, layout.anchorMin);
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(ImageTest, ASpriteFromTheTemplateIsLoadedWhenTheImageIsCreated) {
    bt::Image& image = MakeImage("ui/Badge");
    ASSERT_NE(image.GetPicture(), nullptr);
    EXPECT_TRUE(ApproxEqual(image.GetPicture()->size, {64, 32}));
}

TEST_F(ImageTest, AMissingOrUnreadablePictureIsLoggedAndLeavesNoPicture) {
    for (const char* path : {"ui/Missing", "ui/Broken"}) {
        // Starts each path with an empty log, so the count of one belongs to this path alone.
        log.Clear();
        bt::Image& image = MakeImage();
        image.SetSprite(path);
        EXPECT_EQ(image.GetPicture(), nullptr);
        EXPECT_EQ(log.Count(bt::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path));
        EXPECT_TRUE(log.Contains("Icon")) << "the message names the image's object";

        image.SetNativeSize();
        // With no picture there is no size to take, and the layout keeps the sizeDelta from
        // MakeImage.
        EXPECT_TRUE(ApproxEqual(image.GetGameObject().GetComponent<bt::RectLayout>()->sizeDelta, {10, 10}));
    }
}

// Two separate images ask for the same path. A failure remembered silently would log one error and
// leave the second image unexplained.
TEST_F(ImageTest, ALaterRequestForAFailedPictureIsReportedAgain) {
    MakeImage().SetSprite("ui/Missing");
    MakeImage().SetSprite("ui/Missing");
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 2) << "each user hears why it has no picture";
}

}  // namespace
