#include "gameplay/pieces/CollectableObjectBase.h"

#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"

void CollectableObjectBase::Wake() { EnablePhysics(); }

void CollectableObjectBase::Recycle() {
    DisablePhysics();
    if (bt::GameObject* model = render.Get(); model && !model->ActiveSelf()) model->SetActive(true);
}

void CollectableObjectBase::EnablePhysics() { SwitchPhysics(true, true, true); }

void CollectableObjectBase::DisablePhysics() { SwitchPhysics(false, false, false); }

void CollectableObjectBase::SwitchPhysics(bool renderSolid, bool selfOn, bool simulated) {
    if (bt::Collider* solid = renderCollider.Get()) solid->SetEnabled(renderSolid);
    if (bt::Collider* own = selfCollider.Get()) own->SetEnabled(selfOn);
    if (bt::Rigidbody* body = selfRigid.Get()) {
        body->useGravity = simulated;
        body->isKinematic = !simulated;
    }
}

void CollectableObjectBase::PlayPunchScaleAnim() {
    // Completed, not just stopped: a punch cut off mid-swing would leave the scale off its rest,
    // and the next punch, which ends where it starts, would keep it there.
    punchTween.Kill(true);
    punchTween = bt::Tween::PunchScale(GetTransform(), {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1.0f);
    punchTween.SetEase(bt::Ease::OutBack);
}
