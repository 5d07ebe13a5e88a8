/*
 * Runs the render step: Render collects the world into one reused frame, has the device draw it,
 * then saves the captures queued by CaptureScreen. World text and canvas place their glyphs in the
 * same atlas, whose changes travel with the frame. Captures wait in a list for the next Render,
 * while ReadTexture answers at once.
 */
#include "platform/render/RenderSystem.h"

#include <memory>
#include <utility>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/PictureImage.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Picture.h"
#include "platform/text/FontStack.h"
#include "platform/ui/CanvasSystem.h"

namespace bt {

RenderSystem::RenderSystem(World& world, IRenderDevice& device)
    : FrameSystem(Slot, FrameStage::Render), world(world), device(device),
      canvas(atlas, world.GetSystem<CanvasSystem>()) {
    // The fonts are read now rather than inside the first frame that shows text.
    FontStack::Default();
    frame.instances.reserve(256);
    frame.batches.reserve(64);
    frame.masks.reserve(32);
}

void RenderSystem::CaptureScreen(std::string path, CaptureDone done) {
    captures.push_back({std::move(path), std::move(done)});
}

bool RenderSystem::ReadTexture(const Picture& picture, PixelImage& out) {
    const PictureImage* image = PictureImage::Of(picture);
    if (!image) return false;  // logged when it failed to load
    // Read into a local first, so `out` keeps its pixels when the device cannot supply the
    // texture.
    PixelImage copy;
    if (!device.ReadTexture(*image, copy)) {
        Log::Error("cannot read the texture of picture \"" + picture.assetPath +
                   "\": the render device keeps no textures");
        return false;
    }
    // Device textures hold premultiplied colour: half-transparent red is stored as (0.5, 0, 0,
    // 0.5) and becomes (1, 0, 0, 0.5) here.
    Unpremultiply(copy);
    out = std::move(copy);
    return true;
}

void RenderSystem::Render() {
    if (device.DrawsFrames()) {
        Collect();
        device.Draw(frame);
    }
    // Outside the DrawsFrames test, so that listeners also hear false from a device that draws
    // nothing.
    if (!captures.empty()) SaveCaptures();
}

// The order matters: the scene walk supplies the labels and view projection that world text needs,
// and the atlas's changes are taken only after both text passes. Taken earlier, glyphs added by a
// later pass would be left out of this frame's changed area.
void RenderSystem::Collect() {
    atlas.BeginFrame();
    collector.Collect(world, look, frame);
    worldText.Collect(world, collector.Labels(), frame.viewProjection, frame.worldText);
    canvas.Collect(world, frame.canvas);
    const AtlasRect changed = atlas.TakeChanged();
    frame.glyphs = {atlas.Pixels(), atlas.Width(), atlas.Height(), atlas.Generation(),
                    changed.x, changed.y, changed.width, changed.height};
    stats = frame.Stats();
    // Set after Stats(), which leaves this count at 0 because the frame does not hold it.
    stats.missingGlyphs = worldText.MissingGlyphs() + canvas.MissingGlyphs();
}

void RenderSystem::SaveCaptures() {
    const bool drawn = device.ReadPixels(pixels);
    // Taken out first: a listener may ask for the next frame's capture.
    std::vector<Capture> due;
    due.swap(captures);
    for (Capture& capture : due) {
        bool saved = false;
        if (!drawn)
            Log::Warning("no screenshot saved at \"" + capture.path + "\": the render device draws no pixels");
        else
            saved = WritePng(pixels, capture.path);
        if (capture.done) capture.done(saved);
    }
}

}  // namespace bt
