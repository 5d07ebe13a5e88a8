#pragma once
// An 8-bit RGBA picture in memory: what a screen capture reads back and a PNG file holds. Rows run
// from the top, as in picture files; screen y grows upward, so screen pixel (x, y) is row
// Height() - 1 - y.
#include <cstddef>
#include <vector>

#include "platform/math/Color.h"

namespace bt {

class PixelImage {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return pixels.empty(); }

    // Keeps the capacity it has, so a capture into the same image each frame allocates nothing.
    void Resize(int newWidth, int newHeight) {
        width = newWidth > 0 ? newWidth : 0;
        height = newHeight > 0 ? newHeight : 0;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }

    Color32& At(int x, int row) { return pixels[Index(x, row)]; }
    const Color32& At(int x, int row) const { return pixels[Index(x, row)]; }
    const Color32& AtScreen(int x, int y) const { return At(x, height - 1 - y); }

    Color32* Data() { return pixels.data(); }
    const Color32* Data() const { return pixels.data(); }

private:
    std::size_t Index(int x, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace bt
