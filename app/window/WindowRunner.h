#pragma once
// Plays the game scene in the desktop window until it is closed.
#include "app/runner/RunnerOptions.h"

// The exit code of `blacktop` without --headless for a window that could not be opened (no display,
// no OpenGL 3.3): callers may fall back to a headless run.
inline constexpr int kNoWindowExitCode = 3;

// 0 once the window is closed; 1 when the scene is missing; kNoWindowExitCode without a window.
int RunWindow(const RunnerOptions& options);
