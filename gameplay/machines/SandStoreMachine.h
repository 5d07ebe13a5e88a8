#pragma once
// A Set pad that shows its contents as a sand heap: it widens with the first 10 units, then only
// rises, until it is above 1.5 high; from there it keeps its size (also while the tray empties)
// until the tray is down to 10 units again. The tray tells only when it has a capacity component.
#include "gameplay/machines/StoreMachine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class SandStoreMachine : public StoreMachine {
public:
    static constexpr int WideningRoom = 10;
    static constexpr float TallestGrowingHeight = 1.5f;

    // The visible heap, scaled by the tray's used room.
    bt::Handle<bt::GameObject> sand;

protected:
    void OnFirstFrame() override;

private:
    void ScaleHeap(int room);
};
