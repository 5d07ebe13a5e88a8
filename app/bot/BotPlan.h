#pragma once
// The bot's plan: from what it sees, the one goal it pursues now. Digging goes on until the
// shovel is full, the line is fed one side at a time so the mixer gets both, asphalt is loaded
// while the line still has pairs to mix, and a road is painted lane by lane over its stretches
// that are still sand. Buttons come first: the reward, the name form, an affordable upgrade.
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotView.h"
#include "platform/math/Vector3.h"

struct BotGoal {
    enum class Kind { Idle, Walk, Stand, Tap, NameRoad };
    Kind kind = Kind::Idle;
    std::string what;       // for the report: "dig sand", "paint Road2", ...
    bt::Vector3 target;     // Walk and Stand
    float radius = 0.5f;    // Stand: how close counts as on the spot
    bool straight = false;  // Walk: no path finding (along a road being painted)
    std::string control;    // Tap: the control's scene path; NameRoad: the name to type
};

class BotPlan {
public:
    BotGoal Next(const BotView& view);
    // The worker made no headway towards the goal: a chunk it was after is out of reach for a while.
    void Stalled(const BotGoal& goal, float time);
    // A new level: everything remembered about the last one goes.
    void Forget() { *this = BotPlan(); }

private:
    enum class Dig { None, Sand, Stone };

    BotGoal Buttons(const BotView& view);
    BotGoal Production(const BotView& view);
    BotGoal DigFor(const BotView& view, Dig kind);
    BotGoal Paint(const BotView& view);
    bool AsphaltComing(const BotView& view) const;
    const BotRoad* RoadToPaint(const BotView& view) const;
    void LayLanes(const BotView& view, const BotRoad& road);

    Dig digging = Dig::None;
    // Where the mounds stood when last seen: a used-up one is gone from the view until it grows back.
    std::optional<bt::Vector3> lastSandMound, lastStoneMound;
    // Money the last shop visit could not spend on anything; the next visit waits for more.
    int shopVisitedWith = -1;
    bool atShop = false;
    float waitingForAsphaltSince = -1.0f;
    bool gaveUpWaiting = false;  // the line had nothing more to mix; waits again after the next unload
    int lastAsphalt = 0;
    std::string paintingRoad;
    std::vector<bt::Vector3> lanes;
    size_t lane = 0;
    int laps = 0;
    int namedRoads = 0;
    struct OutOfReach {
        bt::Vector3 where;
        float until;
    };
    std::vector<OutOfReach> outOfReach;
    bool Reachable(bt::Vector3 point, float time) const;
};
