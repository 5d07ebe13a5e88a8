#pragma once
// A render device that draws into memory: the GL device on a surfaceless EGL context. For
// `--render` runs, screenshots, tests and benchmarks on machines without a screen.
#include <memory>
#include <string>

#include "platform/render/IRenderDevice.h"

namespace bt {

// nullptr with `error` naming what failed (EGL, the context, or the GL device).
std::unique_ptr<IRenderDevice> OpenOffscreenRenderDevice(std::string& error);

}  // namespace bt
