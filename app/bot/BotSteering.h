#pragma once
// Turns a goal into what a finger does on the screen: a press on open ground that places the
// joystick, then a drag from it towards the next corner of a path round the obstacles, seen
// through the main camera, and a lift once the worker stands where it should. A worker that makes
// no headway steps aside for a moment and the hold is counted as a stall.
#include <utility>
#include <vector>

#include "app/bot/BotPlan.h"
#include "app/bot/BotView.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathFinder.h"

namespace bt {
class Input;
class World;
}  // namespace bt

class BotSteering {
public:
    explicit BotSteering(bt::World& world) : world(world) {}

    // One frame of the finger for a Walk or Stand goal.
    void Steer(const BotGoal& goal, const BotView& view, bt::Input& input);
    void Lift(bt::Input& input);
    bool Held() const { return held; }
    // Stalls since the last call, for the report.
    int TakeStalls() { return std::exchange(stalls, 0); }

private:
    bt::Vector3 Waypoint(const BotGoal& goal, const BotView& view);
    static void Avoid(bt::NavGrid& grid, bt::Vector3 centre, float radius);
    bool Drag(bt::Vector3 from, bt::Vector3 towards, bt::Input& input);
    void WatchHeadway(const BotGoal& goal, const BotView& view);

    bt::World& world;
    bool held = false;
    bt::Vector2 anchor;
    std::vector<bt::Vector3> corners;
    bt::NavGrid walkGrid;  // the level's grid with what the worker should walk round blocked
    bt::PathFinder finder;
    bt::Vector3 plannedFor;
    float plannedAt = -1.0f;
    // Headway: where the worker was when the last check began.
    bt::Vector3 checkFrom;
    float checkAt = -1.0f;
    float asideUntil = -1.0f;
    float asideSign = 1.0f;
    int stalls = 0;
    size_t anchorIndex = 0;
    bool relift = false;  // the finger comes up and goes down again at the next anchor
};
