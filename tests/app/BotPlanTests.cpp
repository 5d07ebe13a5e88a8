// The bot's plan from a seen game, without a game: which goal comes first.
#include "app/bot/BotPlan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level as the bot sees it at the start: the worker at the origin, both mounds, the factory's pads,
// one sand road north and the repair shop.
BotView BotStartView() {
    // Fields not set here keep their defaults, so a test changes only what its case is about.
    BotView view;
    view.playing = true;
    view.hasWorker = true;
    view.sandMound = bt::Vector3{-7, 0, -1};
    view.stoneMound = bt::Vector3{7, 0, -1};
    view.sandPad = BotPad{bt::Vector3{-3.5f, 0, -6.9f}, 0};
    view.stonePad = BotPad{bt::Vector3{3.5f, 0, -6.9f}, 0};
    view.asphaltPad = BotPad{bt::Vector3{0, 0, -10.3f}, 0};
    view.shop = bt::Vector3{6, 0, 13};
    // The road runs from z 5 to 21: 8 either way of its centre at 13. The stretches at -6, -2, 2
    // and 6, each reaching 2 both ways, cover -8 to 8 without a gap.
    BotRoad road;
    road.name = "Road1";
    road.centre = bt::Vector3{0, 0, 13};
    road.forward = bt::Vector3{0, 0, 1};
    road.right = bt::Vector3{1, 0, 0};
    road.halfLength = 8;
    road.halfWidth = 2;
    road.stretchHalfLength = 2;
    road.sandStretches = {-6, -2, 2, 6};
    view.roads.push_back(road);
    // Both offers cost the same, so the row with exactly 300 in money also checks that meeting the
    // price is enough.
    view.offers = {{"ShovelCapacity", 300, false}, {"AsphaltCapacity", 300, false}};
    return view;
}

TEST(BotPlanTest, EachSightLeadsToItsGoal) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas below captures anything.
        void (*change)(BotView&);
        BotGoal::Kind kind;
        std::string what;
    };
    // Each row alters the start view just enough to bring out one goal. Some also fix which goal
    // wins: the reward row opens the name form too, and claiming must still come first. In the
    // coins row 200 in money falls short of the 300 price, so the worker goes to the cash pad
    // instead of the shop.
    const Case cases[] = {
        {"nothing carried: dig the side the line lacks", [](BotView&) {}, BotGoal::Kind::Walk, "dig sand"},
        {"a chunk near the mound: pick it up", [](BotView& v) { v.looseSand = {bt::Vector3{-5, 0, 0}}; },
         BotGoal::Kind::Walk, "pick up sand"},
        {"a full shovel of sand: to its pad", [](BotView& v) { v.sand = 6, v.sandFull = true; }, BotGoal::Kind::Stand,
         "unload sand"},
        {"the line holds pairs to mix: wait for asphalt",
         [](BotView& v) { v.sandInLine = 3, v.stoneInLine = 3; }, BotGoal::Kind::Stand, "load asphalt"},
        {"a full load of asphalt: paint", [](BotView& v) { v.asphalt = 60, v.asphaltFull = true; },
         BotGoal::Kind::Walk, "paint Road1"},
        {"the name form is open: name the road", [](BotView& v) { v.formOpen = true; }, BotGoal::Kind::NameRoad,
         "name the road"},
        {"the reward is shown: claim it", [](BotView& v) { v.completePanel = true, v.formOpen = true; },
         BotGoal::Kind::Tap, "claim the reward"},
        {"money for an upgrade: to the shop", [](BotView& v) { v.money = 300; }, BotGoal::Kind::Stand,
         "buy an upgrade"},
        {"at the shop: the cheaper one",
         [](BotView& v) {
             // The money covers either offer, and the cheaper one stands second in the list, so
             // neither the price limit nor the list's order can give the expected answer by
             // chance.
             v.money = 900, v.upgradePanel = true;
             v.offers = {{"ShovelCapacity", 600, true}, {"AsphaltCapacity", 300, true}};
         },
         BotGoal::Kind::Tap, "buy AsphaltCapacity"},
        {"coins enough for the upgrade: fetch them",
         [](BotView& v) { v.money = 200, v.cashPads = {BotPad{bt::Vector3{20, 0, 27}, 5}}; }, BotGoal::Kind::Stand,
         "collect coins"},
        {"a used-up mound: the other one", [](BotView& v) { v.sandMound.reset(); }, BotGoal::Kind::Walk, "dig stone"},
    };
    // The view and the plan are made anew for each row, so nothing one row leaves behind can sway
    // the next.
    for (const Case& c : cases) {
        BotView view = BotStartView();
        c.change(view);
        BotPlan plan;
        const BotGoal goal = plan.Next(view);
        // EXPECT lets the remaining rows run after a failure, and the row's name tells which one
        // failed.
        EXPECT_EQ(goal.kind, c.kind) << c.name;
        EXPECT_EQ(goal.what, c.what) << c.name;
    }
}

// One plan is asked three times, with the worker put at each target before the next question, as
// if it had walked there.
TEST(BotPlanTest, ARoadIsPaintedLaneByLaneFromTheEndNearerTheWorker) {
    BotView view = BotStartView();
    view.asphalt = 60;
    view.asphaltFull = true;
    // The north end is at z 21, one unit short of the worker.
    view.worker = bt::Vector3{0, 0, 22};  // past the road's north end
    BotPlan plan;
    const BotGoal first = plan.Next(view);
    EXPECT_FALSE(first.straight) << "the way to the road goes round what is in it";
    // 13 is the z of the road's centre, so a larger z lies in the northern half and a smaller one
    // in the southern.
    EXPECT_GT(first.target.z, 13.0f) << "the north end first";
    view.worker = first.target;
    const BotGoal second = plan.Next(view);
    EXPECT_TRUE(second.straight) << "along the lane";
    EXPECT_LT(second.target.z, 13.0f);
    EXPECT_FLOAT_EQ(second.target.x, first.target.x) << "one lane, then the other";
    view.worker = second.target;
    const BotGoal third = plan.Next(view);
    // The road is centred on x 0 with its right along x, so the other lane has the same x with the
    // sign turned.
    EXPECT_FLOAT_EQ(third.target.x, -first.target.x);
}

}  // namespace
