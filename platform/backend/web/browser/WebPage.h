#pragma once
// The game's page: a WebGL2 context on the page's <canvas id="canvas">, the GL device showing each
// frame on it, and the input source for the page's events. Features: the canvas drawn at the
// device's pixel ratio and kept at its CSS size; the browser's main loop (one call a display frame);
// the page going to the background pauses the loop and tells the game; a lost WebGL context stops the
// drawing and a restored one gets a fresh device, while the game plays on untouched.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/web/browser/WebInputSource.h"
#include "platform/render/IRenderDevice.h"

namespace bt {

class GlRenderDevice;

namespace web {

class WebPage {
public:
    // nullptr with `error` saying what is missing (no WebGL2, no usable GL device).
    static std::unique_ptr<WebPage> Open(std::string& error);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;
    ~WebPage();

    IRenderDevice& RenderDevice() { return presenter; }
    WebInputSource& GetInput() { return input; }
    int DrawableWidth() const { return metrics.drawableWidth; }
    int DrawableHeight() const { return metrics.drawableHeight; }
    int FramesShown() const { return framesShown; }
    int ContextsRestored() const { return contextsRestored; }

    // Called as the page goes to the background, after the last frame before it.
    void SetHiddenHandler(std::function<void()> handler) { onHidden = std::move(handler); }
    // Hands the loop to the browser and does not return: `frame` gets the real seconds since the last
    // frame (time in the background does not count).
    [[noreturn]] void Run(std::function<void(float seconds)> frame);

    // For the browser's handlers.
    void Hide();
    void Show();
    void LoseContext();
    void RestoreContext();
    void Step();

private:
    class Presenter final : public IRenderDevice {
    public:
        explicit Presenter(WebPage& page) : page(page) {}
        void Draw(const RenderFrame& frame) override;
        bool ReadPixels(PixelImage& out) override;
        bool ReadTexture(const PictureImage& picture, PixelImage& out) override;

    private:
        WebPage& page;
    };

    WebPage() = default;
    bool MakeDevice(std::string& error);
    void UpdateMetrics();

    int context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<GlRenderDevice> device;
    Presenter presenter{*this};
    WebInputSource input;
    CanvasMetrics metrics;
    std::function<void(float)> frame;
    std::function<void()> onHidden;
    double lastMilliseconds = 0;
    bool hidden = false;
    bool contextLost = false;
    int framesShown = 0;
    int contextsRestored = 0;
};

}  // namespace web
}  // namespace bt
