/*
 * Moves agents over the ground plane, one step per frame. A destination is only stored when set;
 * the next OnFrame plans corners if needed, turns and drives towards the current one, adds a push
 * away from overlapping agents and keeps the result on open grid cells. Enabled agents share one
 * list, which Separation reads, so enabling and disabling must stay paired. NavDestinationSetter
 * feeds an agent the position of its target each frame.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavDestinationSetter.h"
#include "platform/nav/NavigationGraph.h"

namespace bt {

namespace {

// The reset callback empties the list and clears the flag, so the first call after a reset
// registers the callback again.
std::vector<NavAgent*>& LiveAgents() {
    static std::vector<NavAgent*> agents;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        agents.reserve(512);
        Statics::OnReset([] {
            agents.clear();
            resetRegistered = false;
        });
    }
    return agents;
}

// Ignores y, so a height difference never delays arrival or the passing of a corner.
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Corners this close count as passed, so the agent rounds them instead of stopping on them.
constexpr float CornerRadius = 0.35f;

}  // namespace

const std::vector<NavAgent*>& NavAgent::Live() {
    return LiveAgents();
}

std::uint8_t NavAgent::Mask() const {
    return static_cast<std::uint8_t>((walkable ? NavMask::Walkable : 0) | (road ? NavMask::Road : 0));
}

void NavAgent::OnCreated() {
    // clear() keeps the capacity, so later plans can reuse this buffer.
    corners.reserve(32);
}

// The destination itself is kept: if one is set, clearing planned makes the next OnFrame plan it
// afresh.
void NavAgent::OnEnabled() {
    // A pooled look comes back somewhere else: whatever it planned before is void.
    planned = hasPath = arrived = false;
    currentSpeed = 0.0f;
    corners.clear();
    LiveAgents().push_back(this);
}

void NavAgent::OnDisabled() {
    auto& agents = LiveAgents();
    // Erasing in place keeps the others in enabling order, which Separation relies on.
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
}

// Cheap to call every frame, since NeedsPlan decides later whether the move is big enough to plan
// again.
void NavAgent::SetDestination(Vector3 value) {
    destination = value;
    hasDestination = true;
}

void NavAgent::ClearDestination() {
    hasDestination = false;
    planned = hasPath = arrived = false;
    corners.clear();
}

bool NavAgent::NeedsPlan() const {
    if (!planned) return true;
    // Measured from the goal last planned for, so slow drift adds up: with repathDistance 1, a
    // goal creeping 0.3 a frame triggers a plan on the fourth frame, at 1.2.
    if (FlatDistance(destination, plannedFor) > repathDistance) return true;
    const NavigationGraph* graph = NavigationGraph::Current();
    return graph && graph->Version() != plannedVersion;
}

void NavAgent::Plan() {
    // Set even if the search then fails, so an unreachable goal is not searched for every frame,
    // only once the goal moves or the graph version changes.
    planned = true;
    ++planCount;
    plannedFor = destination;
    nextCorner = 0;
    NavigationGraph* graph = NavigationGraph::Current();
    // With no grid to search, the path is a straight line: the destination as its single corner.
    if (!graph || graph->Grid().Empty()) {
        plannedVersion = graph ? graph->Version() : 0;
        corners.clear();
        corners.push_back(destination);
        hasPath = true;
        return;
    }
    plannedVersion = graph->Version();
    hasPath = graph->FindPath(GetTransform().Position(), destination, Mask(), corners);
}

// Sums a push from each overlapping agent, taking half of the overlap and leaving the rest to the
// other agent's own frame. With radii of 0.5 each and a distance of 0.8, the push is 0.1.
Vector3 NavAgent::Separation(Vector3 position) const {
    Vector3 push;
    // The live list is in enabling order, so which agent of a pair goes which way never depends
    // on where the two happen to sit in memory.
    bool otherEnabledFirst = true;
    for (const NavAgent* other : LiveAgents()) {
        if (other == this) {
            otherEnabledFirst = false;
            continue;
        }
        const Vector3 there = other->GetTransform().Position();
        const float reach = radius + other->radius;
        const float dx = position.x - there.x;
        const float dz = position.z - there.z;
        const float squared = dx * dx + dz * dz;
        if (squared >= reach * reach) continue;
        // Below 0.0001 apart there is no reliable direction to divide out.
        if (squared < 1e-8f) {
            // Two agents on one spot: part them along a fixed axis, each its own way.
            push.x += (otherEnabledFirst ? 1.0f : -1.0f) * reach * 0.5f;
            continue;
        }
        const float distance = std::sqrt(squared);
        const float overlap = (reach - distance) * 0.5f;
        push.x += dx / distance * overlap;
        push.z += dz / distance * overlap;
    }
    return push;
}

void NavAgent::OnFrame() {
    Transform& transform = GetTransform();
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    Vector3 position = transform.Position();
    if (hasDestination && NeedsPlan()) Plan();

    Vector3 step;
    // Worked out anew each frame, so an agent shoved outside arrivalRadius sets off again.
    arrived = hasDestination && FlatDistance(position, destination) <= arrivalRadius;
    if (hasDestination && hasPath && !arrived && !corners.empty()) {
        // The last corner is never skipped, so corners[nextCorner] stays valid.
        while (nextCorner + 1 < corners.size() && FlatDistance(position, corners[nextCorner]) <= CornerRadius)
            ++nextCorner;
        const Vector3 aim = corners[nextCorner];
        const bool last = nextCorner + 1 == corners.size();
        const float distance = FlatDistance(position, aim);
        // Slow down in time to stop at the end rather than overshoot it.
        float wanted = speed;
        // Braking speed is the root of 2 * acceleration * distance left: 8 and 1 give 4. Aiming
        // for a stop at half of arrivalRadius lets the agent cross the arrival line while still
        // moving, and the max keeps the root's argument from going negative.
        if (last) wanted = std::min(speed, std::sqrt(2.0f * acceleration * std::max(0.0f, distance - arrivalRadius * 0.5f)));
        currentSpeed = Math::MoveTowards(currentSpeed, wanted, acceleration * dt);

        float yaw = transform.EulerAngles().y;
        // x comes first because yaw 0 faces +z and yaw 90 faces +x, matching the sine and cosine
        // used for step.
        const float heading = std::atan2(aim.x - position.x, aim.z - position.z) * Math::Rad2Deg;
        const float turn = Math::DeltaAngle(yaw, heading);
        const float maxTurn = turningRate * dt;
        yaw += Math::Clamp(turn, -maxTurn, maxTurn);
        transform.SetRotation(Quaternion::Euler({0.0f, yaw, 0.0f}));
        // Facing away, it turns more than it drives, so a slow turner never circles its aim.
        const float facing = std::max(0.0f, std::cos(Math::DeltaAngle(yaw, heading) * Math::Deg2Rad));
        // At 60 degrees off the heading it drives at half speed, at 90 or more not at all. The cap
        // at distance stops a long frame from carrying it past the aim.
        const float length = std::min(currentSpeed * facing * dt, distance);
        const float radians = yaw * Math::Deg2Rad;
        step = {std::sin(radians) * length, 0.0f, std::cos(radians) * length};
    } else {
        // step stays zero here, so the agent stops driving at once; only the stored speed eases
        // down, and a new path picks up from what remains.
        currentSpeed = Math::MoveTowards(currentSpeed, 0.0f, acceleration * dt);
    }

    // Runs for idle agents too, so a standing agent gives way when others press into it.
    const Vector3 push = Separation(position + step);
    Vector3 next = position + step + push;
    const NavigationGraph* graph = NavigationGraph::Current();
    if (graph && !graph->Grid().Empty()) {
        const NavGrid& grid = graph->Grid();
        // An agent already in a closed cell is exempt from the check below, so it can still move
        // out.
        const std::uint8_t mask = Mask();
        // Slide along an edge rather than leave the open cells; stay put when both ways are closed.
        if (!grid.IsOpen(next, mask) && grid.IsOpen(position, mask)) {
            if (grid.IsOpen(Vector3{next.x, 0, position.z}, mask))
                next.z = position.z;
            else if (grid.IsOpen(Vector3{position.x, 0, next.z}, mask))
                next.x = position.x;
            else
                next = position;
        }
    }
    // Steering and pushes act on x and z alone; height stays as it was.
    next.y = position.y;
    if (!(next == position)) transform.SetPosition(next);
}

// Looks the agent up until one is found, then passes on the target's current position every frame.
// A target that no longer resolves clears the destination, which stops the agent.
void NavDestinationSetter::OnFrame() {
    if (!agent) agent = GetGameObject().GetComponent<NavAgent>();
    NavAgent* steered = agent.Get();
    if (!steered) return;
    if (const GameObject* goal = target.Get())
        steered->SetDestination(goal->GetTransform().Position());
    else
        steered->ClearDestination();
}

}  // namespace bt
