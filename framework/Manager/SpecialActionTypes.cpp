/*
 * Tells the type registry about the debug-key types: first the SpecialAction enum with its names,
 * then the table row, the manager and the single-key component with their fields.
 */
#include "framework/Manager/SpecialActionTypes.h"

#include <string>
#include <vector>

#include "framework/Manager/KeyboardActionMap.h"
#include "framework/Manager/RegistSpecialAction.h"
#include "framework/Manager/SpecialAction.h"
#include "framework/Manager/SpecialActionManager.h"
#include "platform/assets/TypeRegistry.h"

void RegisterSpecialActionTypes() {
    using namespace ZOLVEK::Manager;
    std::vector<bt::EnumInfo<SpecialAction>::Entry> actions;
    // Names are copied from the shared table, so an action added there is registered without a
    // change here.
    for (const auto& [name, value] : SpecialActionNames) actions.emplace_back(std::string(name), value);
    bt::EnumInfo<SpecialAction>::Register("SpecialAction", std::move(actions));

    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<KeyboardActionMap>()
        .Field("key", &KeyboardActionMap::key)
        .Field("specialAction", &KeyboardActionMap::specialAction);
    // `registKeyAction` is private; the manager befriends this global function, so its name and
    // namespace must match that declaration.
    types.Add<SpecialActionManager>().Field("registKeyAction", &SpecialActionManager::registKeyAction);
    // `call` is left out because OnFirstFrame builds it from these fields.
    types.Add<RegistSpecialAction>()
        .Field("keyCode", &RegistSpecialAction::keyCode)
        .Field("target", &RegistSpecialAction::target)
        .Field("methodInfo", &RegistSpecialAction::methodInfo)
        .Field("parameterValues", &RegistSpecialAction::parameterValues)
        .Field("index", &RegistSpecialAction::index);
}
