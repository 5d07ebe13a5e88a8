#pragma once
// The level's layout as agents see it: a grid built by Scan from the active NavAreas of the scene
// (walkable ground, roads, obstacles) and the solid box colliders on obstacleLayers. It is built
// again whenever the layout changes, which is after each level load; every scan bumps Version(),
// which tells agents to plan their paths again. Paths come from one shared PathFinder.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathFinder.h"

namespace bt {

class NavigationGraph : public Component {
public:
    float cellSize = 0.5f;
    // Bits of the layers whose solid box colliders block the grid (the obstacle layer, 13).
    int obstacleLayers = 1 << 13;

    // The graph agents use: the one enabled last that is still enabled; nullptr without one.
    static NavigationGraph* Current();

    void Scan();
    int ScanCount() const { return scanCount; }
    std::uint32_t Version() const { return version; }
    const NavGrid& Grid() const { return grid; }
    NavGrid& Grid() { return grid; }

    // See PathFinder::FindPath.
    bool FindPath(Vector3 from, Vector3 to, std::uint8_t mask, std::vector<Vector3>& corners) {
        return finder.FindPath(grid, from, to, mask, corners);
    }
    const PathFinder& Finder() const { return finder; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    NavGrid grid;
    PathFinder finder;
    int scanCount = 0;
    std::uint32_t version = 0;
};

}  // namespace bt
