#pragma once
// The framebuffers every frame is drawn into: a multisampled one of the frame's size that the
// batches draw into, resolved at the end of each frame into a plain one that is read back and
// copied to a window. Both are made again when the size changes. Drawing off the default
// framebuffer lets the same device serve offscreen runs, screenshots and windows.
#include <string>

#include "platform/backend/gl/GlApi.h"
#include "platform/render/PixelImage.h"

namespace bt::gl {

// The longest side of a frame this GL can draw; needs a current context.
int LargestFrameSide();

class FrameTarget {
public:
    // Edges are smoothed with this many samples a pixel, or as many as the GL allows.
    static constexpr int Samples = 4;

    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // Binds the framebuffer to draw into at this size. False when GL cannot make one, which is
    // logged once per size.
    bool Bind(int width, int height);
    // Resolves the drawn samples into the frame that Read gives.
    void Resolve();
    // The resolved frame's pixels, rows from the top.
    void Read(PixelImage& out) const;
    // Copies the resolved frame onto the default framebuffer (a window's), stretched to its size.
    void CopyToDefault(int targetWidth, int targetHeight) const;

private:
    struct Buffers {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
    };

    bool Make(Buffers& buffers, int samples, bool withDepth);
    static void Release(Buffers& buffers);

    Buffers drawn;
    Buffers resolved;
    int width = 0;
    int height = 0;
    bool usable = false;
};

}  // namespace bt::gl
