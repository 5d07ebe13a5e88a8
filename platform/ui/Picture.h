#pragma once
// A picture by asset path: "UI/Upgrade/ShovelCapacity" is the SVG file
// assets/UI/Upgrade/ShovelCapacity.svg under the current asset root. Only what the canvas needs is
// read here, the pixel size from the root element's width and height (or its viewBox); the renderer
// draws the PNG rasterised from it at build time. Pictures are cached by file, failures too, until the world goes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace bt {

struct Picture {
    std::string assetPath;
    std::string file;
    std::string rasterFile;  // the PNG the renderer draws, made from `file` at build time
    Vector2 size;            // pixels, as the SVG declares

    // nullptr, with an error naming the path (and `user`, when given), if it is missing or unreadable.
    static std::shared_ptr<const Picture> Load(std::string_view assetPath, std::string_view user = {});
    // What drawing the picture takes, for the asset checker: Load's checks without its log, then
    // the raster read as the renderer reads it. False with the reason.
    static bool Check(std::string_view assetPath, std::string& problem);
    // The renderer's reader of rasters, which this layer cannot reach; until one is plugged in,
    // Check looks at the SVG alone.
    using RasterReader = bool (*)(const Picture& picture, std::string& problem);
    static void SetRasterReader(RasterReader reader);
    // Reads the size from the text of an SVG file; false with the reason in `problem` if it has none.
    static bool ReadSvgSize(std::string_view svg, Vector2& size, std::string& problem);
};

}  // namespace bt
