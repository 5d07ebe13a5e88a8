#include "app/runner/GameTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/Manager/ManagerTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/PlatformTypes.h"
#include "ui/haptics/HapticsUiTypes.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/joystick/JoystickTypes.h"
#include "ui/panels/PanelTypes.h"
#include "world/WorldTypes.h"

void RegisterGameTypes() {
    RegisterPlatformTypes();
    RegisterFrameworkTypes();
    RegisterManagerTypes();
    RegisterGameplayTypes();
    RegisterWorldTypes();
    // The panels' order here is the order the UI builds them in.
    RegisterUiFrameworkTypes();
    RegisterPanelTypes();
    RegisterHapticsUiTypes();
    RegisterJoystickTypes();
}
