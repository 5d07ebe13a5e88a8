#include "app/bot/BotSteering.h"

#include <cmath>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationGraph.h"
#include "platform/screen/Screen.h"

namespace {

// The joystick's place: the middle of the screen, a little below the centre, clear of every button.
constexpr float kAnchorX = 0.5f, kAnchorY = 0.52f;
// A full drag, as a share of the screen's width.
constexpr float kDragShare = 0.185f;
constexpr float kReplanSeconds = 0.5f;
constexpr float kHeadwaySeconds = 2.0f;
constexpr float kHeadwayDistance = 0.3f;
constexpr float kAsideSeconds = 0.8f;

float Flat(bt::Vector3 a, bt::Vector3 b) {
    a.y = b.y = 0;
    return bt::Vector3::Distance(a, b);
}

bool Digs(const BotGoal& goal) { return goal.what.rfind("dig", 0) == 0; }

}  // namespace

void BotSteering::Lift(bt::Input& input) {
    if (held) input.PointerRelease();
    held = false;
}

bt::Vector3 BotSteering::Waypoint(const BotGoal& goal, const BotView& view) {
    if (goal.straight || Flat(view.worker, goal.target) < 1.5f) return goal.target;
    const bt::GameObject* graphObject = world.Find("NavigationGraph");
    auto* graph = graphObject ? graphObject->GetComponent<bt::NavigationGraph>() : nullptr;
    if (!graph) return goal.target;
    if (plannedAt < 0 || view.time - plannedAt > kReplanSeconds || Flat(plannedFor, goal.target) > 0.3f) {
        plannedAt = view.time;
        plannedFor = goal.target;
        if (!graph->FindPath(view.worker, goal.target, bt::NavMask::Any, corners)) corners.clear();
    }
    for (const bt::Vector3& corner : corners)
        if (Flat(corner, view.worker) > 0.6f) return corner;
    return goal.target;
}

bool BotSteering::Drag(bt::Vector3 from, bt::Vector3 towards, bt::Input& input) {
    const bt::Camera* camera = bt::Camera::Main();
    const bt::Screen& screen = world.GetScreen();
    if (!camera || screen.Width() <= 0) return false;
    const bt::Vector3 a = camera->WorldToScreenPoint(from);
    const bt::Vector3 b = camera->WorldToScreenPoint(towards);
    bt::Vector2 way{b.x - a.x, b.y - a.y};
    const float length = std::hypot(way.x, way.y);
    if (length < 1e-3f) return false;
    way = bt::Vector2{way.x / length, way.y / length};
    const float reach = kDragShare * static_cast<float>(screen.Width());
    if (!held) {
        anchor = bt::Vector2{kAnchorX * screen.Width(), kAnchorY * screen.Height()};
        input.PointerPress(anchor);
        held = true;
        return true;  // the joystick takes its place this frame; the drag follows
    }
    input.PointerMove(bt::Vector2{anchor.x + way.x * reach, anchor.y + way.y * reach});
    return true;
}

void BotSteering::WatchHeadway(const BotGoal& goal, const BotView& view) {
    if (checkAt < 0 || Digs(goal)) {
        checkAt = view.time;
        checkFrom = view.worker;
        return;
    }
    if (view.time - checkAt < kHeadwaySeconds) return;
    if (Flat(view.worker, checkFrom) < kHeadwayDistance) {
        ++stalls;
        asideUntil = view.time + kAsideSeconds;
        asideSign = -asideSign;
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
    bt::Vector3 towards = Waypoint(goal, view);
    if (view.time < asideUntil) {
        const bt::Vector3 ahead = towards - view.worker;
        towards = view.worker + bt::Vector3{-ahead.z, 0, ahead.x} * asideSign;
    }
    if (!Drag(view.worker, towards, input)) Lift(input);
}
