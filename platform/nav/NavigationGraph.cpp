/*
 * Builds the grid that agents walk on and decides which enabled graph they use. A scan gathers
 * areas and solid boxes from the object tree, sizes the grid to the ground and road areas, marks
 * their cells, then blocks the cells under obstacles. EachCovered does the cell work for areas and
 * boxes alike, given corners to bound the search and a test for cell centres. Enabled graphs sit
 * in one static list. Enabling a graph does not build its grid; Scan must be called for that.
 */
#include "platform/nav/NavigationGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/BoxCollider.h"

namespace bt {

namespace {

// In the order they were enabled; emptied when the world goes, so no id outlives its world.
std::vector<Handle<NavigationGraph>>& EnabledGraphs() {
    static std::vector<Handle<NavigationGraph>> graphs;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Statics::OnReset([] {
            graphs.clear();
            // Lets the next call register the callback again for the list's next use.
            resetRegistered = false;
        });
    }
    return graphs;
}

// Raw pointers gathered for one scan and dropped when Scan returns.
struct Found {
    std::vector<NavArea*> areas;
    std::vector<BoxCollider*> obstacles;
};

void Collect(GameObject& object, int obstacleLayers, Found& found) {
    // Returning here leaves out the children too, so an inactive parent hides its whole subtree.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled() || component->IsDestroying()) continue;
        // The shift binds tighter than &, so the layer test reads one bit: 1 << 13 shifted by 13
        // leaves 1, while layer 12 leaves 2, whose low bit is 0.
        if (auto* area = ComponentAs<NavArea>(*component))
            found.areas.push_back(area);
        else if (auto* box = ComponentAs<BoxCollider>(*component);
                 box && !box->isTrigger && (obstacleLayers >> object.Layer() & 1))
            found.obstacles.push_back(box);
    }
    for (Transform* child : object.GetTransform().Children()) Collect(child->Owner(), obstacleLayers, found);
}

// Every cell whose centre lies in the area's footprint.
template <typename Covers>
void EachCovered(NavGrid& grid, const Vector3 (&corners)[4], Covers covers, void (*apply)(NavGrid&, NavCell, std::uint8_t),
                 std::uint8_t bits) {
    float minX = corners[0].x, maxX = corners[0].x, minZ = corners[0].z, maxZ = corners[0].z;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
    }
    // The bounds of a turned footprint hold cells outside it, so each centre is still tested.
    // Clamping the loops lets an obstacle reach past the grid's edge.
    const NavCell low = grid.CellOf({minX, 0, minZ});
    const NavCell high = grid.CellOf({maxX, 0, maxZ});
    for (int z = std::max(low.z, 0); z <= std::min(high.z, grid.Depth() - 1); ++z)
        for (int x = std::max(low.x, 0); x <= std::min(high.x, grid.Width() - 1); ++x)
            if (covers(grid.CentreOf({x, z}))) apply(grid, {x, z}, bits);
}

}  // namespace

NavigationGraph* NavigationGraph::Current() {
    auto& graphs = EnabledGraphs();
    // Searched from the back: with A enabled and then B, B is used, and A again once B is
    // disabled.
    for (auto it = graphs.rbegin(); it != graphs.rend(); ++it)
        if (NavigationGraph* graph = it->Get(); graph && graph->IsActiveAndEnabled()) return graph;
    return nullptr;
}

void NavigationGraph::OnEnabled() {
    EnabledGraphs().emplace_back(this);
}

void NavigationGraph::OnDisabled() {
    auto& graphs = EnabledGraphs();
    // Also drops handles whose graph is gone.
    graphs.erase(std::remove_if(graphs.begin(), graphs.end(),
                                [this](const Handle<NavigationGraph>& h) { return !h || h.Get() == this; }),
                 graphs.end());
}

void NavigationGraph::Scan() {
    ++scanCount;
    // Raised even when the scan finds no ground, so agents drop paths planned on the old grid.
    ++version;
    Found found;
    for (Transform* root : GetGameObject().GetWorld().RootTransforms()) Collect(root->Owner(), obstacleLayers, found);

    bool any = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (NavArea* area : found.areas) {
        if (area->kind == NavAreaKind::Obstacle) continue;
        Vector3 corners[4];
        area->Corners(corners);
        for (const Vector3& c : corners) {
            // The first corner seeds the bounds. Starting from 0 would stretch a level spanning 10
            // to 20 back to the origin.
            if (!any) {
                minX = maxX = c.x;
                minZ = maxZ = c.z;
                any = true;
            }
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        }
    }
    if (!any) {
        // An empty grid makes FindPath return false.
        grid.Reset(0, 0, 0, 0, cellSize);
        return;
    }
    const float size = cellSize > 0.0f ? cellSize : 0.5f;
    // Rounded up so the far edge is covered: 10.2 units in cells of 0.5 is 20.4, so 21 cells.
    grid.Reset(minX, minZ, Math::CeilToInt((maxX - minX) / size), Math::CeilToInt((maxZ - minZ) / size), size);

    auto mark = [](NavGrid& g, NavCell cell, std::uint8_t bits) { g.Mark(cell, bits); };
    auto block = [](NavGrid& g, NavCell cell, std::uint8_t) { g.Block(cell); };
    for (NavArea* area : found.areas) {
        if (area->kind == NavAreaKind::Obstacle) continue;
        Vector3 corners[4];
        area->Corners(corners);
        const std::uint8_t bits = area->kind == NavAreaKind::Road ? NavMask::Road : NavMask::Walkable;
        EachCovered(grid, corners, [area](Vector3 p) { return area->Covers(p); }, mark, bits);
    }
    // Blocking comes after all marking, because Block clears a cell's bits and a later Mark would
    // open it again.
    for (NavArea* area : found.areas) {
        if (area->kind != NavAreaKind::Obstacle) continue;
        Vector3 corners[4];
        area->Corners(corners);
        EachCovered(grid, corners, [area](Vector3 p) { return area->Covers(p); }, block, 0);
    }
    for (BoxCollider* box : found.obstacles) {
        const Transform& transform = box->GetTransform();
        const Vector3 half = box->size * 0.5f;
        Vector3 corners[4];
        const Vector3 local[4] = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z}};
        for (int i = 0; i < 4; ++i) corners[i] = transform.TransformPoint(box->center + local[i]);
        // Height is left out of the test, so a box blocks the cells under its footprint however
        // high it sits.
        auto covers = [&transform, box, half](Vector3 p) {
            Vector3 l = transform.InverseTransformPoint(p) - box->center;
            return std::fabs(l.x) <= half.x && std::fabs(l.z) <= half.z;
        };
        EachCovered(grid, corners, covers, block, 0);
    }
}

}  // namespace bt
