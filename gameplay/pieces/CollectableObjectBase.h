#pragma once
// Base of every piece the worker digs, carries, feeds to machines or earns: a pooled scene object
// with a model, colliders and a rigid body. Its template sets its type and the room it takes.
#include <functional>

#include "framework/Changeable.h"
#include "framework/Manager/IPool.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

class CollectableObjectBase : public bt::Component, public IPool {
public:
    using Action = std::function<void(CollectableObjectBase*)>;

    StackObjectType stackObjectType = StackObjectType::Sand;
    // Capacity units one piece takes in a container; only the template's value is ever read.
    int room = 1;
    // The visible model; a hide-self container hides it while the piece is inside.
    bt::Handle<bt::GameObject> render;
    // The model's solid collider.
    bt::Handle<bt::Collider> renderCollider;
    bt::Handle<bt::Rigidbody> selfRigid;
    // The piece's own collider: on loose chunks, the pick-up trigger.
    bt::Handle<bt::Collider> selfCollider;
    bt::TweenHandle punchTween;
    // -1 while in no container, else the layer of the container's scene object.
    Changeable<int> inContainer{-1};

    // Physics on.
    void Wake() override;
    // Physics off and the model visible again.
    void Recycle() override;
    virtual void EnablePhysics();
    virtual void DisablePhysics();
    // What a store machine does with a piece it gives away and recycles at once.
    virtual void SpecialDeal(const Action& callback) = 0;
    // The bump of a piece landing on a stack.
    void PlayPunchScaleAnim();

protected:
    // simulated: gravity on and kinematic off; otherwise the other way round.
    void SwitchPhysics(bool renderSolid, bool selfOn, bool simulated);
};
