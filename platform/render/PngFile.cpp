/*
 * Converts between pixel images and PNG data through the stb libraries, compiled privately into
 * this source. Writing encodes in memory and then saves; reading loads the whole file and hands it
 * to DecodePng, which also takes bytes from elsewhere. Decoding checks the chunk lengths, then the
 * picture's size, and only then unpacks pixels. Write failures are logged here, while read
 * failures go back to the caller as text.
 */
#include "platform/render/PngFile.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/Log.h"
#include "platform/parse/ReadLimits.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace bt {

namespace {

static_assert(sizeof(Color32) == 4, "PNG rows are written straight from the pixels");

// The encoder's output callback: `context` is the vector passed to it, and each piece is appended,
// so several calls build one file.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Returns false so that WritePng can log and leave in one statement.
bool Fail(const std::string& path, const char* problem) {
    Log::Error("cannot write the PNG \"" + path + "\": " + problem);
    return false;
}

// The decoder reserves what a chunk declares before reading it, so a few bytes declaring a chunk
// of gigabytes would cost gigabytes: every chunk must lie inside the file. Empty when all do.
std::string ChunkPastTheEnd(std::string_view bytes) {
    // A PNG is an 8-byte signature followed by chunks: 4 bytes of length, 4 of type, the data,
    // then a 4-byte checksum.
    constexpr std::size_t kSignature = 8, kHeader = 8, kChecksum = 4;
    std::size_t at = kSignature;
    while (bytes.size() >= at + kHeader) {
        std::uint64_t length = 0;
        // The length has its highest byte first: 0, 0, 1, 2 is 258.
        for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
        const std::string_view type = bytes.substr(at + 4, 4);
        // The loop condition guarantees a whole header here, so the subtraction cannot wrap below
        // zero.
        if (length > bytes.size() - at - kHeader)
            return "its chunk \"" + Excerpt(type) + "\" at byte " + std::to_string(at) + " declares " +
                   std::to_string(length) + " bytes, past the end of the file";
        if (type == "IEND") break;
        // Each step is at least 12 bytes, so the walk ends. A first chunk with 13 bytes of data
        // puts the next at 8 + 8 + 13 + 4 = 33.
        at += kHeader + length + kChecksum;
    }
    return {};
}

}  // namespace

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.Empty()) return Fail(path, "the image is empty");
    std::vector<unsigned char> encoded;
    if (stbi_write_png_to_func(AppendBytes, &encoded, image.Width(), image.Height(), 4, image.Data(),
                               image.Width() * 4) == 0)
        return Fail(path, "encoding failed");
    // Opening empties an existing file, so it waits until encoding has succeeded.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(path, "the file cannot be opened");
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes what is still buffered; testing the stream before that would miss a write
    // that fails only then.
    out.close();
    if (!out) return Fail(path, "writing failed");
    return true;
}

bool ReadPng(const std::string& path, PixelImage& image, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "the file cannot be opened";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodePng(bytes, image, problem);
}

bool DecodePng(std::string_view bytes, PixelImage& image, std::string& problem) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The decoder takes its size as an int, so a longer input is capped instead of wrapping to a
    // negative number.
    const int size = bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
    // Bytes that do not begin like a PNG have no chunks to walk and are left for the decoder to
    // refuse.
    if (bytes.starts_with("\x89PNG")) {
        if (std::string chunk = ChunkPastTheEnd(bytes); !chunk.empty()) {
            problem = "not a readable PNG (" + chunk + ")";
            return false;
        }
    }
    int width = 0, height = 0, channels = 0;
    // The header is read first, so a declared size nobody draws is never allocated.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
        (width > kMaxPictureSide || height > kMaxPictureSide)) {
        problem = "a PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels, larger than " +
                  std::to_string(kMaxPictureSide) + " on a side";
        return false;
    }
    // Asks for four channels whatever the file holds, which fixes the copy below at 4 bytes a
    // pixel; `channels` receives the file's own count.
    unsigned char* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!decoded) {
        problem = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    // The image is first touched here, so after a failure it still holds what it had before.
    image.Resize(width, height);
    std::memcpy(image.Data(), decoded, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(decoded);
    return true;
}

}  // namespace bt
