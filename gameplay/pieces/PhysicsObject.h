#pragma once
// A loose chunk thrown out of a dig area. It lies on the ground under physics until the worker
// touches it (from one second after the throw on) or until it has lain there destoryTime seconds.
#include <vector>

#include "framework/IUpdate.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ContainerController;

class PhysicsObject : public CollectableObjectBase, public IUpdate {
public:
    // Alternative models; exactly one, renderObjects[index], is active.
    std::vector<bt::Handle<bt::GameObject>> renderObjects;
    int index = 0;
    // Seconds a chunk may lie on the ground before it goes back to its pool.
    float destoryTime = 60.0f;
    // Game-clock time of the last Wake.
    float createTime = 0.0f;

    // Thrown: a random model, physics on, a kick upwards and towards the worker's facing, and the
    // pick-up trigger one second later.
    void Wake() override;
    // Also stops ageing, whoever returns the chunk.
    void Recycle() override;
    // Solid and falling, with the pick-up trigger left off.
    void EnablePhysics() override;
    void SpecialDeal(const Action& callback) override;
    // Back to the pool once destoryTime has passed.
    void GameUpdate() override;

protected:
    void OnCreated() override;
    // The worker touching the trigger takes the chunk, unless TriggerCondition says no.
    void OnTriggerEntered(bt::Collider& other) override;
    // True when the worker may not take this chunk: its place for the type is full.
    virtual bool TriggerCondition();

    // The worker's containers; nullptr without a worker or containers.
    static ContainerController* WorkerContainer();
    // Whether the worker carries any piece of type.
    static bool WorkerCarries(StackObjectType type);

private:
    bt::GameObject* Model() const;
    void ShowRandomModel();
    void Throw();
    void ArmTriggerLater();
    void StopAgeing();
};
