/*
 * Pushes overlapping bodies apart and corrects their velocities for bounce and friction. Solve
 * first fixes a normal, a height and a rebound speed for each pair, sorts the pairs from low to
 * high, then runs several passes of Resolve, each seeing the positions and velocities left by the
 * one before. WakeStruckSleepers is a separate check that wakes sleeping bodies which are hit hard
 * enough. The moving side of a pair must have a body; the other may have none.
 */
#include "platform/physics/ContactSolver.h"

#include <algorithm>
#include <limits>

#include "platform/physics/Rigidbody.h"

namespace bt {

ContactSolver::ContactSolver() {
    pairs.reserve(2048);
}

const WorldShape& ContactSolver::ShapeNow(const Proxy& proxy, WorldShape& scratch) {
    // The proxy's shape was made with the body at shapeOrigin, so only the shift since then is
    // added. The result may refer to scratch, which must outlive it.
    if (!proxy.body || proxy.body->position == proxy.body->shapeOrigin) return proxy.shape;
    scratch = proxy.shape;
    scratch.Translate(proxy.body->position - proxy.body->shapeOrigin);
    return scratch;
}

bool ContactSolver::WakeStruckSleepers(const std::vector<Proxy>& proxies) {
    bool woke = false;
    for (const Pair& pair : pairs) {
        const Proxy& moving = proxies[pair.moving];
        Rigidbody* sleeper = proxies[pair.other].body;
        if (!sleeper || !sleeper->sleeping) continue;
        Penetration contact;
        WorldShape movingScratch, otherScratch;
        if (FindPenetration(ShapeNow(moving, movingScratch), ShapeNow(proxies[pair.other], otherScratch),
                            contact) &&
            -Vector3::Dot(moving.body->velocity, contact.normal) > WakeSpeed) {
            sleeper->WakeUp();
            woke = true;
        }
    }
    return woke;
}

void ContactSolver::Solve(const std::vector<Proxy>& proxies) {
    for (Pair& pair : pairs) {
        // Where the bodies stood before this step moved them.
        WorldShape before[2] = {proxies[pair.moving].shape, proxies[pair.other].shape};
        for (int side = 0; side < 2; ++side)
            if (Rigidbody* body = proxies[side == 0 ? pair.moving : pair.other].body)
                before[side].Translate(body->stepStart - body->shapeOrigin);
        // Measured before the step's motion and kept for all passes, so the direction of the push
        // doesn't depend on how far the step drove one shape into the other.
        pair.normal = MeasurePenetration(before[0], before[1]).normal;
        const Rigidbody& a = *proxies[pair.moving].body;
        const Rigidbody* b = proxies[pair.other].body;
        if (b && !b->Simulated()) b = nullptr;
        // Pairs against something immovable get minus infinity and are solved first, so support
        // builds up from the ground.
        pair.height = b ? std::min(a.stepStart.y, b->stepStart.y) : -std::numeric_limits<float>::infinity();
        const float approach = -Vector3::Dot(a.velocity - (b ? b->velocity : Vector3::Zero()), pair.normal);
        // Fixed before the passes, which take away the approach speed it is based on. Approaching
        // at 4, if above BounceSpeed, with a larger bounce of 0.5 asks for a parting speed of 2.
        pair.rebound =
            approach > BounceSpeed ? approach * std::max(a.Bounce(), b ? b->Bounce() : 0.0f) : 0.0f;
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        // Ties fall back on the proxy indices, which keeps the order repeatable.
        if (x.height != y.height) return x.height < y.height;
        return x.moving != y.moving ? x.moving < y.moving : x.other < y.other;
    });
    for (int iteration = 0; iteration < Iterations; ++iteration)
        for (const Pair& pair : pairs)
            Resolve(proxies[pair.moving], proxies[pair.other], pair, iteration == Iterations - 1);
}

void ContactSolver::Resolve(const Proxy& moving, const Proxy& other, const Pair& pair, bool lowerHolds) {
    const Vector3& n = pair.normal;
    WorldShape movingScratch, otherScratch;
    const WorldShape& shapeA = ShapeNow(moving, movingScratch);
    const WorldShape& shapeB = ShapeNow(other, otherScratch);
    Penetration overlap;
    if (!FindPenetration(shapeA, shapeB, overlap)) return;
    float aLo, aHi, bLo, bHi;
    shapeA.Project(n, aLo, aHi);
    shapeB.Project(n, bLo, bHi);
    // Depth is taken along the pair's fixed normal; the overlap found above only tells whether the
    // shapes still touch.
    const float depth = bHi - aLo;
    if (depth <= 0.0f) return;
    Rigidbody& a = *moving.body;
    Rigidbody* b = other.body && other.body->Simulated() ? other.body : nullptr;
    // Mostly one above the other: the normal is steep.
    constexpr float steep = 0.7f;
    // In the last pass the lower body of a steep pair counts as immovable, so the upper one takes
    // the whole correction.
    const bool onTop = lowerHolds && b && n.y > steep;
    const bool beneath = lowerHolds && b && n.y < -steep;
    const float inverseA = beneath ? 0.0f : a.InverseMass();
    const float inverseB = b && !onTop ? b->InverseMass() : 0.0f;
    const float inverseSum = inverseA + inverseB;

    // The lighter body moves more: inverse masses 1 and 3 split a depth of 0.4 into 0.1 and 0.3.
    a.position += n * (depth * inverseA / inverseSum);
    if (b) b->position -= n * (depth * inverseB / inverseSum);

    const Vector3 otherVelocity = b ? b->velocity : Vector3::Zero();
    const float apart = Vector3::Dot(a.velocity - otherVelocity, n);
    // Already parting fast enough; a push from here on would pull them together.
    if (apart >= pair.rebound) return;

    const float push = (pair.rebound - apart) / inverseSum;
    a.velocity += n * (push * inverseA);
    if (b) b->velocity -= n * (push * inverseB);

    const Vector3 relative = a.velocity - (b ? b->velocity : Vector3::Zero());
    const Vector3 slide = relative - n * Vector3::Dot(relative, n);
    const float slideSpeed = slide.Magnitude();
    if (slideSpeed <= 0.0f) return;
    const float grip = b ? (a.Friction() + b->Friction()) * 0.5f : a.Friction();
    // The first term would stop the slide exactly and the second limits friction by the push, so a
    // slide is never reversed. With slide 2, inverse sum 1, grip 0.5 and push 3 the brake is 1.5,
    // leaving 0.5.
    const float brake = std::min(slideSpeed / inverseSum, grip * push);
    const Vector3 braking = slide * (brake / slideSpeed);
    a.velocity -= braking * inverseA;
    if (b) b->velocity += braking * inverseB;
}

}  // namespace bt
