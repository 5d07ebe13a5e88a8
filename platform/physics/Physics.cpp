/*
 * Forwards static calls to the PhysicsSystem of the current world, after checking layer numbers
 * where the call takes them. No state is kept here, so layer settings belong to the world running
 * at the time of the call.
 */
#include "platform/physics/Physics.h"

#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace bt {

namespace {

// Logs the reason itself when it returns null, so callers need no message of their own.
PhysicsSystem* Running(std::string_view caller) {
    World* world = World::Current();
    if (!world) {
        Log::Error(std::string(caller) + ": no world is running");
        return nullptr;
    }
    PhysicsSystem* physics = world->GetSystem<PhysicsSystem>();
    if (!physics) Log::Error(std::string(caller) + ": the world has no engine, so no physics");
    return physics;
}

bool IsLayer(int layer, std::string_view caller) {
    if (layer >= 0 && layer < LayerCollisionTable::LayerCount) return true;
    Log::Error(std::string(caller) + ": layer " + std::to_string(layer) + " is outside 0 to 31");
    return false;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, TriggerHits triggerHits) {
    PhysicsSystem* physics = Running("Physics.Raycast");
    return physics && physics->Raycast(origin, direction, maxDistance, layerMask, triggerHits, hit);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    constexpr std::string_view caller = "Physics.IgnoreLayerCollision";
    // LayerCollisionTable indexes and shifts by these numbers without checking them, so layer 32
    // has to be stopped here.
    if (!IsLayer(a, caller) || !IsLayer(b, caller)) return;
    if (PhysicsSystem* physics = Running(caller)) physics->SetLayersMeet(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    constexpr std::string_view caller = "Physics.GetIgnoreLayerCollision";
    if (!IsLayer(a, caller) || !IsLayer(b, caller)) return false;
    PhysicsSystem* physics = Running(caller);
    // False is also the answer when no physics is running, so it does not prove that the layers
    // meet.
    return physics && !physics->LayersMeet(a, b);
}

}  // namespace bt
