/*
 * Opens a window with an OpenGL context and drives the game's frames from SDL's event queue.
 * Open() builds the object step by step; when a later step fails, the destructor releases what was
 * already made. Run() alternates between draining events and calling the frame function, while the
 * presenter draws through the device and swaps the window. The metrics tie these together: size
 * events refresh them, and they decide whether frames run, how large the picture is presented and
 * what the input source is told.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/log/Log.h"

namespace bt {

namespace {

// SDL keeps only its latest message, so this is called before any cleanup that could replace it.
std::string SdlError(const std::string& step) {
    return step + ": " + SDL_GetError();
}

// Without a display SDL falls back to drivers that show nothing; a window there would run unseen
// for ever. They still serve when asked for by name (SDL_VIDEODRIVER).
bool ShowsNothing(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    // An empty SDL_VIDEODRIVER counts as not asking. With it set to "dummy", the name matches but
    // the result is false, so the window opens.
    return (name == "offscreen" || name == "dummy") && !(asked && *asked);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // The input method draws its own candidate list while a name is composed, as players expect.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SdlError("no display (the video system will not start)");
        return nullptr;
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display (only SDL's \"") + SDL_GetCurrentVideoDriver() +
                "\" video driver, which shows nothing)";
        // No SdlWindow exists yet whose destructor would balance the successful init, so it is
        // done by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn, with depth and multisampling, in the device's own framebuffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    made->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window) {
        error = SdlError("cannot open a window");
        return nullptr;
    }
    made->context = SDL_GL_CreateContext(made->window);
    if (!made->context) {
        error = SdlError("no OpenGL 3.3 core context");
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Warning(SdlError("no vsync"));
    made->device = GlRenderDevice::Create(error);
    if (!made->device) return nullptr;
    // Run() may start before any size event arrives, and Showing() needs a drawable size above
    // zero.
    made->UpdateMetrics();
    return made;
}

SdlWindow::~SdlWindow() {
    // The device frees its GL objects while the context is still current.
    device.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Run(const std::function<void(float seconds)>& frame) {
    const auto ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (PumpEvents()) {
        if (!Showing()) {
            // The null argument leaves the event queued for the next PumpEvents(); the timeout has
            // the flags checked again at least every 100 ms.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Subtracting whole ticks first keeps precision: 16,667 ticks at 1,000,000 per second give
        // about 0.0167 seconds.
        frame(static_cast<float>(static_cast<double>(now - last) / ticksPerSecond));
        last = now;
    }
}

bool SdlWindow::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMetrics();
        } else if (Showing()) {
            // Events that come while no frames run are dropped, so they cannot pile up.
            input.Queue(event);
        }
    }
    return open;
}

void SdlWindow::UpdateMetrics() {
    SDL_GetWindowSize(window, &metrics.windowWidth, &metrics.windowHeight);
    // On a display with two pixels per unit, a 540 by 960 window has a 1080 by 1920 drawable.
    SDL_GL_GetDrawableSize(window, &metrics.drawableWidth, &metrics.drawableHeight);
    input.SetMetrics(metrics);
}

bool SdlWindow::Showing() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 &&
           metrics.drawableWidth > 0 && metrics.drawableHeight > 0;
}

void SdlWindow::Presenter::Draw(const RenderFrame& frame) {
    window.device->Draw(frame);
    window.device->Present(window.metrics.drawableWidth, window.metrics.drawableHeight);
    SDL_GL_SwapWindow(window.window);
}

bool SdlWindow::Presenter::ReadPixels(PixelImage& out) {
    return window.device->ReadPixels(out);
}

bool SdlWindow::Presenter::ReadTexture(const PictureImage& picture, PixelImage& out) {
    return window.device->ReadTexture(picture, out);
}

}  // namespace bt
