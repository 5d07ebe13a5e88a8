#include "app/runner/GameTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/PlatformTypes.h"

void RegisterGameTypes() {
    RegisterPlatformTypes();
    RegisterFrameworkTypes();
}
