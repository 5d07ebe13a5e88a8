#include "platform/backend/egl/OffscreenRenderDevice.h"

#include "platform/backend/egl/EglContext.h"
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
    std::unique_ptr<EglContext> context;
    std::unique_ptr<GlRenderDevice> device;
};

}  // namespace

std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(std::string& error) {
    std::unique_ptr<EglContext> context = EglContext::CreateSurfaceless(error);
    if (!context) return nullptr;
    std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(error);
    if (!device) return nullptr;
    return std::make_unique<OffscreenRenderDevice>(std::move(context), std::move(device));
}

}  // namespace bt
