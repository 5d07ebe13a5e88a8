/*
 * Turns the method name from the scene data into a ready `call` once, on the first frame, then
 * polls the key every frame and runs that call on the target. A bind that fails leaves `call`
 * empty, which keeps OnFrame idle.
 */
#include "framework/Manager/RegistSpecialAction.h"

#include "framework/Extend.h"
#include "framework/Manager/SpecialActionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void RegistSpecialAction::OnFirstFrame() {
    if (methodInfo.empty()) return;
    const std::string where = "RegistSpecialAction on " + GetGameObject().Path() + ": ";
    bt::Component* component = target.Get();
    if (!component) {
        Extend::Error(where + "methodInfo \"" + methodInfo + "\" has no target to run on");
        return;
    }
    const bt::TypeInfo* type = bt::TypeRegistry::Global().Of(*component);
    if (!type) {
        Extend::Error(where + "target " + component->GetGameObject().Path() +
                      " is of a type the registry does not know");
        return;
    }
    std::string problem;
    call = type->BindMethod(methodInfo, parameterValues, problem);
    if (!call) Extend::Error(where + "methodInfo \"" + methodInfo + "\": " + problem);
}

void RegistSpecialAction::OnFrame() {
    // `keyCode` is tested before it is dereferenced, since the scene may leave it unset.
    if (!call || !keyCode || !GetGameObject().GetWorld().GetInput().GetKeyDown(*keyCode)) return;
    // Letters typed into a text field are no debug keys, as for the key table.
    if (const auto* manager = ZOLVEK::Manager::SpecialActionManager::Existing();
        manager && manager->keyBoardUse)
        return;
    // The handle is read again at the press: a target destroyed since the bind gets no call.
    if (bt::Component* component = target.Get()) call(component);
}
