/*
 * Draws a RenderFrame with OpenGL: clears the target, uploads the instances of all batches into
 * one buffer, draws the batches, then lays the world text and the canvas over them as sprites.
 * Create must succeed first, since it builds the programs and the instance buffer that Draw relies
 * on. The frame's number goes to the caches at each bind and again to ForgetUnused at the end.
 * ReadPixels and Present work on the target that the last Draw filled.
 */
#include "platform/backend/gl/GlRenderDevice.h"

#include <cstddef>

#include "platform/log/Log.h"

namespace bt {

namespace {

// Sixteen matrix floats take 64 bytes and four colour floats another 16, which gives the 80;
// Submit works out its attribute offsets from this layout.
static_assert(sizeof(DrawInstance) == 80 && offsetof(DrawInstance, color) == 64,
              "instances go to the GPU as they are: four matrix columns, then the colour");

bool IsDecal(DrawLook look) {
    return look == DrawLook::PaintMask || look == DrawLook::BlobShadow;
}

}  // namespace

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(std::string& error) {
    if (!gl::ContextIsUsable()) {
        error = "OpenGL 3.3 or OpenGL ES 3.0 is needed; the context is " + gl::ContextDescription();
        return nullptr;
    }
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    // On failure the unique_ptr deletes the half-built device; instanceBuffer is still 0 then,
    // which the destructor checks for.
    if (!device->programs.Build(error) || !device->sprites.Build(error)) return nullptr;
    glGenBuffers(1, &device->instanceBuffer);
    Log::Info("rendering with " + gl::ContextDescription());
    return device;
}

GlRenderDevice::~GlRenderDevice() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

void GlRenderDevice::Draw(const RenderFrame& frame) {
    ++frameNumber;
    drawn = target.Bind(frame.width, frame.height);
    if (!drawn) return;
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the depth mask, and the sprite pass leaves it off, so without this line the
    // last frame's depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(frame.look.sky.r, frame.look.sky.g, frame.look.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera && !frame.batches.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Separate alpha keeps the frame opaque where see-through things are drawn over the sky.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glPolygonOffset(-1.0f, -2.0f);
        UploadInstances(frame);
        programs.SetFrame(frame);
        for (const DrawBatch& batch : frame.batches) Submit(frame, batch);
        glBindVertexArray(0);
    }
    // The atlas goes up before either sprite layer, because both may draw glyphs from it.
    sprites.UpdateAtlas(frame.glyphs);
    if (frame.hasCamera) sprites.Draw(frame.worldText, true, frame.height, frameNumber);
    sprites.Draw(frame.canvas, false, frame.height, frameNumber);
    target.Resolve();
    geometry.ForgetUnused(frameNumber);
    masks.ForgetUnused(frameNumber);
    pictures.ForgetUnused(frameNumber);
    ReportErrors();
}

void GlRenderDevice::UploadInstances(const RenderFrame& frame) {
    // The store grows to twice the need: 100 instances are 8000 bytes and make a store of 16000,
    // which then serves up to 200 without growing.
    const auto bytes = static_cast<GLsizeiptr>(frame.instances.size() * sizeof(DrawInstance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each frame, so the driver need not wait for last frame's draws to finish with it.
    if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.instances.data());
}

void GlRenderDevice::Submit(const RenderFrame& frame, const DrawBatch& batch) {
    const gl::GeometryCache::Geometry& mesh = geometry.Bind(*batch.mesh, frameNumber);
    if (mesh.indexCount == 0 || batch.instanceCount == 0) return;
    const gl::Program& program = programs.For(batch.look, batch.texture != nullptr);
    glUseProgram(program.id);
    // Blended batches test depth but do not write it, so they do not hide what is drawn behind
    // them later.
    if (batch.blended) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Decals lie on the surface they cover; the offset wins them the depth test there.
    IsDecal(batch.look) ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
    // Mesh triangles wind clockwise seen from their front.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    if (batch.look == DrawLook::PaintMask)
        masks.Bind(frame.masks[static_cast<size_t>(batch.mask)], frameNumber);
    if (batch.look == DrawLook::Lit && batch.texture) {
        pictures.Bind(*batch.texture, true, frameNumber);
        glUniform2f(program.textureOffset, batch.textureOffset.x, batch.textureOffset.y);
    }

    // glDrawElementsInstanced takes no first instance, so the attribute pointers are moved to the
    // batch's start instead. With firstInstance 3 the batch starts at byte 240, its third matrix
    // column at 272 and its colour at 304.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t first = static_cast<std::size_t>(batch.firstInstance) * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(gl::ModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<const void*>(first + column * 4 * sizeof(float)));
    glVertexAttribPointer(gl::TintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const void*>(first + offsetof(DrawInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.instanceCount);
}

bool GlRenderDevice::ReadPixels(PixelImage& out) {
    // False before the first frame, and after a frame whose target could not be bound.
    if (!drawn) return false;
    target.Read(out);
    return true;
}

bool GlRenderDevice::ReadTexture(const PictureImage& picture, PixelImage& out) {
    const bool read = pictures.Read(picture, out, frameNumber);
    ReportErrors();
    return read;
}

void GlRenderDevice::Present(int width, int height) {
    if (!drawn) return;
    target.CopyToDefault(width, height);
    ReportErrors();
}

// Drains GL's error flags even after the one report, so that an old error is not blamed on a later
// call, and keeps the first one found.
void GlRenderDevice::ReportErrors() {
    GLenum first = GL_NO_ERROR;
    // Bounded: a lost context may answer with an error for ever.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    if (first == GL_NO_ERROR || reportedError) return;
    // Told once: a fault that repeats every frame would drown the log.
    Log::Error("GL reported error " + std::to_string(first) + " while drawing a frame");
    reportedError = true;
}

}  // namespace bt
