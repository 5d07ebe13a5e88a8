/*
 * Adds the haptics button to the global type registry and ties three field names to its public
 * members.
 */
#include "ui/haptics/HapticsUiTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "ui/haptics/VibratorBtnUI.h"

void RegisterHapticsUiTypes() {
    bt::TypeRegistry::Global()
        .Add<VibratorBtnUI>()
        .Field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite)
        .Field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite)
        .Field("hideWithoutHaptics", &VibratorBtnUI::hideWithoutHaptics);
}
