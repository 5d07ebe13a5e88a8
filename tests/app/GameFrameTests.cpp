// The game scene drawn for real on the offscreen GL device: level 1 as a player first sees it, the
// money label's text and a road named in Chinese. Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/session/GameSession.h"
#include "platform/backend/egl/OffscreenRenderDevice.h"
#include "platform/camera/Camera.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/FontStack.h"
#include "platform/text/WorldTextLabel.h"
#include "platform/ui/RectLayout.h"

namespace {

using bt::Color32;

// GoogleTest makes a new fixture for each test, so each has its own device, session and image. The
// session is constructed with the members but started only in SetUp, once a device and a font are
// known to be there.
class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the session is not started and the test body
        // does not run; TearDown still does.
        if (!device) GTEST_SKIP() << "no offscreen renderer here: " << deviceError;
        if (bt::FontStack::Default().Empty()) GTEST_SKIP() << "no font installed";
        ASSERT_TRUE(session.Start());
        // Half a second of game time passes before the first picture is taken.
        Run(30);
    }
    // Runs before the members are destroyed, so the session and the device still exist at this
    // point.
    void TearDown() override { bt::Statics::ResetAll(); }

    // Static, since it is called while the members are still being initialised; it uses nothing
    // but its argument.
    static SessionSetup Setup(bt::IRenderDevice* device) {
        SessionSetup setup;
        setup.assetsDir = BLACKTOP_SOURCE_DIR "/assets";
        setup.seed = 7;
        setup.screenWidth = 540;
        setup.screenHeight = 960;
        setup.renderDevice = device;
        return setup;
    }

    // The pixels are read once, after the last step, so image shows only the final frame. Anything
    // a test changes later needs another Run before it can be seen there.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(device->ReadPixels(image));
    }
    bt::GameObject& Find(const char* name) const {
        bt::GameObject* object = world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    bt::GameObject& FindPath(const char* path) const {
        bt::GameObject* object = world.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    Color32 Projected(bt::Vector3 point) const {
        const bt::Vector3 screen = bt::Camera::Main()->WorldToScreenPoint(point);
        return image.AtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Pixels of the screen box around the element that are nearly white.
    int WhitePixelsIn(const bt::RectLayout& layout) const {
        // The loops take corner 0 as the low end on both axes and corner 2 as the high end, which
        // is left out: a box from x 10 to 30 gives 20 columns.
        std::array<bt::Vector3, 4> corners;
        layout.GetWorldCorners(corners);
        int count = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                const Color32 c = image.AtScreen(x, y);
                count += c.r > 225 && c.g > 225 && c.b > 225 ? 1 : 0;
            }
        return count;
    }

    // Declared first: the world must not outlive the device it draws with.
    std::string deviceError;
    // Members are initialised in the order they are declared: deviceError must exist before this
    // call can write to it, the session takes the device's pointer, and world and render are taken
    // from the session.
    std::unique_ptr<bt::IRenderDevice> device = bt::OpenOffscreenRenderDevice(deviceError);
    bt::MemoryLogSink log;
    GameSession session{Setup(device.get())};
    bt::World& world = session.GetWorld();
    bt::RenderSystem* render = &session.Render();
    bt::PixelImage image;
};

TEST_F(GameFrameTest, LevelOneShowsTheWorkerInYellowAndTheMoneyLabelsText) {
    std::set<std::uint32_t> colours;
    // Every eighth pixel both ways is plenty for counting colours, and much quicker than reading
    // them all.
    for (int y = 0; y < image.Height(); y += 8)
        for (int x = 0; x < image.Width(); x += 8) {
            const Color32 c = image.AtScreen(x, y);
            // Each channel is cut to 16 steps and the three are packed into 12 bits, so slight
            // shading does not count as a new colour: 200, 150, 40 gives 12, 9, 2, or 0xC92.
            colours.insert(static_cast<std::uint32_t>(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 12u) << "ground, road, mounds, the worker and the panel";

    // The point is raised 1.1 above the worker's position to land on the body.
    const Color32 body = Projected(Find("Worker").GetTransform().Position() + bt::Vector3{0, 1.1f, 0});
    EXPECT_GT(body.r, 150) << "the worker's yellow body";
    EXPECT_GT(body.g, 110);
    // Yellow needs blue well under green: with green at 180, blue must stay below 120.
    EXPECT_LT(body.b, body.g - 60);

    const auto* count = FindPath("[UI]/Main/DollarBg/Count").GetComponent<bt::RectLayout>();
    ASSERT_NE(count, nullptr);
    EXPECT_GT(WhitePixelsIn(*count), 60) << "the white glyphs of the money on its dark pill";
    EXPECT_EQ(render->LastStats().missingGlyphs, 0) << "the drag hint is Chinese and has every glyph";
    EXPECT_LT(render->LastStats().drawCalls, 40);
}

TEST_F(GameFrameTest, ARoadNamedInChineseShowsItsNameWithoutMissingGlyphs) {
    bt::GameObject& road = Find("Road1");
    auto* label = road.GetComponentInChildren<bt::WorldTextLabel>();
    ASSERT_NE(label, nullptr);
    label->SetText("长安路");
    // Full opacity, so the strokes can reach the near-white limit of 225 in every channel.
    label->SetAlpha(1.0f);
    // One more frame draws the new text; without it the image and the statistics would still be
    // those from SetUp.
    Run(1);
    EXPECT_EQ(render->LastStats().missingGlyphs, 0);
    const bt::Vector3 centre = bt::Camera::Main()->WorldToScreenPoint(label->GetTransform().Position());
    int white = 0;
    // The box is 160 by 60 pixels around the label's projected position, and the strokes need to
    // fill just over 80 of its 9600 pixels.
    for (int y = static_cast<int>(centre.y) - 30; y < static_cast<int>(centre.y) + 30; ++y)
        for (int x = static_cast<int>(centre.x) - 80; x < static_cast<int>(centre.x) + 80; ++x) {
            const Color32 c = image.AtScreen(x, y);
            white += c.r > 225 && c.g > 225 && c.b > 225 ? 1 : 0;
        }
    EXPECT_GT(white, 80) << "the name's strokes on the sand";
}

}  // namespace
