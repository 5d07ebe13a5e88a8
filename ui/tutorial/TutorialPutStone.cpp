/*
 * Registers the PutStone step, open at once; it needs a back that exists and holds no StoneMiddle.
 */
#include "ui/tutorial/TutorialPutStone.h"

void TutorialPutStone::OnFirstFrame() {
    const bt::Handle<TutorialPutStone> self(this);
    bt::GameObject* target = &GetGameObject();
    Regist(Tutorial::PutStone, target, nullptr, [self] {
        ContainerController* back = WorkerBack();
        return self && back && back->GetRoom(StackObjectType::StoneMiddle) == 0;
    });
}
