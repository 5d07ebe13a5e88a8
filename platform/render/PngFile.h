#pragma once
// Pictures to and from PNG files.
#include <string>
#include <string_view>

#include "platform/render/PixelImage.h"

namespace bt {

// Writes `image` as an 8-bit RGBA PNG at `path`, replacing any file there. A failure (an empty
// image, a folder that does not exist, a full disk) is logged with the path and returns false.
bool WritePng(const PixelImage& image, const std::string& path);
// Reads any PNG as 8-bit RGBA into `image`; false with the reason in `problem`, `image` untouched.
bool ReadPng(const std::string& path, PixelImage& image, std::string& problem);
// The same from the bytes of a PNG; one larger than kMaxPictureSide on a side, or with a chunk
// running past its end, is refused before anything is allocated for it.
bool DecodePng(std::string_view bytes, PixelImage& image, std::string& problem);

}  // namespace bt
