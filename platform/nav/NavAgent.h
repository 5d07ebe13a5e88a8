#pragma once
// Steers its object over the navigation graph toward a destination: it plans a path when the
// destination moves or the graph is scanned again, speeds up and slows down within its
// acceleration, turns within its turning rate, stops within its arrival radius, and keeps apart
// from the agents around it. Without a path (none exists) it waits where it is and plans again only
// once the destination or the graph changes, so an unreachable target costs nothing each frame.
// Without any graph it heads straight for the destination.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace bt {

class NavAgent : public Component {
public:
    float speed = 3.5f;          // units a second
    float acceleration = 8.0f;   // units a second, each second
    float turningRate = 360.0f;  // degrees a second
    float arrivalRadius = 0.2f;  // units: this close to the destination it stops
    float radius = 0.4f;         // units, kept from other agents' radii
    float repathDistance = 0.3f; // units the destination may move before the path is planned again
    bool walkable = true;        // may use walkable ground
    bool road = true;            // may use roads

    void SetDestination(Vector3 destination);
    void ClearDestination();
    bool HasDestination() const { return hasDestination; }
    bool HasPath() const { return hasPath; }
    // Within the arrival radius of the destination.
    bool Arrived() const { return arrived; }
    float CurrentSpeed() const { return currentSpeed; }
    // The path's corners still ahead, the destination last.
    const std::vector<Vector3>& Corners() const { return corners; }
    size_t NextCorner() const { return nextCorner; }
    int PlanCount() const { return planCount; }
    std::uint8_t Mask() const;

    // The agents enabled now, for separation and counting.
    static const std::vector<NavAgent*>& Live();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Plan();
    bool NeedsPlan() const;
    Vector3 Separation(Vector3 position) const;

    std::vector<Vector3> corners;
    size_t nextCorner = 0;
    Vector3 destination;
    Vector3 plannedFor;
    std::uint32_t plannedVersion = 0;
    float currentSpeed = 0.0f;
    int planCount = 0;
    bool hasDestination = false;
    bool planned = false;
    bool hasPath = false;
    bool arrived = false;
};

}  // namespace bt
