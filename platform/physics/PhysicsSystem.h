#pragma once
// The physics of one world, installed by the engine. Each fixed step, after the physics-step hooks: bodies take gravity and move,
// overlaps are found (BroadPhase), simulated bodies are pushed out of solids and bounce, slow
// ones fall asleep, the transforms take the new positions, and then the trigger hooks run.
// Everything walks lists in a fixed order and nothing depends on addresses, so the same scene and
// the same calls give the same positions, bit for bit.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/LayerCollisionTable.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"

namespace bt {

class Collider;
class Rigidbody;
class World;

class PhysicsSystem final : public FrameSystem {
public:
    static constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};
    // A body slower than this (units per second) for SleepSteps steps in a row falls asleep.
    static constexpr float SleepSpeed = 0.1f;
    static constexpr int SleepSteps = 25;
    // World boxes grow by this, so resting contacts are found every step.
    static constexpr float ContactMargin = 0.01f;
    // Sleeping bodies this close to something that moved or left wake up.
    static constexpr float WakeMargin = 0.05f;
    // A body's box in the broad phase reaches as far ahead as its speed takes it in this many steps.
    static constexpr float LookAheadSteps = 4.0f;

    static constexpr SystemSlot Slot = SystemSlot::Physics;
    explicit PhysicsSystem(World& world);

    // Components register while enabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    void PhysicsStep(float stepSeconds) override;

    // direction need not be unit length; a zero direction or a negative distance finds nothing.
    // Casts see colliders where their transforms stand now.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 TriggerHits triggerHits, RaycastHit& hit);
    bool LayersMeet(int a, int b) const { return layers.Meet(a, b); }
    void SetLayersMeet(int a, int b, bool meet);
    // Trigger overlaps going on, counted once per pair.
    int TriggerContactCount() const { return triggers.ContactCount(); }

private:
    Rigidbody* NearestBody(const Collider& collider) const;
    // Neither moved by the simulation nor changed since the last step: its trigger overlaps stand.
    static bool Settled(const Proxy& proxy);
    void MoveBodies(float stepSeconds);
    void MeasureProxies(float stepSeconds);
    void WakeTouched();
    void FindPairs();
    void SettleBodies();
    // BroadPhase::Sync, keeping each collider's proxyIndex; true when anything came or went.
    bool SyncProxies();
    // Moves the tree's boxes of bodies the solver moved, so casts after the step find them there.
    void PlaceMovedBodies();
    // Brings the tree up to date with colliders that came, went or moved since it was last placed.
    void PlaceAsTheyStand();
    void FindTriggerOverlaps();

    std::vector<Collider*> colliders;  // in registration order
    std::vector<Rigidbody*> bodies;    // in registration order
    BroadPhase broadPhase;
    ContactSolver solver;
    TriggerTracker triggers;
    LayerCollisionTable layers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> triggerCandidates;
    std::vector<Bounds> wakeRegions;  // where something moved or left; sleepers there wake
    std::uint32_t lastSerial = 0;
    std::uint64_t placedAt = 0;  // Transform::MoveCount() when the tree last matched the transforms
    bool layersChanged = false;  // since the last step: every pair has to be looked at again
    bool restingTriggersStirred = false;  // a collider with resting trigger contacts may have changed
};

}  // namespace bt
