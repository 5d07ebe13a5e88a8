#include "app/runner/GameTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/Manager/ManagerTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/Material.h"
#include "ui/haptics/HapticsUiTypes.h"
#include "ui/coins/CoinUiTypes.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/joystick/JoystickTypes.h"
#include "ui/labels/LabelTypes.h"
#include "ui/panels/PanelTypes.h"
#include "ui/tutorial/TutorialTypes.h"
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
    RegisterCoinUiTypes();
    RegisterLabelTypes();
    RegisterTutorialTypes();
    // The game keeps each kind of data file in a folder of its own.
    bt::AssetDatabase::AddDataFolder<bt::Material>("Materials");
    bt::AssetDatabase::AddDataFolder<bt::Mesh>("Meshes");
}
