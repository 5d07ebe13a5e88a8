/*
 * Turns an upgrade type into a capacity. OnCreated makes the upgrade object once, and Room reads
 * its value at each call, so a changed value counts from the next query on.
 */
#include "gameplay/containers/ContainerRoomLimit.h"

#include <string>

#include "framework/DLLExtend.h"
#include "framework/Extend.h"
#include "framework/ReflectionHelp.h"
#include "platform/assets/EnumInfo.h"
#include "platform/core/GameObject.h"

void ContainerRoomLimit::OnCreated() {
    if (upgradeType == UpgradeType::None) return;
    const std::string_view name = bt::EnumInfo<UpgradeType>::NameOf(upgradeType);
    // A value without a name skips the lookup, and upgradeBase stays null for the report below.
    if (!name.empty()) upgradeBase = ReflectionHelp::CreateInstance<UpgradeBase>(DLLExtend::GetConfigTypeByAssembley(name));
    if (upgradeBase) return;
    std::string text = "ContainerRoomLimit on \"";
    text.append(GetGameObject().Path()).append("\": upgradeType ");
    text.append(name.empty() ? std::to_string(static_cast<int>(upgradeType)) : std::string(name));
    Extend::Error(text.append(" names no upgrade class; the capacity is unlimited"));
}

int ContainerRoomLimit::Room() const {
    if (upgradeType == UpgradeType::None || !upgradeBase) return Unlimited;
    // The cast drops the fraction: 12.9 gives 12.
    return static_cast<int>(upgradeBase->value);
}
