/*
 * Watches the worker's sand and stone loads and blinks or hides one label for both. The callbacks
 * bound on the first frame drive it.
 */
#include "ui/labels/MAXUI.h"

#include "gameplay/player/Player.h"
#include "platform/log/Log.h"
#include "platform/text/WorldTextTweens.h"

void MAXUI::OnFirstFrame() {
    WorldUI::OnFirstFrame();
    Player* player = Player::Active();
    ContainerController* back = player ? player->container.Get() : nullptr;
    if (!back) {
        bt::Log::Error(GetGameObject().Path() + ": no worker's back to watch for a full load");
        return;
    }
    const bt::Handle<MAXUI> self(this);
    for (StackObjectType type : {StackObjectType::SandBig, StackObjectType::StoneMiddle})
        back->RegistOnRoomChangeAction(type, [self](int room, int maxRoom) {
            if (MAXUI* label = self.Get()) label->ShowText(room, maxRoom);
        });
}

void MAXUI::ShowText(int room, int maxRoom) {
    bt::WorldTextLabel* label = text.Get();
    if (!label) return;
    if (room == maxRoom) {
        tween.Kill();
        label->SetAlpha(0.0f);
        // An odd count ends the Yoyo on the visible side: in, out, in, 0.7 s each. A room of 0
        // below maxRoom takes neither branch and leaves the label alone.
        tween = bt::Tween::Fade(*label, 1.0f, 0.7f).SetEase(bt::Ease::Linear).SetLoops(3, bt::LoopType::Yoyo);
    } else if (room > 0) {
        tween.Kill();
        label->SetAlpha(0.0f);
    }
}
