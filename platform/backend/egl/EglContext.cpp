/*
 * Opens an OpenGL context with no window by going through EGL step by step: libraries, platform,
 * display, config, context, then making it current. A step that fails fills in the error and
 * returns nullptr. What was already made is stored in the EglContext as soon as it exists, so its
 * destructor cleans up after a failure as well as after normal use.
 */
#include "platform/backend/egl/EglContext.h"

#include <dlfcn.h>
#include <epoxy/egl.h>

#include <cstdio>

namespace bt {

namespace {

std::string ErrorName(EGLint code) {
    switch (code) {
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS:
            return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER:
            return "EGL_BAD_PARAMETER";
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(code));
            return text;
        }
    }
}

// eglGetError reports on the latest EGL call in this thread and resets the code, so this must run
// straight after the call that failed.
std::string Failed(const char* step) {
    return std::string(step) + " failed: " + ErrorName(eglGetError());
}

// epoxy ends the process when a library it needs is missing; look first, and say which.
bool CanLoad(const char* library) {
    // Only a probe: the handle is closed at once.
    void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::CreateSurfaceless(std::string& error) {
    if (!CanLoad("libEGL.so.1")) {
        error = "cannot load libEGL.so.1 (install libegl1 and libgl1-mesa-dri)";
        return nullptr;
    }
    // Either library will do, so the error appears only when both are missing.
    if (!CanLoad("libOpenGL.so.0") && !CanLoad("libGL.so.1")) {
        error = "cannot load libOpenGL.so.0 or libGL.so.1 (install libopengl0 or libgl1)";
        return nullptr;
    }
    // EGL_NO_DISPLAY asks for client extensions, which can be queried before any display exists.
    // The platform call below depends on both.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    std::unique_ptr<EglContext> made(new EglContext());
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = Failed("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = Failed("eglInitialize on the surfaceless platform");
        return nullptr;
    }
    // Stored only once initialised, because the destructor makes EGL calls on any display it finds
    // here.
    made->display = display;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
        error =
            "the EGL display cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
        return nullptr;
    }
    // EGL's default API is OpenGL ES; without this, eglCreateContext would not make a desktop
    // OpenGL context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = Failed("eglBindAPI(EGL_OPENGL_API)");
        return nullptr;
    }
    // The surface type is named because EGL otherwise looks for configs that can draw to windows.
    // No pbuffer is created.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked too. In that
    // case eglGetError would have no failure to name, and the message is fixed text.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0) {
        error = "EGL has no config for desktop OpenGL on the surfaceless platform";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = Failed("eglCreateContext for OpenGL 3.3 core");
        return nullptr;
    }
    // Stored before it is made current, so that a failure there still destroys it.
    made->context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = Failed("eglMakeCurrent without a surface");
        return nullptr;
    }
    return made;
}

// Releases the context before destroying it, since EGL puts off destroying a context that is still
// current. A null display means creation stopped before anything needed undoing.
EglContext::~EglContext() {
    if (!display) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    // The display stays up: EGL hands every caller the same one per platform, so terminating it would
    // pull it from under any other context, and Mesa loses memory when it is torn down and made again.
}

}  // namespace bt
