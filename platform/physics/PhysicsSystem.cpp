/*
 * Moves the rigid bodies of a world step by step and answers ray casts through the same broad
 * phase. A step integrates the bodies, measures colliders into proxies, wakes sleepers near a
 * change, gathers contact and trigger pairs, solves the contacts, writes positions to the
 * transforms and reports triggers. Solver pairs and trigger candidates name proxies by index, so
 * the proxies must not be renumbered between FindPairs and the end of the trigger search. What the
 * last step recorded in proxies and bodies lets resting ones be skipped.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bt {

PhysicsSystem::PhysicsSystem(World& world) : FrameSystem(Slot, FrameStage::PhysicsStep), triggers(world) {
    colliders.reserve(1024);
    bodies.reserve(512);
    triggerCandidates.reserve(1024);
    wakeRegions.reserve(256);
}

// Climbs from the collider's own object towards the root and passes over bodies that are not
// registered, so a collider can belong to a body further up. Null means that no body carries it.
Rigidbody* PhysicsSystem::NearestBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (auto* body = t->Owner().GetComponent<Rigidbody>(); body && body->registered) return body;
    return nullptr;
}

void PhysicsSystem::AddCollider(Collider& collider) {
    // Serial 0 marks a collider that is not registered, so the counter steps over it when it
    // wraps.
    if (++lastSerial == 0) ++lastSerial;
    collider.serial = lastSerial;
    collider.body = NearestBody(collider);
    colliders.push_back(&collider);
    broadPhase.Add(collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    if (collider.serial == 0) return;
    // Contacts end first, while the collider is still whole for the other side's hooks.
    triggers.Leave(collider);
    // Sleepers that rested on this solid must wake, or they would hang in the air. The place is
    // noted now and used by WakeTouched in the next step.
    if (!collider.isTrigger && collider.BlocksBodies()) wakeRegions.push_back(collider.GetBounds());
    broadPhase.Remove(collider);
    std::erase(colliders, &collider);
    collider.serial = 0;
    collider.body = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& body) {
    body.registered = true;
    body.sleeping = false;
    body.slowSteps = 0;
    body.hadGravity = body.useGravity;
    // Starting from the current matrix keeps the first step from taking the body as moved from
    // outside.
    body.lastMatrix = body.GetTransform().LocalToWorld();
    bodies.push_back(&body);
    const Transform& own = body.GetTransform();
    // Colliders on this object or below it may now have a nearer body. The search is run again
    // instead of assigning this body, because another registered body may sit in between and keeps
    // its colliders. It relies on registered being set above.
    for (Collider* collider : colliders)
        if (&collider->GetTransform() == &own || collider->GetTransform().IsChildOf(own))
            collider->body = NearestBody(*collider);
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
    body.registered = false;
    // A pooled chunk comes back still: its next throw must not add to the last one's speed.
    body.velocity = Vector3::Zero();
    std::erase(bodies, &body);
    // With registered already false, the search passes over this body and may find one on a
    // parent.
    for (Collider* collider : colliders)
        if (collider->body == &body) collider->body = NearestBody(*collider);
}

void PhysicsSystem::PhysicsStep(float stepSeconds) {
    MoveBodies(stepSeconds);
    SyncProxies();
    MeasureProxies(stepSeconds);
    WakeTouched();
    // Cleared after MeasureProxies has read it; clearing it earlier would lose the change.
    layersChanged = false;
    FindPairs();
    // A sleeper forms no pair with the ground under it, so once one has woken the pairs are
    // gathered anew. FindPairs empties its lists first, so nothing is counted twice.
    if (solver.WakeStruckSleepers(broadPhase.Proxies())) FindPairs();
    solver.Solve(broadPhase.Proxies());
    SettleBodies();
    PlaceMovedBodies();
    FindTriggerOverlaps();
    triggers.Deliver();
}

void PhysicsSystem::MoveBodies(float stepSeconds) {
    for (Rigidbody* body : bodies) {
        const Matrix4x4& matrix = body->GetTransform().LocalToWorld();
        // SettleBodies stores the matrix after its own writes, so a difference here means that
        // something else moved the transform.
        const bool moved = !(matrix == body->lastMatrix);
        // Taking the position from the transform anew lets a body that was placed elsewhere go on
        // from there.
        body->stepStart = body->position = matrix.GetPosition();
        body->moved = false;
        if (body->isKinematic) {
            body->velocity = Vector3::Zero();
            body->sleeping = false;
            body->moved = moved;
        } else {
            if (body->sleeping && (moved || body->useGravity != body->hadGravity)) body->WakeUp();
            if (!body->sleeping) {
                Vector3 velocity = body->velocity;
                if (body->useGravity) velocity += Gravity * stepSeconds;
                // Dividing keeps the factor above zero however strong the drag is. With drag 100
                // and a step of 0.02 it is 1 / 3, where 1 - 100 * 0.02 would give -1 and turn the
                // body round.
                velocity *= 1.0f / (1.0f + body->Drag() * stepSeconds);
                body->velocity = velocity;
                // The new velocity is used, gravity and drag included. The transform itself stays
                // at stepStart until SettleBodies.
                body->position += velocity * stepSeconds;
            }
        }
        body->hadGravity = body->useGravity;
        // Shapes are measured for this position; what the solver adds later is found as position
        // minus shapeOrigin.
        body->shapeOrigin = body->position;
    }
}

void PhysicsSystem::MeasureProxies(float stepSeconds) {
    const Vector3 margin = Vector3::One() * ContactMargin;
    std::vector<Proxy>& proxies = broadPhase.Proxies();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        Proxy& proxy = proxies[i];
        const Collider& collider = *proxy.collider;
        const Transform& transform = collider.GetTransform();
        const ShapeKey key = collider.Key();
        const int layer = collider.GetGameObject().Layer();
        const bool sameSetting = !proxy.fresh && !layersChanged && layer == proxy.layer &&
                                 collider.body == proxy.body && collider.isTrigger == proxy.trigger &&
                                 collider.BlocksBodies() == proxy.blocksBodies;
        // Neither moved nor changed, and not carried by a body in motion: the shape is the last one,
        // still in its place in the tree.
        if (sameSetting && key == proxy.key && transform.Version() == proxy.transformVersion &&
            !(collider.body && collider.body->Simulated())) {
            proxy.unchanged = true;
            continue;
        }
        WorldShape shape = collider.Shape();
        // The transform has not followed the body yet, so the shape is carried along by this
        // step's travel.
        if (collider.body) shape.Translate(collider.body->position - collider.body->stepStart);
        // Compared before the stored shape is overwritten below. A changed setting counts as a
        // change even when the shape is the same.
        proxy.unchanged = sameSetting && shape == proxy.shape;
        proxy.key = key;
        proxy.transformVersion = transform.Version();  // read after Shape(), which read the matrix
        proxy.fresh = false;
        proxy.body = collider.body;
        proxy.shape = shape;
        const Bounds box = proxy.shape.GetBounds();
        proxy.lo = box.Min() - margin;
        proxy.hi = box.Max() + margin;
        proxy.layer = layer;
        proxy.trigger = collider.isTrigger;
        proxy.blocksBodies = collider.BlocksBodies();
        broadPhase.Place(i, proxy.lo, proxy.hi, proxy.layer, proxy.body != nullptr,
                         proxy.body ? proxy.body->velocity * (stepSeconds * LookAheadSteps) : Vector3::Zero());
        // MoveBodies sets moved for kinematic bodies alone; these wake sleepers by place, whereas
        // simulated ones do so through the solver.
        if (proxy.body && proxy.body->moved && !proxy.trigger && proxy.blocksBodies)
            wakeRegions.push_back(box);
    }
}

void PhysicsSystem::WakeTouched() {
    for (Rigidbody* body : bodies)
        if (body->wokeUp) {
            body->wokeUp = false;
            // Whatever leaned on a body that woke has lost its support, so the place where it lay
            // counts as disturbed.
            wakeRegions.push_back(body->restBounds);
        }
    // By index: every body woken here adds the place where it lay.
    for (size_t r = 0; r < wakeRegions.size(); ++r) {
        // A copy, since the push_back below may move the vector's storage. Waking spreads within
        // one call: if A carries B and B carries C, a region touching A wakes A, A's place wakes
        // B, and B's place wakes C.
        Bounds region = wakeRegions[r];
        region.Expand(WakeMargin * 2.0f);
        for (Rigidbody* body : bodies)
            if (body->sleeping && body->restBounds.Intersects(region)) {
                body->WakeUp();
                // The place is queued right below, so the flag must not queue it again in the next
                // step.
                body->wokeUp = false;
                wakeRegions.push_back(body->restBounds);
            }
    }
    wakeRegions.clear();
}

// Two settled proxies stand to each other as they did in the last step, which is why their trigger
// pair need not be tested again.
bool PhysicsSystem::Settled(const Proxy& proxy) {
    return proxy.unchanged && !(proxy.body && proxy.body->Simulated());
}

void PhysicsSystem::SetLayersMeet(int a, int b, bool meet) {
    layers.SetMeet(a, b, meet);
    // Makes the next step measure every proxy as changed, so pairs at rest are also judged by the
    // new table.
    layersChanged = true;
}

void PhysicsSystem::FindPairs() {
    solver.Clear();
    triggerCandidates.clear();
    std::vector<Proxy>& proxies = broadPhase.Proxies();
    bool anyActive = false;
    restingTriggersStirred = false;
    for (Proxy& proxy : proxies) {
        proxy.active = !Settled(proxy);
        anyActive = anyActive || proxy.active;
        if (proxy.active && proxy.collider->restingTriggerPairs > 0) restingTriggersStirred = true;
    }
    if (!anyActive) return;  // every pair stands as it was
    broadPhase.ForEachOverlap([&](std::uint32_t i, std::uint32_t j) {
        const Proxy& p = proxies[i];
        const Proxy& q = proxies[j];
        if (p.body && p.body == q.body) return;
        if (!layers.Meet(p.layer, q.layer)) return;
        if (p.trigger || q.trigger) {
            // Triggers watch what moves: without a rigid body on either side there is no contact.
            if (p.body || q.body) triggerCandidates.emplace_back(i, j);
            return;
        }
        if (!p.blocksBodies || !q.blocksBodies) return;
        // The solver wants the simulated side first. When both are simulated, one pair in the
        // order i, j serves for both; when neither is, there is nothing to push.
        if (p.body && p.body->Simulated())
            solver.Add(i, j);
        else if (q.body && q.body->Simulated())
            solver.Add(j, i);
    });
}

void PhysicsSystem::SettleBodies() {
    bool anyFellAsleep = false;
    for (Rigidbody* body : bodies) {
        if (body->Simulated()) {
            if (!(body->position == body->stepStart)) body->GetTransform().SetPosition(body->position);
            // Slow steps must follow one another: a single step at SleepSpeed or above starts the
            // count again.
            body->slowSteps =
                body->velocity.SqrMagnitude() < SleepSpeed * SleepSpeed ? body->slowSteps + 1 : 0;
            if (body->slowSteps >= SleepSteps) {
                body->sleeping = true;
                body->justSlept = true;
                body->velocity = Vector3::Zero();
                // Starts as a point and is widened below by the body's solid colliders; a body
                // with none keeps the point.
                body->restBounds = {body->position, Vector3::Zero()};
                anyFellAsleep = true;
            }
        }
        // Read after SetPosition, so the solver's own move is not taken for an outside one in the
        // next step, which would wake every sleeper at once.
        body->lastMatrix = body->GetTransform().LocalToWorld();
    }
    if (!anyFellAsleep) return;
    for (const Proxy& proxy : broadPhase.Proxies())
        if (proxy.body && proxy.body->justSlept && !proxy.trigger && proxy.blocksBodies) {
            Bounds box = proxy.shape.GetBounds();
            // The shape was measured before the solver ran. If the body was measured at height
            // 1.00 and pushed to 1.05, the box goes up by 0.05.
            box.center += proxy.body->position - proxy.body->shapeOrigin;
            proxy.body->restBounds.Encapsulate(box);
        }
    for (Rigidbody* body : bodies) body->justSlept = false;
}

bool PhysicsSystem::SyncProxies() {
    if (!broadPhase.Sync()) return false;
    const std::vector<Proxy>& proxies = broadPhase.Proxies();
    // Lets code that holds a collider, such as the carry-over of triggers, find its proxy; the
    // numbers must be written again after each sync that changed something.
    for (std::uint32_t i = 0; i < proxies.size(); ++i) proxies[i].collider->proxyIndex = i;
    return true;
}

void PhysicsSystem::PlaceMovedBodies() {
    const Vector3 margin = Vector3::One() * ContactMargin;
    std::vector<Proxy>& proxies = broadPhase.Proxies();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        const Proxy& proxy = proxies[i];
        // Bodies that the solver left alone already have their place from MeasureProxies.
        if (!proxy.body || proxy.body->position == proxy.body->shapeOrigin) continue;
        WorldShape scratch;
        const Bounds box = ContactSolver::ShapeNow(proxy, scratch).GetBounds();
        broadPhase.Place(i, box.Min() - margin, box.Max() + margin, proxy.layer, true);
    }
    // Taken after SettleBodies has written the transforms, so a ray cast right after the step need
    // not place everything again.
    placedAt = Transform::MoveCount();
}

void PhysicsSystem::PlaceAsTheyStand() {
    // Comes before the early return because colliders may have been added or removed without any
    // transform moving.
    const bool changed = SyncProxies();
    if (!changed && placedAt == Transform::MoveCount()) return;
    const Vector3 margin = Vector3::One() * ContactMargin;
    const std::vector<Proxy>& proxies = broadPhase.Proxies();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        const Bounds box = proxies[i].collider->GetBounds();
        // Places boxes for ray casts but leaves the stored shapes and keys alone, so the next step
        // still sees what has changed.
        broadPhase.Place(i, box.Min() - margin, box.Max() + margin, proxies[i].collider->GetGameObject().Layer(),
                         proxies[i].collider->body != nullptr);
    }
    placedAt = Transform::MoveCount();
}

void PhysicsSystem::FindTriggerOverlaps() {
    const std::vector<Proxy>& proxies = broadPhase.Proxies();
    // Pairs of settled proxies overlap as they did: those that did carry on, the others are skipped.
    triggers.CarryOver(
        [&](const Collider& a, const Collider& b) {
            return Settled(proxies[a.proxyIndex]) && Settled(proxies[b.proxyIndex]);
        },
        restingTriggersStirred);
    for (const auto& [i, j] : triggerCandidates) {
        const Proxy& p = proxies[i];
        const Proxy& q = proxies[j];
        if (Settled(p) && Settled(q)) continue;
        WorldShape pScratch, qScratch;
        // Tested where the solver left the bodies, so one pushed back out of a trigger does not
        // count as touching it.
        if (Overlap(ContactSolver::ShapeNow(p, pScratch), ContactSolver::ShapeNow(q, qScratch)))
            triggers.Touching(*p.collider, *q.collider);
    }
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            std::uint32_t layerMask, TriggerHits triggerHits, RaycastHit& hit) {
    const Vector3 unit = direction.Normalized();
    // Written as a negated comparison so that NaN is refused along with negative lengths; an
    // infinite distance passes.
    if (unit == Vector3::Zero() || !(maxDistance >= 0.0f)) return false;
    PlaceAsTheyStand();
    bool found = false;
    std::uint32_t foundAt = 0;
    const std::vector<Proxy>& proxies = broadPhase.Proxies();
    broadPhase.CastRay(origin, unit, maxDistance, layerMask, [&](std::uint32_t index, float& reach) {
        const Collider* collider = proxies[index].collider;
        // Asks the object for its layer, since the one stored in the proxy dates from the last
        // step.
        if (!((layerMask >> collider->GetGameObject().Layer()) & 1u)) return;
        if (collider->isTrigger && triggerHits == TriggerHits::Ignore) return;
        const WorldShape shape = collider->Shape();
        float entry;
        if (!shape.GetBounds().IntersectRay(origin, unit, entry) || entry > reach) return;
        RaycastHit candidate;
        if (!collider->CastRay(shape, origin, unit, reach, candidate)) return;
        // The tree hands out leaves in an order of its own: an equal distance goes to the collider
        // registered first, as a walk in registration order would have it.
        if (found && (candidate.distance > reach || (candidate.distance == reach && index > foundAt))) return;
        hit = candidate;
        // Shortens the ray for the rest of the walk: after a hit at 3, a collider whose box is
        // entered at 5 is turned away before its own test.
        reach = candidate.distance;
        foundAt = index;
        found = true;
    });
    return found;
}

}  // namespace bt
