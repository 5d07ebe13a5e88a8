/*
 * Pairs a windowless EGL context with the GL render device that draws through it, and hands both
 * out as one IRenderDevice. Drawing and reading back are passed straight to the GL device; the
 * wrapper's own job is to keep the context alive for as long as that device.
 */
#include "platform/backend/egl/OffscreenRenderDevice.h"

#include <string>

#include "platform/backend/egl/EglContext.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlRenderDevice.h"

namespace bt {

namespace {

// The context is made first and goes last, so the device frees its GL objects while it is current.
class OffscreenRenderDevice final : public IRenderDevice {
public:
    OffscreenRenderDevice(std::unique_ptr<EglContext> context, std::unique_ptr<GlRenderDevice> device)
        : context(std::move(context)), device(std::move(device)) {}

    void Draw(const RenderFrame& frame) override { device->Draw(frame); }
    bool ReadPixels(PixelImage& out) override { return device->ReadPixels(out); }
    bool ReadTexture(const PictureImage& picture, PixelImage& out) override {
        return device->ReadTexture(picture, out);
    }

private:
    // Members are destroyed in reverse order of declaration, so these two must not be swapped.
    std::unique_ptr<EglContext> context;
    std::unique_ptr<GlRenderDevice> device;
};

}  // namespace

std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(std::string& error) {
    std::unique_ptr<EglContext> context = EglContext::CreateSurfaceless(error);
    if (!context) return nullptr;
    // Comes after CreateSurfaceless, which leaves its context current. If this fails, the context
    // is released on return.
    std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(error);
    if (!device) return nullptr;
    return std::make_unique<OffscreenRenderDevice>(std::move(context), std::move(device));
}

std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(int width, int height, std::string& error) {
    std::unique_ptr<IRenderDevice> device = OpenOffscreenRenderDevice(error);
    if (!device) return nullptr;
    // Still current: the device's context is the last one made.
    const int largest = gl::LargestFrameSide();
    // Both sides must fit: with a limit of 4096, a frame of 5000x100 is refused and the device
    // just opened is closed again.
    if (width <= largest && height <= largest) return device;
    error = "cannot draw frames of " + std::to_string(width) + "x" + std::to_string(height) +
            ": this GL draws at most " + std::to_string(largest) + "x" + std::to_string(largest);
    return nullptr;
}

}  // namespace bt
