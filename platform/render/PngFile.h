#pragma once
// Pictures to and from PNG files.
#include <string>

#include "platform/render/PixelImage.h"

namespace bt {

// Writes `image` as an 8-bit RGBA PNG at `path`, replacing any file there. A failure (an empty
// image, a folder that does not exist, a full disk) is logged with the path and returns false.
bool WritePng(const PixelImage& image, const std::string& path);
// Reads any PNG as 8-bit RGBA into `image`; false with the reason in `problem`, `image` untouched.
bool ReadPng(const std::string& path, PixelImage& image, std::string& problem);

}  // namespace bt
