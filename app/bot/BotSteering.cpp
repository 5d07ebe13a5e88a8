#include "app/bot/BotSteering.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationGraph.h"
#include "platform/screen/Screen.h"

namespace {

// Where the finger goes down to place the joystick: the middle of the screen, clear of every button;
// when the worker makes no headway from one (a panel over it), the next.
constexpr bt::Vector2 kAnchors[] = {{0.5f, 0.52f}, {0.5f, 0.75f}, {0.3f, 0.62f}};
// A full drag, as a share of the screen's width.
constexpr float kDragShare = 0.185f;
constexpr float kReplanSeconds = 0.5f;
constexpr float kHeadwaySeconds = 2.0f;
constexpr float kHeadwayDistance = 0.3f;
constexpr float kAsideSeconds = 0.8f;
// How near the repair shop's pad and a mound's middle the worker may pass on its way elsewhere.
constexpr float kShopBerth = 2.2f;
constexpr float kMoundBerth = 3.2f;

float Flat(bt::Vector3 a, bt::Vector3 b) {
    a.y = b.y = 0;
    return bt::Vector3::Distance(a, b);
}

// Against a mound the worker stands still on purpose while its machine digs.
bool Digs(const BotGoal& goal, const BotView& view) {
    return goal.what.rfind("dig", 0) == 0 && Flat(view.worker, goal.target) < 4.0f;
}

}  // namespace

void BotSteering::Lift(bt::Input& input) {
    if (held) input.PointerRelease();
    held = false;
}

void BotSteering::Avoid(bt::NavGrid& grid, bt::Vector3 centre, float radius) {
    const int rings = static_cast<int>(std::ceil(radius / grid.CellSize()));
    const bt::NavCell middle = grid.CellOf(centre);
    for (int dz = -rings; dz <= rings; ++dz)
        for (int dx = -rings; dx <= rings; ++dx) {
            const bt::NavCell cell{middle.x + dx, middle.z + dz};
            if (grid.Contains(cell) && Flat(grid.CentreOf(cell), centre) <= radius) grid.Block(cell);
        }
}

bt::Vector3 BotSteering::Waypoint(const BotGoal& goal, const BotView& view) {
    if (goal.straight || Flat(view.worker, goal.target) < 1.5f) return goal.target;
    const bt::GameObject* graphObject = world.Find("NavigationGraph");
    auto* graph = graphObject ? graphObject->GetComponent<bt::NavigationGraph>() : nullptr;
    if (!graph) return goal.target;
    if (plannedAt < 0 || view.time - plannedAt > kReplanSeconds || Flat(plannedFor, goal.target) > 0.3f) {
        plannedAt = view.time;
        plannedFor = goal.target;
        // A player walks round what would stop the worker on its way elsewhere: the repair shop's
        // pad (a visit) and the mounds (digging).
        walkGrid = graph->Grid();
        auto avoid = [&](const std::optional<bt::Vector3>& place, float radius) {
            if (place && Flat(*place, goal.target) > radius + 1.0f && Flat(*place, view.worker) > radius)
                Avoid(walkGrid, *place, radius);
        };
        avoid(view.shop, kShopBerth);
        avoid(view.sandMound, kMoundBerth);
        avoid(view.stoneMound, kMoundBerth);
        if (!finder.FindPath(walkGrid, view.worker, goal.target, bt::NavMask::Any, corners)) corners.clear();
    }
    for (const bt::Vector3& corner : corners)
        if (Flat(corner, view.worker) > 0.6f) return corner;
    return goal.target;
}

bool BotSteering::Drag(bt::Vector3 from, bt::Vector3 towards, bt::Input& input) {
    const bt::Camera* camera = bt::Camera::Main();
    const bt::Screen& screen = world.GetScreen();
    if (!camera || screen.Width() <= 0) return false;
    // Up the screen is where the camera looks, turned about the vertical only: the drag is the way
    // to go seen from the camera's heading.
    bt::Vector3 way = towards - from;
    way.y = 0;
    way = bt::Quaternion::Euler(0.0f, -camera->GetTransform().LocalEulerAngles().y, 0.0f) * way;
    const float length = std::hypot(way.x, way.z);
    if (length < 1e-3f) return false;
    const float reach = kDragShare * static_cast<float>(screen.Width());
    if (!held) {
        const bt::Vector2 share = kAnchors[anchorIndex % std::size(kAnchors)];
        anchor = bt::Vector2{share.x * screen.Width(), share.y * screen.Height()};
        input.PointerPress(anchor);
        held = true;
        return true;  // the joystick takes its place this frame; the drag follows
    }
    input.PointerMove(bt::Vector2{anchor.x + way.x / length * reach, anchor.y + way.z / length * reach});
    return true;
}

void BotSteering::WatchHeadway(const BotGoal& goal, const BotView& view) {
    if (checkAt < 0 || Digs(goal, view)) {
        checkAt = view.time;
        checkFrom = view.worker;
        return;
    }
    if (view.time - checkAt < kHeadwaySeconds) return;
    if (Flat(view.worker, checkFrom) < kHeadwayDistance) {
        ++stalls;
        asideUntil = view.time + kAsideSeconds;
        asideSign = -asideSign;
        ++anchorIndex;
        relift = true;
    }
    checkAt = view.time;
    checkFrom = view.worker;
}

void BotSteering::Steer(const BotGoal& goal, const BotView& view, bt::Input& input) {
    if (goal.kind == BotGoal::Kind::Stand && Flat(view.worker, goal.target) < goal.radius) {
        Lift(input);
        checkAt = -1.0f;
        return;
    }
    if (held) WatchHeadway(goal, view);
    if (relift) {
        relift = false;
        Lift(input);
        return;
    }
    bt::Vector3 towards = Waypoint(goal, view);
    if (view.time < asideUntil) {
        const bt::Vector3 ahead = towards - view.worker;
        towards = view.worker + bt::Vector3{-ahead.z, 0, ahead.x} * asideSign;
    }
    if (!Drag(view.worker, towards, input)) Lift(input);
}
