#pragma once
// Rendering as a step of the frame: after the after-frame hooks it walks the scene into a frame,
// hands it to the device and saves the screenshots asked for during the frame. The device is not
// owned and must outlive the world (declare it first).
#include <string>
#include <vector>

#include "platform/loop/FrameSystem.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SceneLook.h"

namespace bt {

class World;

class RenderSystem final : public FrameSystem {
public:
    RenderSystem(World& world, IRenderDevice& device);

    // Adds a render system drawing with `device` to the world.
    static RenderSystem& Install(World& world, IRenderDevice& device);
    // The world's render system; nullptr when it has none.
    static RenderSystem* Of(const World& world);

    // Saves this frame as a PNG at `path` once it is drawn (the next frame's, when asked after the
    // render step). Without pixels (the null device) it logs that nothing was saved.
    void CaptureScreen(std::string path);

    SceneLook& Look() { return look; }
    // What the last frame drew.
    const RenderStats& LastStats() const { return stats; }

    void Render() override;

private:
    void SaveCaptures();

    World& world;
    IRenderDevice& device;
    SceneLook look;
    FrameCollector collector;
    RenderFrame frame;
    RenderStats stats;
    std::vector<std::string> captures;
    PixelImage pixels;  // reused by every screenshot
};

}  // namespace bt
