// PNG pictures as the renderer reads them.
#include <string>

#include "platform/render/PngFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bt::PixelImage image;
    std::string problem;
    bt::DecodePng(AsText(data, size), image, problem);
    return 0;
}
