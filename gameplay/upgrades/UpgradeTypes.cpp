/*
 * Registers the upgrade enum's names and the upgrade classes. The two sets of names must stay
 * equal, because a class is looked up by the name of its enum value.
 */
#include "gameplay/upgrades/UpgradeTypes.h"

#include "gameplay/upgrades/AsphaltCapacity.h"
#include "gameplay/upgrades/ShovelCapacity.h"
#include "gameplay/upgrades/UpgradeBase.h"
#include "gameplay/upgrades/UpgradeType.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"

void RegisterUpgradeTypes() {
    using Type = UpgradeType;
    bt::EnumInfo<Type>::Register("UpgradeType", {{"None", Type::None},
                                                 {"ShovelCapacity", Type::ShovelCapacity},
                                                 {"AsphaltCapacity", Type::AsphaltCapacity}});
    // Plain classes: capacity components make them by the name of their UpgradeType.
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // Holds pure virtual methods, so only the two derived classes can be made; each names it as
    // its base.
    types.Add<UpgradeBase>();
    types.Add<ShovelCapacity>().Base<UpgradeBase>();
    types.Add<AsphaltCapacity>().Base<UpgradeBase>();
}
