/*
 * Hooks the overview camera to its special action on the first frame and then hides it; the action
 * shows the object and a delayed call hides it again.
 */
#include "world/locks/GlobalCamera.h"

#include "framework/Manager/SpecialActionManager.h"
#include "framework/TimeHelp.h"
#include "platform/core/GameObject.h"

void GlobalCamera::OnFirstFrame() {
    using ZOLVEK::Manager::SpecialActionManager;
    if (SpecialActionManager* actions = SpecialActionManager::Instance())
        actions->RegistSpecialAction(SpecialAction::GlobalCamera, *this,
                                     SpecialActionManager::Action::Keyed(this, [self = bt::Handle<GlobalCamera>(this)] {
                                         if (GlobalCamera* live = self.Get()) live->ShortTimeShowCamera(4.0f);
                                     }));
    GetGameObject().SetActive(false);
}

void GlobalCamera::ShortTimeShowCamera(float time) {
    GetGameObject().SetActive(true);
    // The delayed call holds the game object's handle, as switching it off needs nothing from this
    // component.
    TimeHelp::Delay(
        this,
        [view = bt::Handle<bt::GameObject>(GetGameObject())] {
            if (bt::GameObject* live = view.Get()) live->SetActive(false);
        },
        time);
}
