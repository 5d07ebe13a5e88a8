/*
 * Enters UpdateMode with its three values by name, and adds the UpdateManager class to the global
 * type registry that DLLExtend also searches.
 */
#include "framework/FrameworkTypes.h"

#include "framework/IUpdate.h"
#include "framework/UpdateManager.h"
#include "platform/assets/TypeRegistry.h"

void RegisterFrameworkTypes() {
    bt::EnumInfo<UpdateMode>::Register("UpdateMode", {{"Update", UpdateMode::Update},
                                                      {"FixedUpdate", UpdateMode::FixedUpdate},
                                                      {"LateUpdate", UpdateMode::LateUpdate}});
    bt::TypeRegistry::Global().Add<UpdateManager>();
}
