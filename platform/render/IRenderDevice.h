#pragma once
// What draws frames: the GL device of the native and web targets, or the null device of plain
// headless runs, where no pixel exists and so the scene is not walked for drawing.
#include "platform/render/PictureImage.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"

namespace bt {

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // False for a device that shows nothing, so nothing is collected for it.
    virtual bool DrawsFrames() const { return true; }
    // The last drawn frame, its rows from the top; false (and `out` untouched) when there is none.
    virtual bool ReadPixels(PixelImage& out) = 0;
    // The picture as the device's texture holds it (premultiplied), rows from the top; false (and
    // `out` untouched) when the device keeps no textures.
    virtual bool ReadTexture(const PictureImage& picture, PixelImage& out) = 0;
};

class NullRenderDevice final : public IRenderDevice {
public:
    void Draw(const RenderFrame& /*frame*/) override {}
    bool DrawsFrames() const override { return false; }
    bool ReadPixels(PixelImage& /*out*/) override { return false; }
    bool ReadTexture(const PictureImage& /*picture*/, PixelImage& /*out*/) override { return false; }
};

}  // namespace bt
