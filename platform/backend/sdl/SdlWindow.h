#pragma once
// The desktop window: a resizable, high-DPI aware SDL window with an OpenGL 3.3 core context and
// vsync, the GL device showing each frame in it, and the input source for its events. The loop
// runs until the window is closed and skips frames while the window is minimised or hidden.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/render/IRenderDevice.h"

struct SDL_Window;

namespace bt {

class GlRenderDevice;

struct WindowOptions {
    std::string title = "Blacktop";
    int width = 540;  // window units; the drawable may have more pixels
    int height = 960;
};

class SdlWindow {
public:
    // nullptr with `error` naming the step that failed: no display (the video system will not
    // start), no window, no OpenGL 3.3 core context, or no GL device.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Draws each frame and shows it in the window.
    IRenderDevice& RenderDevice() { return presenter; }
    sdl::InputSource& GetInput() { return input; }
    int DrawableWidth() const { return metrics.drawableWidth; }
    int DrawableHeight() const { return metrics.drawableHeight; }

    // Until the window is closed: gathers events, then calls `frame` with the real seconds since
    // the last frame (time while minimised does not count).
    void Run(const std::function<void(float seconds)>& frame);

private:
    class Presenter final : public IRenderDevice {
    public:
        explicit Presenter(SdlWindow& window) : window(window) {}
        void Draw(const RenderFrame& frame) override;
        bool ReadPixels(PixelImage& out) override;
        bool ReadTexture(const PictureImage& picture, PixelImage& out) override;

    private:
        SdlWindow& window;
    };

    SdlWindow() = default;
    // False once the window is asked to close.
    bool PumpEvents();
    void UpdateMetrics();
    bool Showing() const;

    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    std::unique_ptr<GlRenderDevice> device;
    Presenter presenter{*this};
    sdl::InputSource input;
    sdl::WindowMetrics metrics;
};

}  // namespace bt
