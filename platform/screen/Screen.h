#pragma once
// The drawable surface's size in pixels, as the window, the browser or `--screen` reports it.
namespace bt {

class Screen {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    // A size below one pixel is kept at one, so ratios and conversions never divide by zero.
    void SetSize(int newWidth, int newHeight) {
        width = newWidth < 1 ? 1 : newWidth;
        height = newHeight < 1 ? 1 : newHeight;
    }

private:
    int width = 1080;
    int height = 1920;
};

}  // namespace bt
