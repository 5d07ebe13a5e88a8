#include "platform/render/RenderSystem.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/text/FontStack.h"

namespace bt {

RenderSystem::RenderSystem(World& world, IRenderDevice& device) : world(world), device(device) {
    // The fonts are read now rather than inside the first frame that shows text.
    FontStack::Default();
    frame.instances.reserve(256);
    frame.batches.reserve(64);
    frame.masks.reserve(32);
}

RenderSystem& RenderSystem::Install(World& world, IRenderDevice& device) {
    return static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>(world, device)));
}

RenderSystem* RenderSystem::Of(const World& world) {
    return world.GetSystem<RenderSystem>();
}

void RenderSystem::CaptureScreen(std::string path) {
    captures.push_back(std::move(path));
}

void RenderSystem::Render() {
    atlas.BeginFrame();
    collector.Collect(world, look, frame);
    worldText.Collect(world, frame.viewProjection, frame.worldText);
    canvas.Collect(world, frame.canvas);
    const AtlasRect changed = atlas.TakeChanged();
    frame.glyphs = {atlas.Pixels(), atlas.Width(), atlas.Height(), atlas.Generation(),
                    changed.x, changed.y, changed.width, changed.height};
    stats = frame.Stats();
    stats.missingGlyphs = worldText.MissingGlyphs() + canvas.MissingGlyphs();
    device.Draw(frame);
    if (!captures.empty()) SaveCaptures();
}

void RenderSystem::SaveCaptures() {
    const bool drawn = device.ReadPixels(pixels);
    for (const std::string& path : captures) {
        if (!drawn)
            Log::Warning("no screenshot saved at \"" + path + "\": the render device draws no pixels");
        else
            WritePng(pixels, path);
    }
    captures.clear();
}

}  // namespace bt
