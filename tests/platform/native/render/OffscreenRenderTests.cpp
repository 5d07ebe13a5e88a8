// Real frames on the offscreen GL device, read back as pixels. Skipped where no EGL display can be
// made; CI installs Mesa's software renderer, so they run there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "framework/Extend.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/geometry/Primitive.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Picture.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/platform/native/render/PixelChecks.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using bt::Color32;
using bt::Vector3;

// Shares of red, green and blue in a colour: what lighting leaves alone.
struct Chroma {
    // The three shares add up to 1, so (200, 100, 100) and (100, 50, 50) both give 0.5, 0.25,
    // 0.25.
    float r, g, b;
};

// The colour must not be black: a sum of zero gives shares that are not numbers, and a "less than"
// check on their distance then fails.
Chroma ChromaOf(float r, float g, float b) {
    const float sum = r + g + b;
    return {r / sum, g / sum, b / sum};
}
// Channels here run to 255 and in the overload below to 1, but dividing by the sum removes the
// scale. (224, 60, 49) and (0.878, 0.235, 0.192) both come to about 0.67, 0.18, 0.15, so a pixel
// can be compared directly with a material's colour.
Chroma ChromaOf(Color32 c) {
    return ChromaOf(c.r, c.g, c.b);
}
Chroma ChromaOf(const bt::Color& c) {
    return ChromaOf(c.r, c.g, c.b);
}
// Runs from 0 for the same hue to 2 for, say, pure red against pure blue. The tests accept less
// than 0.08 as the same colour.
float Distance(Chroma a, Chroma b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
// Weights of 3, 6 and 1 out of 10 keep the result between 0 and 255: white gives 255, pure green
// 153. Alpha plays no part.
int Luma(Color32 c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
using render_tests::Near;
using render_tests::Text;

// Loads the "Yard" scene for each test, on a 240 x 320 screen. Tests find its objects by name,
// change them, draw with Frame() and look up world points with PixelAt, so names and positions in
// that scene are part of what the tests rely on.
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!device) GTEST_SKIP() << "no offscreen renderer here: " << deviceError;
        RegisterPlatformTypes();
        bt::AssetDatabase::SetCurrent(&assets);
        world.GetScreen().SetSize(240, 320);
        render = world.GetSystem<bt::RenderSystem>();
        // Needs the types registered and the database made current above. A failed ASSERT in SetUp
        // keeps the test body from running, so no test works on a scene that is absent or loaded
        // with errors.
        ASSERT_TRUE(assets.LoadScene("Yard"));
        ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    }

    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    // Draws one frame and reads it back.
    const bt::PixelImage& Frame() {
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(device->ReadPixels(image));
        return image;
    }
    // The pixel where the main camera shows a world point, in the last frame.
    Color32 PixelAt(Vector3 point) const {
        // Projects with the camera as it is now but reads the picture of the last Frame(), so the
        // camera must not move in between. It also needs a main camera to exist.
        const Vector3 screen = bt::Camera::Main()->WorldToScreenPoint(point);
        return image.AtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // The object must be in the world: the result is dereferenced without a check.
    bt::GameObject& Find(const char* name) const { return *world.Find(name); }
    // The tests pass an alpha below 1 to get a see-through cube. `size` scales all three axes
    // alike around `position`.
    bt::Primitive& AddCube(const char* name, Vector3 position, bt::Color color, float size = 1.0f) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(Vector3::One() * size);
        auto& cube = object.AddComponent<bt::Primitive>();
        cube.color = color;
        return cube;
    }
    bt::Color32 Sky() const { return render->Look().sky.ToColor32(); }

    // Declared first: the world must not outlive the device it draws with.
    std::string deviceError;
    // deviceError is declared above because this initialiser passes it in to be filled with the
    // reason for a failure.
    std::unique_ptr<bt::IRenderDevice> device = bt::OpenOffscreenRenderDevice(deviceError);
    bt::MemoryLogSink log;
    bt::World world;
    bt::Engine engine{world, device.get()};
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/render", BLACKTOP_FIXTURE_PICTURES_DIR "/render"};
    bt::RenderSystem* render = nullptr;
    bt::PixelImage image;
};

TEST_F(OffscreenRenderTest, TheFrameShowsSkyAboveAndLitGroundBelow) {
    const bt::PixelImage& frame = Frame();
    ASSERT_EQ(frame.Width(), 240);
    ASSERT_EQ(frame.Height(), 320);
    // At() counts rows from the top, so row 0 is the upper edge, unlike the screen points in
    // PixelAt, whose y grows upward.
    const Color32 top = frame.At(120, 0);
    EXPECT_LE(std::abs(top.r - Sky().r) + std::abs(top.g - Sky().g) + std::abs(top.b - Sky().b), 3)
        << Text(top);
    const Color32 ground = PixelAt({0, 0, 8});
    EXPECT_GT(ground.g, ground.r + 30) << "green ground: " << Text(ground);
    EXPECT_GT(ground.g, ground.b + 30) << "green ground: " << Text(ground);
    // Every fourth pixel each way gives 60 x 80 = 4800 samples. A frame that is blank or unlit
    // would yield only a few distinct colours.
    std::set<std::tuple<int, int, int>> colours;
    for (int row = 0; row < frame.Height(); row += 4)
        for (int x = 0; x < frame.Width(); x += 4)
            colours.insert({frame.At(x, row).r, frame.At(x, row).g, frame.At(x, row).b});
    EXPECT_GT(colours.size(), 8u) << "sky, ground, road and lit faces";
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 0);
}

TEST_F(OffscreenRenderTest, EachSolidShowsItsColourWhereTheCameraProjectsIt) {
    Frame();
    for (const char* name : {"Red", "Blue", "Yellow"}) {
        SCOPED_TRACE(name);
        const bt::GameObject& solid = Find(name);
        // Projects the centre of the solid; the pixel there shows whichever of its faces is turned
        // to the camera.
        const Color32 seen = PixelAt(solid.GetTransform().Position());
        const bt::Color albedo = solid.GetComponent<bt::Primitive>()->color;
        // Compares hue only, since light changes the brightness. The two Luma checks below bound
        // that separately.
        EXPECT_LT(Distance(ChromaOf(seen), ChromaOf(albedo)), 0.08f)
            << Text(seen) << " for " << albedo.ToHexRGB();
        // Lit, neither black nor washed out.
        EXPECT_GT(Luma(seen), Luma(albedo.ToColor32()) * 6 / 10) << Text(seen);
        // An albedo with a luma of 100 must be seen between 60 and 124. The extra 4 gives dark
        // colours some room, where a fifth more would be only a step or two.
        EXPECT_LT(Luma(seen), Luma(albedo.ToColor32()) * 12 / 10 + 4) << Text(seen);
    }
}

TEST_F(OffscreenRenderTest, PaintingCellsTurnsThemToAsphaltAndLeavesTheRestSand) {
    auto& surface = *Find("Asphalt").GetComponent<bt::PaintSurface>();
    // The points lie much farther apart than the 0.3 radius of a stroke, so painting one cannot
    // reach another, and `never` stays outside both.
    const Vector3 first{-0.875f, 0.02f, -0.875f}, second{1.125f, 0.02f, 0.875f},
        never{0.875f, 0.02f, -1.125f};
    const bt::Color sand{0.804f, 0.682f, 0.447f, 1};
    Frame();
    for (Vector3 at : {first, second, never})
        EXPECT_LT(Distance(ChromaOf(PixelAt(at)), ChromaOf(sand)), 0.08f)
            << "sand first: " << Text(PixelAt(at));

    surface.PaintDisc(first, 0.3f);
    Frame();
    // Sand has a luma of about 177 before lighting. Painted cells must fall below 70 and bare ones
    // stay above 120, so neither can pass for the other.
    EXPECT_LT(Luma(PixelAt(first)), 70) << Text(PixelAt(first));
    EXPECT_GT(Luma(PixelAt(second)), 120) << Text(PixelAt(second));

    // The second stroke reaches the texture as a changed rectangle; the first must stay.
    surface.PaintDisc(second, 0.3f);
    Frame();
    EXPECT_LT(Luma(PixelAt(first)), 70) << Text(PixelAt(first));
    EXPECT_LT(Luma(PixelAt(second)), 70) << Text(PixelAt(second));
    EXPECT_LT(Distance(ChromaOf(PixelAt(never)), ChromaOf(sand)), 0.08f) << Text(PixelAt(never));
}

TEST_F(OffscreenRenderTest, TheSeeThroughPassBlendsOverWhatIsBehind) {
    const Vector3 red = Find("Red").GetTransform().Position();
    // The comma runs Frame() first and then reads the pixel. PixelAt returns a copy, so the value
    // survives the next frame.
    const Color32 solid = (Frame(), PixelAt(red));
    // Shares the red solid's centre but is larger, so the camera looks through the glass before it
    // meets the solid.
    AddCube("Glass", red, {1, 1, 1, 0.5f}, 1.6f);
    const Color32 behindGlass = (Frame(), PixelAt(red));
    // Half white over a green value of 50 would give about (50 + 255) / 2 = 152, hence the clear
    // rise. Half of the red stays, so red must still lead.
    EXPECT_GT(behindGlass.g, solid.g + 60) << Text(solid) << " under glass " << Text(behindGlass);
    EXPECT_GT(behindGlass.r, behindGlass.g + 20) << "still reddish: " << Text(behindGlass);
}

// The parameter says whether the nearer cube is created first. The picture has to be the same
// either way.
class SeeThroughOrderTest : public OffscreenRenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SeeThroughOrderTest, OverlappingSeeThroughThingsBlendFarthestFirst) {
    const Vector3 far{0, 0.5f, 8}, camera = bt::Camera::Main()->GetTransform().Position();
    // 70 percent of the way from the camera to `far`, on the same line of sight, so both centres
    // land on the same pixel.
    const Vector3 near = camera + (far - camera) * 0.7f;
    if (GetParam()) {
        AddCube("Near", near, {0.1f, 0.2f, 1, 0.6f});
        AddCube("Far", far, {1, 0.1f, 0.1f, 0.6f});
    } else {
        AddCube("Far", far, {1, 0.1f, 0.1f, 0.6f});
        AddCube("Near", near, {0.1f, 0.2f, 1, 0.6f});
    }
    Frame();
    const Color32 seen = PixelAt(far);
    // Leaving out light and background, far then near gives red 0.06 + 0.4 * 0.6 = 0.30 and blue
    // 0.6 + 0.4 * 0.06 = 0.62. Blending in the other order swaps the two, so this check fails if
    // creation order decides.
    EXPECT_GT(seen.b, seen.r + 30) << "the near blue lies over the far red: " << Text(seen);
}

INSTANTIATE_TEST_SUITE_P(SceneOrders, SeeThroughOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

TEST_F(OffscreenRenderTest, ABlobShadowDarkensTheGroundUnderItsObjectUntilItRises) {
    bt::GameObject& holder = Find("Shadow");
    // `under` is straight below the object and `beside` is 1.5 units away along z, on ground the
    // shadow must not darken as much.
    const Vector3 under{-3.5f, 0, -2}, beside{-3.5f, 0, -0.5f};
    Frame();
    // At least a fifth darker: if the open ground has a luma of 100, the shadowed point must be
    // below 80.
    EXPECT_LT(Luma(PixelAt(under)), Luma(PixelAt(beside)) * 8 / 10)
        << Text(PixelAt(under)) << " beside " << Text(PixelAt(beside));
    holder.GetTransform().SetPosition({-3.5f, 2, -2});
    Frame();
    // With its object two units up, the shadow must be gone from this spot to within 3 steps of
    // luma.
    EXPECT_NEAR(Luma(PixelAt(under)), Luma(PixelAt(beside)), 3);
}

TEST_F(OffscreenRenderTest, AMeshChangedInPlaceIsDrawnAsItIsNow) {
    const Vector3 roadCentre{0, 0.01f, 0};
    // The road's own mesh, drawn once before it changes, as a sinking dig area's is.
    const std::shared_ptr<bt::Mesh>& mesh = Find("Road").GetComponent<bt::MeshFilter>()->GetMesh();
    const Color32 sand = (Frame(), PixelAt(roadCentre));
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& v : vertices) v.x += 2.0f;  // two road widths aside
    // The filter keeps the same Mesh object and only its contents change. Drawing from data kept
    // since the first frame would still show the road here.
    mesh->SetVertices(vertices);
    const Color32 after = (Frame(), PixelAt(roadCentre));
    EXPECT_GT(after.g, after.r + 30) << "ground where the road was: " << Text(sand) << " then "
                                     << Text(after);
}

TEST_F(OffscreenRenderTest, AMaterialsTextureLiesOnTheMeshAndItsOffsetScrollsIt) {
    const Vector3 left{-1, 0.01f, 6}, right{1, 0.01f, 6};
    // The expected colours of the picture's left and right halves before it is scrolled.
    const bt::Color red{0.878f, 0.235f, 0.192f, 1}, blue{0.184f, 0.357f, 0.816f, 1};
    Frame();
    EXPECT_LT(Distance(ChromaOf(PixelAt(left)), ChromaOf(red)), 0.08f) << Text(PixelAt(left));
    EXPECT_LT(Distance(ChromaOf(PixelAt(right)), ChromaOf(blue)), 0.08f) << Text(PixelAt(right));

    // Offsets count in whole pictures, so 0.5 moves it by half its width. The halves trade places,
    // and the part pushed past one edge has to come back at the other.
    Find("Halves").GetComponent<bt::MeshRenderer>()->OwnMaterial().textureOffset = {0.5f, 0};
    Frame();
    EXPECT_LT(Distance(ChromaOf(PixelAt(left)), ChromaOf(blue)), 0.08f) << "half a picture along: " << Text(PixelAt(left));
    EXPECT_LT(Distance(ChromaOf(PixelAt(right)), ChromaOf(red)), 0.08f) << "wrapping round: " << Text(PixelAt(right));
}

TEST_F(OffscreenRenderTest, APictureIsCutOutWhereItIsMostlySeeThroughAndTheFrameStaysOpaque) {
    // Glass: its top left quarter red at half alpha, the rest see-through; laid on green ground.
    const Vector3 red{-1, 0.01f, 6.5f}, clear{1, 0.01f, 5.5f};
    bt::GameObject& halves = Find("Halves");
    // Hidden for one frame to learn what the bare ground looks like at this pixel, then shown
    // again with the other picture.
    halves.SetActive(false);
    const Color32 ground = (Frame(), PixelAt(clear));
    halves.SetActive(true);
    halves.GetComponent<bt::MeshRenderer>()->OwnMaterial().picture = bt::Picture::Load("Pictures/Glass");
    const bt::PixelImage& frame = Frame();
    EXPECT_TRUE(Near(PixelAt(clear), ground, 3)) << Text(PixelAt(clear)) << " where the ground was " << Text(ground);
    // The half-alpha red must appear with its own hue. Mixed with the green ground it would drift
    // well past 0.08.
    EXPECT_LT(Distance(ChromaOf(PixelAt(red)), ChromaOf(bt::Color{0.878f, 0.235f, 0.192f, 1})), 0.08f)
        << Text(PixelAt(red));
    // The picture's alpha must not end up in the frame, so each sampled pixel has to be fully
    // opaque.
    for (int row = 0; row < frame.Height(); row += 5)
        for (int x = 0; x < frame.Width(); x += 5) ASSERT_EQ(frame.At(x, row).a, 255) << x << ", " << row;
}

// Pictures at the build's raster zoom of 2: Halves is 32 x 32, Glass 16 x 8.
TEST_F(OffscreenRenderTest, ATexturesReadableCopyHoldsThePicturesOwnPixels) {
    struct Case {
        const char* picture;
        int width, height;
        Color32 topLeft, bottomRight;
    };
    const Case cases[] = {
        {"Pictures/Halves", 32, 32, {0xE0, 0x3C, 0x31, 255}, {0x2F, 0x5B, 0xD0, 255}},
        // Half see-through in the top left quarter, nothing elsewhere: straight colours, not
        // premultiplied, and the top row first.
        {"Pictures/Glass", 16, 8, {0xE0, 0x3C, 0x31, 128}, {0, 0, 0, 0}},
    };
    Frame();  // between frames, as a game script would ask
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::shared_ptr<const bt::Picture> picture = bt::Picture::Load(c.picture);
        ASSERT_NE(picture, nullptr);
        // Empty when no copy could be made, which is why it is checked before it is used.
        const std::optional<bt::PixelImage> copy = Extend::TextureToTexture2D(*picture);
        ASSERT_TRUE(copy.has_value());
        ASSERT_EQ(copy->Width(), c.width);
        ASSERT_EQ(copy->Height(), c.height);
        // Reads one pixel in from two opposite corners, (1, 1) and (30, 30) for the 32 x 32
        // picture. Since the corners differ, a copy that is upside down or mirrored both ways
        // fails.
        for (const auto& [seen, expected] : {std::pair{copy->At(1, 1), c.topLeft},
                                             std::pair{copy->At(c.width - 2, c.height - 2), c.bottomRight}}) {
            EXPECT_TRUE(Near(seen, expected, 2)) << Text(seen) << " for " << Text(expected);
            EXPECT_NEAR(seen.a, expected.a, 1);
        }
    }
    // Draws again after the copies to show that they left the device able to render the scene as
    // before.
    const bt::PixelImage& after = Frame();
    EXPECT_EQ(after.Width(), 240) << "the frame target is bound again after the copy";
    EXPECT_LT(Distance(ChromaOf(PixelAt({-1, 0.01f, 6})), ChromaOf(bt::Color{0.878f, 0.235f, 0.192f, 1})), 0.08f);
}

// Points are read by row and column here, since PixelAt would need the main camera that is
// switched off. With nothing drawn over it, the sky must match exactly, without a tolerance.
TEST_F(OffscreenRenderTest, WithoutAMainCameraTheFrameIsAllSky) {
    Find("Main Camera").SetActive(false);
    const bt::PixelImage& frame = Frame();
    for (int row = 0; row < frame.Height(); row += 7)
        for (int x = 0; x < frame.Width(); x += 7) ASSERT_EQ(frame.At(x, row), Sky()) << x << ", " << row;
}

struct ShotSize {
    int width, height;
};

// Runs the same check for each screen size, on top of the scene that the base fixture loads.
class ScreenshotTest : public OffscreenRenderTest, public ::testing::WithParamInterface<ShotSize> {};

TEST_P(ScreenshotTest, IsAPngOfTheScreenSizeHoldingTheFramesPixels) {
    Frame();  // a frame of another size first: the device follows the screen
    world.GetScreen().SetSize(GetParam().width, GetParam().height);
    const std::string path = FreshTempPath("shot.png");
    // Asked for before the frame is drawn; the file is expected to be complete once Frame()
    // returns.
    render->CaptureScreen(path);
    const bt::PixelImage& frame = Frame();
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the loop below can step
    // by 4 bytes per pixel.
    unsigned char* png = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, GetParam().height);
    // Both sizes must agree before the loop, which uses the file's width and height to index the
    // frame as well.
    ASSERT_EQ(frame.Width(), width);
    ASSERT_EQ(frame.Height(), height);
    int differing = 0;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // Rows are packed without gaps: in a picture 200 wide, row 1, x 2 starts at byte (200
            // + 2) * 4 = 808.
            const unsigned char* p = png + (row * width + x) * 4;
            // Compares exactly, alpha included. Counting the mismatches gives one failure with a
            // total instead of one for each pixel.
            differing += Color32{p[0], p[1], p[2], p[3]} == frame.At(x, row) ? 0 : 1;
        }
    stbi_image_free(png);
    EXPECT_EQ(differing, 0) << "rows from the top, as the frame reads";
    EXPECT_EQ(frame.At(width / 2, 0), Sky()) << "the sky is at the top of the picture";
}

// The first size equals the fixture's own; the second is wide and low, so it forces a resize and
// would expose swapped width and height.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotTest, ::testing::Values(ShotSize{240, 320}, ShotSize{200, 90}),
                         [](const auto& info) {
                             // Gives test names such as "240x320"; gtest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
