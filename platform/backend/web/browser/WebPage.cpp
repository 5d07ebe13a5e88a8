#include "platform/backend/web/browser/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/log/Log.h"

namespace bt::web {

namespace {

constexpr const char* kPageCanvas = "#canvas";

WebPage& PageOf(void* data) { return *static_cast<WebPage*>(data); }

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    if (event->hidden)
        PageOf(data).Hide();
    else
        PageOf(data).Show();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int /*type*/, const void* /*reserved*/, void* data) {
    PageOf(data).LoseContext();
    // Taken, which is what asks the browser to restore the context later.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int /*type*/, const void* /*reserved*/, void* data) {
    PageOf(data).RestoreContext();
    return EM_TRUE;
}

void StepPage(void* data) { PageOf(data).Step(); }

// The device draws with depth and multisampling into its own framebuffer and copies the result onto
// the canvas, which needs none of them.
int CreateWebGl2Context() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const auto context = static_cast<int>(emscripten_webgl_create_context(kPageCanvas, &attributes));
    if (context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS) return context;
    if (context > 0) emscripten_webgl_destroy_context(context);
    return 0;
}

}  // namespace

std::unique_ptr<WebPage> WebPage::Open(std::string& error) {
    std::unique_ptr<WebPage> page(new WebPage());
    page->context = CreateWebGl2Context();
    if (page->context <= 0) {
        error = "no WebGL2 on this browser";
        return nullptr;
    }
    if (!page->MakeDevice(error)) return nullptr;
    emscripten_set_visibilitychange_callback(page.get(), EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kPageCanvas, page.get(), EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kPageCanvas, page.get(), EM_FALSE, OnContextRestored);
    page->UpdateMetrics();
    return page;
}

WebPage::~WebPage() {
    device.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool WebPage::MakeDevice(std::string& error) {
    device = GlRenderDevice::Create(error);
    return device != nullptr;
}

void WebPage::Run(std::function<void(float seconds)> newFrame) {
    frame = std::move(newFrame);
    lastMilliseconds = emscripten_get_now();
    // Never returns: what lives on the caller's stack lives as long as the page.
    emscripten_set_main_loop_arg(StepPage, this, 0, EM_TRUE);
    __builtin_unreachable();
}

void WebPage::Step() {
    if (hidden) return;
    const double now = emscripten_get_now();
    const auto seconds = static_cast<float>((now - lastMilliseconds) / 1000.0);
    lastMilliseconds = now;
    UpdateMetrics();
    frame(seconds);
}

void WebPage::UpdateMetrics() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kPageCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width != metrics.drawableWidth || height != metrics.drawableHeight)
        emscripten_set_canvas_element_size(kPageCanvas, width, height);
    metrics = {std::max(cssWidth, 1.0), std::max(cssHeight, 1.0), width, height};
    input.SetMetrics(metrics);
}

void WebPage::Hide() {
    if (hidden) return;
    hidden = true;
    emscripten_pause_main_loop();
    if (onHidden) onHidden();
}

void WebPage::Show() {
    if (!hidden) return;
    hidden = false;
    lastMilliseconds = emscripten_get_now();
    emscripten_resume_main_loop();
}

void WebPage::LoseContext() {
    if (contextLost) return;
    contextLost = true;
    Log::Warning("the WebGL context is lost: the game plays on undrawn until the browser restores it");
}

void WebPage::RestoreContext() {
    // What the old device held died with the context; a new context and device upload it all again.
    device.reset();
    emscripten_webgl_destroy_context(context);
    context = CreateWebGl2Context();
    // The old device's last calls on the dead objects left errors that are not the new device's.
    for (int i = 0; context > 0 && i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    std::string error;
    if (context <= 0 || !MakeDevice(error)) {
        Log::Error("the WebGL context came back unusable: " + (error.empty() ? std::string("no context") : error));
        return;
    }
    contextLost = false;
    ++contextsRestored;
    Log::Info("the WebGL context is restored");
}

void WebPage::Presenter::Draw(const RenderFrame& frame) {
    // The browser tells of a loss only after the frame it happened in: ask before drawing into it.
    if (!page.contextLost && emscripten_is_webgl_context_lost(page.context)) page.LoseContext();
    if (page.contextLost || !page.device) return;
    page.device->Draw(frame);
    page.device->Present(page.metrics.drawableWidth, page.metrics.drawableHeight);
    ++page.framesShown;
}

bool WebPage::Presenter::ReadPixels(PixelImage& out) {
    return !page.contextLost && page.device && page.device->ReadPixels(out);
}

bool WebPage::Presenter::ReadTexture(const PictureImage& picture, PixelImage& out) {
    return !page.contextLost && page.device && page.device->ReadTexture(picture, out);
}

}  // namespace bt::web
