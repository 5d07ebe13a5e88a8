#pragma once
// A render device that draws into memory: the GL device on a surfaceless EGL context. For
// `--render` runs, screenshots, tests and benchmarks on machines without a screen.
#include <memory>
#include <string>

#include "platform/render/IRenderDevice.h"

namespace bt {

// nullptr with `error` naming what failed (EGL, the context, or the GL device).
std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(std::string& error);
// The same for frames of width x height, and nullptr too when this GL cannot draw frames that
// large, with `error` naming the largest it can.
std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(int width, int height, std::string& error);

}  // namespace bt
