/*
 * Runs the render system against a device that only counts its calls, and checks what reaches that
 * device each frame. Frames are driven by RunFrames; a screenshot request waits until a frame has
 * been drawn, reads the pixels back once and is then dropped, whether or not there were pixels to
 * save. The last test uses the plain fixture instead, where frames are not walked at all and the
 * statistics stay at zero until Collect is called by hand.
 */
#include "platform/render/RenderSystem.h"

#include <string>
#include <vector>

#include "platform/render/BlobShadow.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/platform/render/RenderTestWorld.h"

namespace {

// Keeps what it was asked to draw; "draws" a picture of 3 x 2 pixels when given pixels.
class RecordingDevice final : public bt::IRenderDevice {
public:

    void Draw(const bt::RenderFrame& frame) override {
        ++frames;
        lastBatches = static_cast<int>(frame.batches.size());
    }
    // Counts the attempt before looking at `hasPixels`, so `reads` includes reads that were turned
    // down.
    bool ReadPixels(bt::PixelImage& out) override {
        ++reads;
        if (!hasPixels) return false;
        out.Resize(3, 2);
        out.At(2, 0) = {255, 0, 0, 255};
        return true;
    }
    bool ReadTexture(const bt::PictureImage& /*picture*/, bt::PixelImage& /*out*/) override { return false; }

    bool hasPixels = false;
    int frames = 0;
    int reads = 0;
    // Starts at -1, so a device never drawn with differs from one given an empty frame.
    int lastBatches = -1;
};

// A base of its own, so the device is made before the world that draws with it.
struct RecordingDeviceFirst {
    RecordingDevice device;
};

// Bases are built from left to right and destroyed in reverse, so the device also outlives the
// world that holds a pointer to it. Swapping the two would break both ends.
class RenderSystemTest : protected RecordingDeviceFirst, public RenderTest {
protected:
    RenderSystemTest() : RenderTest(&device) {}
    bt::RenderSystem& Render() { return *world.GetSystem<bt::RenderSystem>(); }
};

TEST_F(RenderSystemTest, EachFrameTheSceneIsWalkedDrawnAndCounted) {
    bt::RenderSystem& render = Render();
    AddPrimitive("Box", bt::PrimitiveShape::Cube, {0, 0, 0});
    AddPrimitive("Ball", bt::PrimitiveShape::Sphere, {1, 0, 0});
    world.CreateObject("Shadow").AddComponent<bt::BlobShadow>();
    RunFrames(2);
    EXPECT_EQ(device.frames, 2);
    // Cube, sphere and shadow share no mesh, so each is a batch of one instance.
    EXPECT_EQ(device.lastBatches, 3);
    EXPECT_EQ(render.LastStats().drawCalls, 3);
    EXPECT_EQ(render.LastStats().instances, 3);
    EXPECT_EQ(device.reads, 0) << "pixels are read only for screenshots";
}

TEST_F(RenderSystemTest, AScreenshotIsSavedOnceFromTheNextDrawnFrame) {
    device.hasPixels = true;
    bt::RenderSystem& render = Render();
    const std::string path = FreshTempPath("shot.png");
    render.CaptureScreen(path);
    EXPECT_TRUE(ReadWholeFile(path).empty()) << "nothing before the frame is drawn";
    RunFrames(1);
    const std::string png = ReadWholeFile(path);
    ASSERT_FALSE(png.empty());
    // The letters start at index 1, after the signature's first byte, which is not text.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Two further frames would raise `reads` if the request were still standing.
    RunFrames(2);
    EXPECT_EQ(device.reads, 1);
}

TEST_F(RenderSystemTest, WithoutPixelsAScreenshotIsToldAndNotSaved) {
    bt::RenderSystem& render = Render();
    const std::string path = FreshTempPath("shot.png");
    render.CaptureScreen(path);
    // `hasPixels` is left false, so the device refuses the read and the request ends in a warning.
    RunFrames(1);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(ReadWholeFile(path).empty());
    RunFrames(1);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1) << "told once per screenshot";
}

TEST_F(RenderTest, FramesOnTheNullDeviceWalkNothingAndAWalkAskedForCountsTheScene) {
    bt::RenderSystem& render = *world.GetSystem<bt::RenderSystem>();
    AddPrimitive("Box", bt::PrimitiveShape::Cube, {0, 0, 0});
    world.CreateObject("Shadow").AddComponent<bt::BlobShadow>();
    RunFrames(2);
    EXPECT_EQ(render.LastStats().instances, 0) << "nothing is collected for a device that shows nothing";
    // Called directly, the walk fills the statistics without any device to draw on: one box and
    // one shadow, in two batches.
    render.Collect();
    EXPECT_EQ(render.LastStats().instances, 2);
    EXPECT_EQ(render.LastStats().drawCalls, 2);
}

}  // namespace
