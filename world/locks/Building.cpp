/*
 * Flattens a building when it is created and grows it on request; the end of the growth sends its
 * walkers out towards random finished roads. The walkers come from the object pool and are listed
 * with the scene manager.
 */
#include "world/locks/Building.h"

#include <string>

#include "framework/Extend.h"
#include "framework/Manager/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "world/level/SceneManager.h"
#include "world/traffic/AIBahaviour.h"

void Building::OnCreated() {
    // Must be read before Active(false) zeroes the scale, or the building would later grow to
    // nothing.
    originScale = GetTransform().LocalScale();
    Active(false);
}

void Building::Active(bool active) {
    raised = active;
    bt::Transform& transform = GetTransform();
    if (!active) {
        // Stops a growth still under way, which would otherwise work against the flattening.
        bt::Tween::Kill(GetGameObject());
        transform.SetLocalScale(bt::Vector3::Zero());
        return;
    }
    // Width and depth are full from the start, so only the height grows.
    transform.SetLocalScale({originScale.x, 0.0f, originScale.z});
    bt::Tween::Scale(transform, originScale, 0.5f).SetEase(bt::Ease::OutBack).OnComplete([self = bt::Handle<Building>(this)] {
        if (Building* live = self.Get()) live->CreateAI();
    });
}

void Building::CreateAI() {
    // The upper bound is excluded: the defaults 1 and 4 give 1, 2 or 3 walkers.
    const int count = bt::Random::Shared().Range(minCount, maxCount);
    if (count <= 0) return;
    const bt::GameObject* door = bornTrans.Get();
    if (!door) {
        if (!reported) Extend::Error("Building on " + GetGameObject().Path() + ": bornTrans is not set, so no walker comes out");
        reported = true;
        return;
    }
    using ZOLVEK::Manager::ObjectPool;
    using ZOLVEK::Manager::SceneManager;
    SceneManager* scenes = SceneManager::Existing();
    for (int i = 0; i < count; ++i) {
        auto* walker = ObjectPool::Instance()->Instantiate<AIBahaviour>(
            SceneManager::AIPath(), door->GetTransform().Position(), door->GetTransform().Rotation());
        if (!walker || !scenes) continue;
        scenes->aIBahaviours.emplace_back(walker);
        walker->MoveTarget(scenes->GetRandomRoadPos());
    }
}
