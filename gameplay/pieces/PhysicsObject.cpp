/*
 * Runs a loose chunk from its throw to its pick-up or its return to the pool. Wake resets the
 * chunk, throws it, stamps createTime and registers it for updates, and GameUpdate recycles it
 * once it is old enough. Entering a container changes inContainer, which ends the ageing, so a
 * carried chunk is not recycled by its own timer. Subclasses narrow the pick-up by overriding
 * TriggerCondition.
 */
#include "gameplay/pieces/PhysicsObject.h"

#include "framework/Callback.h"
#include "framework/Layer.h"
#include "framework/TimeHelp.h"
#include "framework/UpdateManager.h"
#include "gameplay/containers/ContainerController.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/random/Random.h"

void PhysicsObject::OnCreated() {
    // Carried chunks do not age.
    inContainer.Regist(Callback<void(int, int)>::Keyed(this, [this](int, int now) {
        if (now != -1) StopAgeing();
    }));
}

void PhysicsObject::Wake() {
    // Reset first: ArmTriggerLater enables the pick-up only while this is -1.
    inContainer.SetValue(-1);
    ShowRandomModel();
    if (bt::GameObject* model = Model()) model->SetLayer(Layer::UnAttach);
    GetTransform().SetLocalScale(bt::Vector3::One());
    EnablePhysics();
    Throw();
    // Stamped before ArmTriggerLater, which copies createTime to recognise this throw.
    createTime = GetGameObject().GetWorld().GetClock().Time();
    ArmTriggerLater();
    UpdateManager::Instance()->Regist(this, UpdateMode::Update);
}

void PhysicsObject::Recycle() {
    CollectableObjectBase::Recycle();
    StopAgeing();
}

void PhysicsObject::EnablePhysics() { SwitchPhysics(true, false, true); }

void PhysicsObject::SpecialDeal(const Action&) {}

void PhysicsObject::GameUpdate() {
    // With destoryTime 60, a chunk woken at 100 is recycled on the first update at 160 or later.
    if (GetGameObject().GetWorld().GetClock().Time() - createTime < destoryTime) return;
    StopAgeing();
    StackObjectManager::Instance()->RecycleCollectableObject(this);
}

void PhysicsObject::OnTriggerEntered(bt::Collider& other) {
    if (other.GetGameObject().Layer() != Layer::Player || TriggerCondition()) return;
    // Taking it switches its physics off and, through inContainer, stops its ageing.
    ContainerController* back = WorkerContainer();
    // AddRoom can still refuse; the chunk then keeps its layer and goes on ageing.
    if (!back || !back->AddRoom(this)) return;
    if (bt::GameObject* model = Model()) model->SetLayer(Layer::Wall);
}

bool PhysicsObject::TriggerCondition() {
    ContainerController* back = WorkerContainer();
    return !back || back->ReachMaxRoom(stackObjectType);
}

ContainerController* PhysicsObject::WorkerContainer() {
    Player* worker = Player::Active();
    return worker ? worker->container.Get() : nullptr;
}

bool PhysicsObject::WorkerCarries(StackObjectType type) {
    ContainerController* back = WorkerContainer();
    return back && back->GetRoom(type) > 0;
}

bt::GameObject* PhysicsObject::Model() const {
    if (index < 0 || index >= static_cast<int>(renderObjects.size())) return nullptr;
    return renderObjects[static_cast<size_t>(index)].Get();
}

void PhysicsObject::ShowRandomModel() {
    if (renderObjects.empty()) return;
    // Every variant can come up: the upper bound is exclusive.
    const int drawn = bt::Random::Shared().Range(0, static_cast<int>(renderObjects.size()));
    // Drawing the same variant again leaves the model and renderCollider as they are.
    if (drawn == index) return;
    if (bt::GameObject* shown = Model()) shown->SetActive(false);
    index = drawn;
    if (bt::GameObject* next = Model()) {
        next->SetActive(true);
        // The collider must follow the model, since SwitchPhysics acts on renderCollider; Wake
        // therefore picks the model before it calls EnablePhysics.
        renderCollider = next->GetComponent<bt::Collider>();
    }
}

void PhysicsObject::Throw() {
    bt::Rigidbody* body = selfRigid.Get();
    if (!body) return;
    Player* worker = Player::Active();
    // Without a worker the sideways part is zero and the chunk goes straight up.
    const bt::Vector3 facing = worker ? worker->GetTransform().Forward() : bt::Vector3::Zero();
    body->AddVelocityChange(bt::Vector3::Up() * 20.0f + facing * 2.0f);
}

void PhysicsObject::ArmTriggerLater() {
    const bt::Handle<PhysicsObject> self = this;
    // Identifies the throw. If a chunk thrown at 10 is recycled and thrown again at 10.4, the
    // first delay finds 10.4 instead of 10 and leaves the trigger to the second.
    const float thrownAt = createTime;
    TimeHelp::Delay(
        this,
        [self, thrownAt] {
            PhysicsObject* chunk = self.Get();
            // Not for a chunk thrown again since, carried or back in its pool.
            if (!chunk || chunk->createTime != thrownAt || chunk->inContainer.Value() != -1 ||
                !chunk->IsActiveAndEnabled())
                return;
            if (bt::Collider* trigger = chunk->selfCollider.Get()) trigger->SetEnabled(true);
        },
        1.0f);
}

void PhysicsObject::StopAgeing() {
    // Existing may give null, in which case there is nothing to remove from.
    if (UpdateManager* dispatcher = UpdateManager::Existing()) dispatcher->Remove(this, UpdateMode::Update);
}
