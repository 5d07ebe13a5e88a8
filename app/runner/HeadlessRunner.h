#pragma once
// Runs the game scene for a number of fixed frames with scripted input and writes its state.
#include "app/runner/RunnerOptions.h"

// The process exit code: 0 on success; 1 when --check-assets found errors, the scene is missing,
// the --input file cannot be read, the --state-json file cannot be written, or --render finds no
// usable EGL / GL or one that cannot draw frames of the --screen size; 2 when the --out folder
// cannot be made.
int RunHeadless(const RunnerOptions& options);
