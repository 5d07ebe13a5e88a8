#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavDestinationSetter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavigationGraph.h"
#include "platform/nav/PathFinder.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using bt::NavCell;
using bt::NavGrid;
using bt::Vector3;

// Rows from z = 0 upward, one character per cell of 1 unit: '.' ground, 'R' road, '#' blocked.
NavGrid GridOf(const std::vector<std::string>& rows) {
    NavGrid grid;
    grid.Reset(0.0f, 0.0f, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 1.0f);
    for (size_t z = 0; z < rows.size(); ++z)
        for (size_t x = 0; x < rows[z].size(); ++x) {
            const NavCell cell{static_cast<int>(x), static_cast<int>(z)};
            if (rows[z][x] == '.') grid.Mark(cell, bt::NavMask::Walkable);
            if (rows[z][x] == 'R') grid.Mark(cell, bt::NavMask::Road);
        }
    return grid;
}

Vector3 At(int x, int z) {
    return {static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f};
}

float Length(Vector3 from, const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (const Vector3& corner : corners) {
        length += std::hypot(corner.x - from.x, corner.z - from.z);
        from = corner;
    }
    return length;
}

// A wall from the left edge with a gap at the right, and a pocket that nothing reaches.
const std::vector<std::string> kFixture = {
    "..........",
    "..........",
    "#######...",
    "..........",
    "....RRRRRR",
    "....R.....",
    "RRRRR.###.",
    ".......#.#",
    ".......###",
};

struct PathCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    std::uint8_t mask;
    bool found;
    // The smoothed path is no longer than the best path along the cells and no shorter than the
    // best path at any angle.
    float shortest;
    float longest;
    size_t corners;  // 0: not checked
};

class PathFinderTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathFinderTest, FindsTheShortestSmoothedPathOrNone) {
    const PathCase& c = GetParam();
    const NavGrid grid = GridOf(kFixture);
    bt::PathFinder finder;
    std::vector<Vector3> corners = {Vector3{9, 9, 9}};
    ASSERT_EQ(finder.FindPath(grid, c.from, c.to, c.mask, corners), c.found);
    if (!c.found) {
        EXPECT_TRUE(corners.empty());
        return;
    }
    if (c.corners > 0) {
        EXPECT_EQ(corners.size(), c.corners);
    }
    EXPECT_GE(Length(c.from, corners), c.shortest - 0.01f);
    EXPECT_LE(Length(c.from, corners), c.longest + 0.01f);
    EXPECT_EQ(corners.back(), c.to);
    Vector3 from = c.from;
    for (const Vector3& corner : corners) {
        EXPECT_TRUE(grid.StraightLineOpen(from, corner, c.mask)) << "a leg crosses a blocked cell";
        from = corner;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, PathFinderTest,
    ::testing::Values(
        // In the open a single straight leg serves.
        PathCase{"StraightInTheOpen", At(0, 0), At(9, 1), bt::NavMask::Any, true, std::hypot(9.0f, 1.0f),
                 std::hypot(9.0f, 1.0f), 1},
        // Round the end of the wall, past the corner of the gap at (7, 2) to (7, 3).
        PathCase{"RoundTheWall", At(0, 0), At(0, 3), bt::NavMask::Any, true,
                 std::hypot(6.5f, 1.5f) + 1.0f + std::hypot(6.5f, 0.5f), 1.41421f + 6.0f + 2.0f + 7.0f, 0},
        // A car keeps to the road although the ground would be shorter.
        PathCase{"CarsKeepToTheRoad", At(0, 6), At(9, 4), bt::NavMask::Road, true, 11.0f, 11.0f, 3},
        PathCase{"NothingReachesThePocket", At(0, 0), At(8, 7), bt::NavMask::Any, false, 0.0f, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFinderQueryTest, ABlockedEndSnapsToTheNearestOpenCell) {
    const NavGrid grid = GridOf(kFixture);
    bt::PathFinder finder;
    std::vector<Vector3> corners;
    ASSERT_TRUE(finder.FindPath(grid, At(0, 0), At(3, 2), bt::NavMask::Any, corners));
    const NavCell end = grid.CellOf(corners.back());
    EXPECT_TRUE(grid.IsOpen(end, bt::NavMask::Any));
    EXPECT_LE(std::abs(end.z - 2), 1);
}

// A world whose graph is scanned from areas: 12 x 12 ground with a wall across, open at its east end.
class NavAgentTest : public TestWorld {
protected:
    void SetUp() override {
        Area("Ground", bt::NavAreaKind::Walkable, {6, 0, 6}, {12, 1, 12});
        Area("Wall", bt::NavAreaKind::Obstacle, {4.5f, 0, 6}, {9, 1, 1});
        graph = &world.CreateObject("Graph").AddComponent<bt::NavigationGraph>();
        graph->Scan();
    }
    void Area(const char* name, bt::NavAreaKind kind, Vector3 position, Vector3 size) {
        bt::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& area = object.AddComponent<bt::NavArea>();
        area.kind = kind;
        area.size = size;
    }
    // An agent at `start` steered toward a marker at `goal`.
    bt::NavAgent& Agent(Vector3 start, Vector3 goal, bt::GameObject*& marker) {
        marker = &world.CreateObject("Marker");
        marker->GetTransform().SetPosition(goal);
        bt::GameObject& body = world.CreateObject("Agent");
        body.GetTransform().SetPosition(start);
        auto& setter = body.AddComponent<bt::NavDestinationSetter>();
        auto& agent = body.AddComponent<bt::NavAgent>();
        setter.target = marker;
        return agent;
    }
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    bt::NavigationGraph* graph = nullptr;
};

TEST_F(NavAgentTest, TheAgentGoesRoundTheWallAndFollowsAMovingTarget) {
    bt::GameObject* marker = nullptr;
    bt::NavAgent& agent = Agent({1, 0, 1}, {1, 0, 11}, marker);
    float nearestToWall = 100.0f;
    for (int i = 0; i < 60 * 20 && !agent.Arrived(); ++i) {
        RunFrames(1);
        const Vector3 p = agent.GetTransform().Position();
        if (p.x < 9.0f) nearestToWall = std::min(nearestToWall, std::fabs(p.z - 6.0f));
    }
    ASSERT_TRUE(agent.Arrived());
    EXPECT_LT(Flat(agent.GetTransform().Position(), {1, 0, 11}), agent.arrivalRadius + 0.01f);
    EXPECT_GE(nearestToWall, 0.5f) << "it walked through the wall";
    EXPECT_EQ(agent.PlanCount(), 1);

    // The target moves back south of the wall: one new plan, and it gets there too.
    marker->GetTransform().SetPosition({2, 0, 2});
    for (int i = 0; i < 60 * 20 && Flat(agent.GetTransform().Position(), {2, 0, 2}) > 0.25f; ++i) RunFrames(1);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {2, 0, 2}), 0.25f);
    EXPECT_EQ(agent.PlanCount(), 2);
}

TEST_F(NavAgentTest, AnUnreachableTargetLeavesTheAgentWaitingWithoutPlanningAgain) {
    Area("Island", bt::NavAreaKind::Walkable, {30, 0, 30}, {2, 1, 2});
    graph->Scan();
    bt::GameObject* marker = nullptr;
    bt::NavAgent& agent = Agent({1, 0, 1}, {30, 0, 30}, marker);
    RunFrames(120);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PlanCount(), 1);
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{1, 0, 1}));

    // A scan (the layout changed) makes it try again.
    graph->Scan();
    RunFrames(1);
    EXPECT_EQ(agent.PlanCount(), 2);
}

TEST_F(NavAgentTest, AgentsOnOneSpotPartAndKeepTheirRadiiApart) {
    bt::GameObject* marker = nullptr;
    bt::NavAgent& a = Agent({3, 0, 3}, {3, 0, 3}, marker);
    bt::NavAgent& b = Agent({3, 0, 3}, {3, 0, 3}, marker);
    RunFrames(30);
    EXPECT_GE(Flat(a.GetTransform().Position(), b.GetTransform().Position()), (a.radius + b.radius) * 0.9f);
}

// Pooled cars come back on one spawn point: which way each is parted follows the order they were
// enabled in, so the same objects re-enabled the other way round swap sides whatever their addresses.
TEST_F(NavAgentTest, AgentsOnOneSpotPartByTheOrderTheyWereEnabledIn) {
    bt::GameObject* marker = nullptr;
    bt::NavAgent& a = Agent({3, 0, 3}, {3, 0, 3}, marker);
    bt::NavAgent& b = Agent({3, 0, 3}, {3, 0, 3}, marker);
    struct EnablingOrder {
        bt::NavAgent* first;
        bt::NavAgent* second;
    };
    for (const EnablingOrder order : {EnablingOrder{&a, &b}, EnablingOrder{&b, &a}}) {
        SCOPED_TRACE(order.first == &a ? "a enabled first" : "b enabled first");
        a.SetEnabled(false);
        b.SetEnabled(false);
        a.GetTransform().SetPosition({3, 0, 3});
        b.GetTransform().SetPosition({3, 0, 3});
        order.first->SetEnabled(true);
        order.second->SetEnabled(true);
        RunFrames(1);
        EXPECT_LT(order.first->GetTransform().Position().x, 3.0f);
        EXPECT_GT(order.second->GetTransform().Position().x, 3.0f);
    }
}

TEST_F(NavAgentTest, TurningIsLimitedByTheTurningRate) {
    bt::GameObject* marker = nullptr;
    bt::NavAgent& agent = Agent({6, 0, 2}, {6, 0, 0.5f}, marker);  // straight behind it
    agent.turningRate = 90.0f;
    RunFrames(30);  // half a second: at most 45 degrees
    EXPECT_NEAR(std::fabs(bt::Math::DeltaAngle(0.0f, agent.GetTransform().EulerAngles().y)), 45.0f, 1.0f);
}

}  // namespace
