#pragma once
// Rendering as a step of the frame: after the after-frame hooks it walks the scene, its world text
// and the screen canvases into a frame, hands it to the device and saves the screenshots asked for
// during the frame. For a device that draws nothing (the null device) there is no walk at all. Text of both kinds shares one glyph atlas. Installed by the engine, after the
// canvas system it reads. The device is not owned and must outlive the world (declare it first).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/render/CanvasCollector.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SceneLook.h"
#include "platform/render/WorldTextCollector.h"
#include "platform/text/GlyphAtlas.h"

namespace bt {

class World;
struct Picture;

class RenderSystem final : public FrameSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Render;
    RenderSystem(World& world, IRenderDevice& device);

    // Saves this frame as a PNG at `path` once it is drawn (the next frame's, when asked after the
    // render step). Without pixels (the null device) it logs that nothing was saved. `done` hears
    // whether the file was written.
    using CaptureDone = std::function<void(bool saved)>;
    void CaptureScreen(std::string path, CaptureDone done = {});
    // A readable copy of the picture's texture, read back from the device, in the picture's own
    // (straight) colours. False, logged with the picture, when it cannot be read; `out` untouched.
    bool ReadTexture(const Picture& picture, PixelImage& out);

    SceneLook& Look() { return look; }
    // What the last frame drew.
    const RenderStats& LastStats() const { return stats; }
    const GlyphAtlas& Glyphs() const { return atlas; }

    void Render() override;
    // The walk alone: the scene, its world text and the canvases into the frame, and its stats.
    void Collect();

private:
    void SaveCaptures();

    World& world;
    IRenderDevice& device;
    SceneLook look;
    FrameCollector collector;
    GlyphAtlas atlas;
    WorldTextCollector worldText{atlas};
    CanvasCollector canvas;
    RenderFrame frame;
    RenderStats stats;
    struct Capture {
        std::string path;
        CaptureDone done;
    };
    std::vector<Capture> captures;
    PixelImage pixels;  // reused by every screenshot
};

}  // namespace bt
