/*
 * While a breakable object stays in the trigger, each call deforms its mesh around the machine's
 * position and adds the pulse, the sound and the spin of the bit. The deformer gets two callbacks,
 * one creating a broken-off object and one freeing the touched object to its pool.
 */
#include "gameplay/dig/BreakMachine.h"

#include "framework/Manager/ObjectPool.h"
#include "framework/VibratorManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

void BreakMachine::OnTriggerStaying(bt::Collider& other) {
    // Replaced on each call, so touching something that is not breakable empties it and ends the
    // call.
    area = other.GetGameObject().GetComponent<BreakObjectBase>();
    BreakObjectBase* touched = area.Get();
    if (!touched) return;
    // Without a deformer nothing is dug, but the feedback below still plays.
    if (MeshDeformer* deformer = touched->deformer.Get()) {
        const bt::Vector3 here = GetTransform().Position();
        // One pointer each: small enough to live inside the callables, so a pass allocates nothing.
        deformer->Deform(
            here, here, DigRadius, touched->breakStrength, bt::Vector3::Down(), touched->breakSpeed,
            [touched](bt::Vector3 position) { touched->CreateBreakObject(position); },
            [touched] { ZOLVEK::Manager::ObjectPool::Instance()->Free(touched); });
    }
    VibratorManager::UpdateTrigger(bt::HapticKind::Soft, PulseInterval);
    bt::Audio::Hold("Dig");
    if (bt::GameObject* bit = nailRender.Get()) {
        bt::Transform& spun = bit->GetTransform();
        spun.SetLocalRotation(spun.LocalRotation() *
                              bt::Quaternion::AngleAxis(rotateSpeed, bt::Vector3::Right()));
    }
}
