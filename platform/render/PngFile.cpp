#include "platform/render/PngFile.h"

#include <fstream>
#include <vector>

#include "platform/log/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace bt {

namespace {

static_assert(sizeof(Color32) == 4, "PNG rows are written straight from the pixels");

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

bool Fail(const std::string& path, const char* problem) {
    Log::Error("cannot write the PNG \"" + path + "\": " + problem);
    return false;
}

}  // namespace

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.Empty()) return Fail(path, "the image is empty");
    std::vector<unsigned char> encoded;
    if (stbi_write_png_to_func(AppendBytes, &encoded, image.Width(), image.Height(), 4, image.Data(),
                               image.Width() * 4) == 0)
        return Fail(path, "encoding failed");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(path, "the file cannot be opened");
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    out.close();
    if (!out) return Fail(path, "writing failed");
    return true;
}

}  // namespace bt
