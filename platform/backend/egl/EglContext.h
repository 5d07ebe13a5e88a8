#pragma once
// An OpenGL 3.3 core context without a window or a display server: EGL on Mesa's surfaceless
// platform, made current on creation. Frames go into framebuffer objects (the GL device's own).
// The EGL display is the process's one for that platform and stays initialised until exit.
// The EGL and GL headers stay inside this folder's sources.
#include <memory>
#include <string>

namespace bt {

class EglContext {
public:
    // nullptr with `error` naming the step that failed (a library missing, no surfaceless platform,
    // no context of the needed version).
    static std::unique_ptr<EglContext> CreateSurfaceless(std::string& error);
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    ~EglContext();

private:
    EglContext() = default;

    void* display = nullptr;  // EGLDisplay
    void* context = nullptr;  // EGLContext
};

}  // namespace bt
