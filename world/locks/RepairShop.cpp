/*
 * Runs the shop visit from trigger events: entering freezes the worker, switches the shop view on
 * and starts two tweens, whose end frees the worker and asks for the upgrade panel. Leaving only
 * switches the view off.
 */
#include "world/locks/RepairShop.h"

#include "framework/Layer.h"
#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "world/locks/UpgradePanelLink.h"

void RepairShop::OnTriggerEntered(bt::Collider& other) {
    // Other colliders, such as those of cars, must not start a visit.
    if (other.GetGameObject().Layer() != Layer::Player) return;
    Player* worker = Player::Active();
    if (!worker) return;
    worker->ActiveMove(false);
    if (bt::GameObject* view = virCamera.Get()) view->SetActive(true);
    const bt::GameObject* spot = waitTrans.Get();
    if (!spot) return;
    // Walking in again starts over from wherever the last visit's tweens had got to.
    move.Kill();
    turn.Kill();
    bt::Transform& body = worker->GetTransform();
    move = bt::Tween::Move(body, spot->GetTransform().Position(), 1.0f);
    turn = bt::Tween::Rotate(body, spot->GetTransform().EulerAngles(), 1.0f);
    // Both tweens last one second, so the end of the turn stands for the end of the move as well.
    turn.OnComplete([self = bt::Handle<RepairShop>(this)] {
        if (Player* live = Player::Active()) live->ActiveMove(true);
        if (RepairShop* shop = self.Get()) ++shop->panelRequests;
        UpgradePanelLink::Current().Show();
    });
}

void RepairShop::OnTriggerExited(bt::Collider& other) {
    if (other.GetGameObject().Layer() != Layer::Player) return;
    if (bt::GameObject* view = virCamera.Get()) view->SetActive(false);
}
