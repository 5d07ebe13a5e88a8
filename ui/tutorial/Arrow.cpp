/*
 * Keeps a model on a circle around the worker, on the side facing the target, and a bobbing marker
 * over the target. SetTarget places the marker, grows both and registers for fixed updates, in
 * which GameUpdate follows the worker. ClearTarget shrinks both and ends the updates. The two
 * calls share the scale tweens, so each kills what the other left running.
 */
#include "ui/tutorial/Arrow.h"

#include "framework/UpdateManager.h"
#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

void Arrow::OnCreated() {
    active.Get() = this;
    bt::Transform& node = GetTransform();
    if (node.ChildCount() > 0)
        render = &node.Child(0).Owner();
    else
        bt::Log::Error(GetGameObject().Path() + ": the arrow has no model (its first child)");
    reachDis = radius + 4.0f;
    if (bt::GameObject* marker = targetArrow.Get()) {
        bt::Transform& markerNode = marker->GetTransform();
        // Up 4 units in half a second and back again, without end; held paused until there is a
        // target.
        targetArrowTween = bt::Tween::MoveY(markerNode, markerNode.Position().y + 4.0f, 0.5f)
                               .SetLoops(-1, bt::LoopType::Yoyo);
        targetArrowTween.Pause();
    } else {
        bt::Log::Error(GetGameObject().Path() +
                       ": the arrow has no marker for the target (field targetArrow)");
    }
}

void Arrow::OnDestroying() {
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::FixedUpdate);
    // A newer arrow may have taken the slot already, and it must stay registered there.
    if (active.Get().Get() == this) active.Get().Reset();
}

// Without this a shrink still running would fight the next growth over the same scale. The bobbing
// tween is left out, since it is only paused and resumed.
void Arrow::KillScaleTweens() {
    targetScaleTween.Kill();
    selfScaleTween.Kill();
}

void Arrow::SetTarget(bt::GameObject* newTarget) {
    KillScaleTweens();
    target = newTarget;
    if (!newTarget) return;
    if (bt::GameObject* marker = targetArrow.Get()) {
        marker->GetTransform().SetPosition(newTarget->GetTransform().Position() + bt::Vector3{0, 2, 0});
        targetScaleTween = bt::Tween::Scale(marker->GetTransform(), 1.0f, 0.5f).SetEase(bt::Ease::InBack);
        targetArrowTween.Play();
    }
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, UpdateMode::FixedUpdate);
    if (bt::GameObject* model = render.Get())
        selfScaleTween = bt::Tween::Scale(model->GetTransform(), 1.0f, 0.5f).SetEase(bt::Ease::InBack);
    // Turns the arrow at once instead of leaving it at its old place until the next fixed update.
    GameUpdate();
}

void Arrow::ClearTarget() {
    KillScaleTweens();
    target.Reset();
    if (bt::GameObject* marker = targetArrow.Get()) {
        targetScaleTween = bt::Tween::Scale(marker->GetTransform(), 0.0f, 0.5f).SetEase(bt::Ease::OutBack);
        targetArrowTween.Pause();
    }
    if (bt::GameObject* model = render.Get())
        selfScaleTween = bt::Tween::Scale(model->GetTransform(), 0.0f, 0.5f).SetEase(bt::Ease::OutBack);
    if (UpdateManager* updates = UpdateManager::Existing()) updates->Remove(this, UpdateMode::FixedUpdate);
}

void Arrow::GameUpdate() {
    const Player* worker = Player::Active();
    const bt::GameObject* aim = target.Get();
    if (!worker || !aim) return;
    bt::Transform& pivot = GetTransform();
    // The pivot moves first, because LookAt measures from its position and Forward follows from
    // that turn. With the worker at (0, 1, 0), the target at (0, 0, 10) and radius 1, the pivot
    // lands on (0, 0, 0) and the model on (0, 0, 1).
    pivot.SetPosition(worker->GetTransform().Position() + bt::Vector3{0, -1, 0});
    pivot.LookAt(aim->GetTransform().Position());
    if (bt::GameObject* model = render.Get())
        model->GetTransform().SetPosition(pivot.Position() + pivot.Forward() * radius);
}
