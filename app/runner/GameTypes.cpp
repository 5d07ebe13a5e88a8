#include "app/runner/GameTypes.h"

#include "framework/FrameworkTypes.h"

void RegisterGameTypes() { RegisterFrameworkTypes(); }
