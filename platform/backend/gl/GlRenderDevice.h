#pragma once
// The render device on OpenGL 3.3 core or OpenGL ES 3.0 / WebGL2, for whichever context is current
// (the offscreen EGL one or a window's). Features: the lit, paint-mask and blob-shadow looks, then
// world text and the screen canvas as sprites;
// one instanced draw call per batch; meshes and paint masks kept on the GPU between frames and
// refreshed when they change; alpha blending for blended batches; faces culled by their winding;
// frames drawn into its own framebuffer, read back for screenshots and shown in a window by a copy.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlGeometryCache.h"
#include "platform/backend/gl/GlMaskTextures.h"
#include "platform/backend/gl/GlPrograms.h"
#include "platform/backend/gl/GlSprites.h"
#include "platform/render/IRenderDevice.h"

namespace bt {

class GlRenderDevice final : public IRenderDevice {
public:
    // Needs a current context; nullptr with `error` saying what is missing.
    static std::unique_ptr<GlRenderDevice> Create(std::string& error);
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;
    ~GlRenderDevice() override;

    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(PixelImage& out) override;
    bool ReadTexture(const PictureImage& picture, PixelImage& out) override;
    // Copies the last frame drawn onto the default framebuffer of this size; nothing before one is.
    void Present(int width, int height);

private:
    GlRenderDevice() = default;
    void UploadInstances(const RenderFrame& frame);
    void Submit(const RenderFrame& frame, const DrawBatch& batch);
    void ReportErrors();

    gl::Programs programs;
    gl::GeometryCache geometry;
    gl::MaskTextures masks;
    gl::PictureTextures pictures;
    gl::Sprites sprites{pictures};
    gl::FrameTarget target;
    GLuint instanceBuffer = 0;
    GLsizeiptr instanceCapacity = 0;  // bytes
    std::uint64_t frameNumber = 0;
    bool drawn = false;
    bool reportedError = false;
};

}  // namespace bt
