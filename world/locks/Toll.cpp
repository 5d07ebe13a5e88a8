/*
 * Locking acts at once, while unlocking first demands a route, then starts the growth, joins the
 * scene manager and enables the collider. The barrier runs as a chain of two tweens, where the end
 * of the lift starts the lowering and, for a car bound for the city, pays the coin.
 */
#include "world/locks/Toll.h"

#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"
#include "world/level/SceneManager.h"

void Toll::UnLock(bool unlock) {
    bt::GameObject* model = render.Get();
    if (!unlock) {
        if (model) model->GetTransform().SetLocalScale(bt::Vector3::Zero());
        if (bt::BoxCollider* volume = boxCollider.Get()) volume->SetEnabled(false);
        return;
    }
    if (!HasRoute()) {
        // Names one missing end at a time: with both unset only born is reported, and the reported
        // flag silences later calls.
        if (!reported) ReportData("Toll", std::string(born ? "die" : "born") + " is not set: the toll takes no cars");
        reported = true;
        return;
    }
    // From flat, also when it never was locked (a road restored as asphalt), so it always grows.
    if (model) {
        model->GetTransform().SetLocalScale(bt::Vector3::Zero());
        bt::Tween::Scale(model->GetTransform(), 1.0f, 0.5f).SetEase(bt::Ease::OutBack);
    }
    unlocked = true;
    if (auto* scenes = ZOLVEK::Manager::SceneManager::Existing()) scenes->AddToll(*this);
    if (bt::BoxCollider* volume = boxCollider.Get()) volume->SetEnabled(true);
}

void Toll::TrapAnim(bool toCity) {
    // Both tweens go first, so that an unfinished lift or lowering does not fight the new one over
    // the arm's rotation.
    upTween.Kill();
    downTween.Kill();
    bt::GameObject* arm = trap.Get();
    if (!arm) return;
    bt::Audio::Play("Horn");
    upTween = bt::Tween::LocalRotate(arm->GetTransform(), upAngle, 0.3f);
    // The toll or its arm may be destroyed during the 0.3 s lift, so the callback holds a handle
    // and resolves both again.
    upTween.OnComplete([self = bt::Handle<Toll>(this), toCity] {
        Toll* live = self.Get();
        bt::GameObject* lifted = live ? live->trap.Get() : nullptr;
        if (!lifted) return;
        live->downTween = bt::Tween::LocalRotate(lifted->GetTransform(), bt::Vector3::Zero(), 3.0f);
        if (!toCity) return;
        const bt::GameObject* start = live->born.Get();
        if (ContainerObject* box = live->container.Get(); box && start)
            box->AddRoom(StackObjectType::Money, start->GetTransform().Position());
    });
}
