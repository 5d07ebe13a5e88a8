/*
 * Registers the GetAsphalt step with this object as its target, done at the first asphalt on the
 * worker's back.
 */
#include "ui/tutorial/TutorialGetAsphalt.h"

void TutorialGetAsphalt::OnFirstFrame() {
    const bt::Handle<TutorialGetAsphalt> self(this);
    bt::GameObject* target = &GetGameObject();
    Require(static_cast<bool>(container), "container");
    Regist(
        Tutorial::GetAsphalt, target,
        [self] {
            // Without a tray the step stays locked, so the arrow does not point.
            const ContainerObject* tray = self ? self->container.Get() : nullptr;
            return tray && !tray->Empty();
        },
        [self] {
            ContainerController* back = WorkerBack();
            return self && back && back->GetRoom(StackObjectType::Asphalt) != 0;
        });
}
