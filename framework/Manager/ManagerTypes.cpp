/*
 * Describes two enums and the managers' components to the type registry, so that values and fields
 * can be reached by name. The field names given here are strings of their own, tied to the members
 * only by the pointer beside them. The special action types are registered last, by their own
 * function.
 */
#include "framework/Manager/ManagerTypes.h"

#include <vector>

#include "framework/DeviceInfo.h"
#include "framework/Manager/EnvironmentManager.h"
#include "framework/Manager/GameManager.h"
#include "framework/Manager/GameState.h"
#include "framework/Manager/ReferenceBase.h"
#include "framework/Manager/ResourceBase.h"
#include "framework/Manager/SpecialActionTypes.h"
#include "platform/assets/TypeRegistry.h"

void RegisterManagerTypes() {
    using namespace ZOLVEK::Manager;
    std::vector<bt::EnumInfo<GameState>::Entry> states;
    // Reads the shared table, so a state added there is registered without an edit here.
    for (const auto& [name, value] : GameStateNames) states.emplace_back(std::string(name), value);
    bt::EnumInfo<GameState>::Register("GameState", std::move(states));
    using Device = DeviceInfo::DeviceType;
    // Spelled out by hand, so a new DeviceType value needs its own row here.
    bt::EnumInfo<Device>::Register("DeviceType", {{"iPad", Device::iPad},
                                                  {"Normal", Device::Normal},
                                                  {"AndroidNarrow", Device::AndroidNarrow},
                                                  {"iPhoneX", Device::iPhoneX},
                                                  {"SuperNarrow", Device::SuperNarrow},
                                                  {"Ads", Device::Ads}});

    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<GameManager>();
    types.Add<EnvironmentManager>().Field("volume", &EnvironmentManager::volume);
    types.Add<ResourceBase>().Field("order", &ResourceBase::order);
    types.Add<ReferenceBase>().Field("active", &ReferenceBase::active);
    RegisterSpecialActionTypes();
}
