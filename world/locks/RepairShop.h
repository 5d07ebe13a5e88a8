#pragma once
// Where the worker stops to buy upgrades: walking in freezes it, frames the shop with virCamera
// and turns the worker to waitTrans over a second; then it may walk again and the upgrade panel
// shows. Walking out returns the view to the worker.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class RepairShop : public bt::Component {
public:
    bt::Handle<bt::GameObject> waitTrans;
    bt::Handle<bt::GameObject> virCamera;

    // Times the upgrade panel was asked for, shown or not (no panel attached).
    int PanelRequests() const { return panelRequests; }

protected:
    void OnTriggerEntered(bt::Collider& other) override;
    void OnTriggerExited(bt::Collider& other) override;

private:
    bt::TweenHandle move;
    bt::TweenHandle turn;
    int panelRequests = 0;
};
