// The size of an SVG picture, read from its root element.
#include <string>

#include "platform/ui/Picture.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bt::Vector2 pictureSize;
    std::string problem;
    bt::Picture::ReadSvgSize(AsText(data, size), pictureSize, problem);
    return 0;
}
