/*
 * Reads picture files into memory, converts them to premultiplied colours and keeps them for the
 * callers of Of, who share one image per file. The cache lives in a function's static and is
 * emptied by a statics reset, which ends the life of the images handed out.
 */
#include "platform/render/PictureImage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Statics.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Picture.h"

namespace bt {

namespace {

struct ImageCache {
    std::map<std::string, std::unique_ptr<PictureImage>, std::less<>> images;  // nullptr: failed
    std::uint64_t nextKey = 1;
    bool resetRegistered = false;
};

ImageCache& Cache() {
    static ImageCache cache;
    // A statics reset drops its callbacks once run, so the reset re-arms on the next use.
    if (!cache.resetRegistered) {
        cache.resetRegistered = true;
        Statics::OnReset([] {
            // `nextKey` is not set back: keys go on rising after a reset, so an image read later
            // cannot take the key of an earlier one.
            cache.images.clear();
            cache.resetRegistered = false;
        });
    }
    return cache;
}

void Premultiply(PixelImage& image) {
    Color32* pixel = image.Data();
    for (int i = 0, count = image.Width() * image.Height(); i < count; ++i, ++pixel) {
        const unsigned alpha = pixel->a;
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
        pixel->r = static_cast<std::uint8_t>((pixel->r * alpha + 127) / 255);
        pixel->g = static_cast<std::uint8_t>((pixel->g * alpha + 127) / 255);
        pixel->b = static_cast<std::uint8_t>((pixel->b * alpha + 127) / 255);
    }
}

}  // namespace

void Unpremultiply(PixelImage& image) {
    Color32* pixel = image.Data();
    for (int i = 0, count = image.Width() * image.Height(); i < count; ++i, ++pixel) {
        const unsigned alpha = pixel->a;
        // Without this the division below would be by zero.
        if (alpha == 0) {
            *pixel = {0, 0, 0, 0};
            continue;
        }
        // Rounding loses a little: 100 at alpha 128 gives 25564 / 128 = 199, where 200 went in.
        // The cap holds colours greater than their alpha within a byte.
        const auto straight = [alpha](unsigned value) {
            return static_cast<std::uint8_t>(std::min(255u, (value * 255 + alpha / 2) / alpha));
        };
        pixel->r = straight(pixel->r);
        pixel->g = straight(pixel->g);
        pixel->b = straight(pixel->b);
    }
}

const PictureImage* PictureImage::Of(const Picture& picture) {
    ImageCache& cache = Cache();
    // A null entry counts as found, so a file that failed is neither read nor logged again.
    if (auto it = cache.images.find(picture.rasterFile); it != cache.images.end()) return it->second.get();
    auto image = std::make_unique<PictureImage>();
    std::string problem;
    if (!ReadPng(picture.rasterFile, image->pixels, problem)) {
        Log::Error("picture \"" + picture.assetPath + "\": its rasterised image \"" + picture.rasterFile +
                   "\" is unusable: " + problem + "; it is drawn as its colour alone");
        image.reset();
    } else {
        Premultiply(image->pixels);
        // Only a usable image takes a key; as they start at 1, 0 stays the mark of an image
        // without one.
        image->key = cache.nextKey++;
    }
    return cache.images.emplace(picture.rasterFile, std::move(image)).first->second.get();
}

}  // namespace bt
