/*
 * Fills the generator's place from the object pool at the start, then checks each frame whether
 * the place is empty, the worker is outside and the wait is over. The trigger callbacks supply the
 * worker's part of that test, and the debug action skips the test altogether.
 */
#include "gameplay/dig/GenerateArea.h"

#include "framework/Extend.h"
#include "framework/Layer.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/Manager/SpecialActionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using ZOLVEK::Manager::ObjectPool;

void GenerateArea::OnFirstFrame() {
    CreateArea();
    using ZOLVEK::Manager::SpecialActionManager;
    if (SpecialActionManager* actions = SpecialActionManager::Instance())
        actions->RegistSpecialAction(SpecialAction::ReGenerateDigArea, *this,
                                     SpecialActionManager::Action::Bind(this, &GenerateArea::ReGenerate));
    lastUpdateTime = Now();
}

void GenerateArea::OnFrame() {
    if (GetTransform().ChildCount() > 0 || playerIn) return;
    // The wait runs from the making, not from the emptying: with waitTime 5 and an area made at
    // 10, one gone at 12 is replaced after 15, one gone at 40 at once.
    if (Now() - lastUpdateTime <= waitTime) return;
    // Set before the attempt, so if the pool yields nothing the next try waits another waitTime.
    lastUpdateTime = Now();
    CreateArea();
}

void GenerateArea::OnTriggerEntered(bt::Collider& other) {
    if (other.GetGameObject().Layer() == Layer::Player) playerIn = true;
}

void GenerateArea::OnTriggerExited(bt::Collider& other) {
    if (other.GetGameObject().Layer() == Layer::Player) playerIn = false;
}

void GenerateArea::CreateArea() {
    BreakObjectBase* made = ObjectPool::Instance()->Instantiate<BreakObjectBase>(area.asset);
    curArea = made;
    if (!made) return;
    bt::Transform& placed = made->GetTransform();
    // A fresh copy stands as its template does: that turn is the one to keep under the generator.
    const bt::Quaternion templateRotation = placed.LocalRotation();
    Extend::SetParent(&made->GetGameObject(), &GetGameObject(), false);
    // Position and rotation are relative to the parent, so they are set after it changes.
    placed.SetLocalPosition(bt::Vector3::Zero());
    placed.SetLocalRotation(templateRotation);
}

void GenerateArea::ReGenerate() {
    ObjectPool::Instance()->Free(curArea.Get());
    CreateArea();
}

float GenerateArea::Now() const {
    return GetGameObject().GetWorld().GetClock().Time();
}
