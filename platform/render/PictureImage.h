#pragma once
// The pixels of a picture, read once from the PNG rasterised from its SVG at build time and kept with
// their colours premultiplied by alpha, so filtered edges blend without dark fringes. Cached by file,
// failures too (each logged once), until the statics reset.
#include <cstdint>

#include "platform/render/PixelImage.h"

namespace bt {

struct Picture;

struct PictureImage {
    std::uint64_t key = 0;  // unique for the process: devices keep their textures by it
    PixelImage pixels;

    // nullptr, with an error naming the picture and its PNG file, when that cannot be read.
    static const PictureImage* Of(const Picture& picture);
};

// Undoes the premultiplication, giving the picture's own colours back (fully transparent pixels
// turn black).
void Unpremultiply(PixelImage& image);

}  // namespace bt
