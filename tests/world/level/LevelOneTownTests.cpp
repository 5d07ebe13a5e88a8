/*
 * Plays the game's real level 1 frame by frame and checks that traffic turns into coins and coins
 * into money. The fixture stores two roads as paved, builds the piece factory and hands the level
 * template to a scene manager, which loads it in the first frames a test runs. Cars then fill the
 * toll boxes, and a worker standing on a toll's cash pad moves the coins into the money. The
 * stored roads and the factory have to be in place before the first frame, because the level uses
 * them while it starts.
 */
#include <string>
#include <vector>

#include "framework/Manager/MoneyManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "gameplay/machines/StoreMachine.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsRecorder.h"
#include "platform/nav/NavigationGraph.h"
#include "tests/world/WorldTestWorld.h"
#include "world/level/LevelPrefab.h"
#include "world/level/LevelReport.h"
#include "world/level/SceneManager.h"
#include "world/locks/Toll.h"
#include "world/traffic/Car.h"

namespace {

// The game's own level 1, with its east and west roads stored as paved and named.
class LevelOneTownTest : public WorldTestWorld {
protected:
    void SetUp() override {
        WorldTestWorld::SetUp();
        bt::AssetDatabase::SetCurrent(&game);
        for (const char* road : {"Road2", "Road3"}) {
            // Type 1 is asphalt and the leading 0 is the level number, so the keys are 0Road2 and
            // 0Road2_Name. The name is stored as well because a paved road without one opens the
            // naming prompt at start-up.
            PlayerPrefsHelp::Save(std::string("0") + road, 1);
            PlayerPrefsHelp::Save(std::string("0") + road + "_Name", std::string(road) + " Street");
        }
        bt::GameObject& factory = world.CreateObject("[StackObjectManager]");
        // The creation hooks are held back while the list is filled, so that they run with all six
        // pieces already known.
        world.SuspendHooks();
        // Every piece the game's factory knows: the level's pads and trays ask for theirs.
        auto& pieces = factory.AddComponent<StackObjectManager>().collectableObjectBases;
        for (const char* piece : {"SandSmall", "StoneMiddle", "StoneSmall", "Asphalt", "Dollar", "SandBig"}) {
            const std::string path = std::string("Prefabs/Pieces/") + piece;
            pieces.push_back({path, game.LoadTemplate(path)});
        }
        world.ResumeHooks();
        world.RunCreationHooks(factory);
        graph = &world.CreateObject("NavigationGraph").AddComponent<bt::NavigationGraph>();
        scenes = &world.CreateObject("[SceneManager]").AddComponent<ZOLVEK::Manager::SceneManager>();
        scenes->levels = {{"Levels/Level1", game.LoadTemplate("Levels/Level1")}};
        scenes->navigationGraph = graph;
    }
    // The tests read Room() of the box as its coin count: 4 after four paying cars, 0 once the
    // worker has emptied it.
    int Coins(const char* toll) {
        return world.FindByPath(std::string("Level1/Town/") + toll)->GetComponent<Toll>()->container->container.Room();
    }

    Toll& TollOf(const char* toll) {
        return *world.FindByPath(std::string("Level1/Town/") + toll)->GetComponent<Toll>();
    }

    bt::AssetDatabase game{BLACKTOP_SOURCE_DIR "/assets"};
    bt::NavigationGraph* graph = nullptr;
    ZOLVEK::Manager::SceneManager* scenes = nullptr;
};

TEST_F(LevelOneTownTest, TwoPavedRoadsRunCarsBetweenTheirTollsAndFillTheirBoxes) {
    RunFrames(2);
    EXPECT_EQ(graph->ScanCount(), 1);
    EXPECT_FALSE(graph->Grid().Empty());
    ASSERT_EQ(scenes->tolls.size(), 2u);
    EXPECT_TRUE(scenes->update);
    RunFrames(60);
    nlohmann::json town = TownReport();
    EXPECT_EQ(town["buildings"], 6) << "the east and west blocks rose with their named roads";
    EXPECT_GE(town["walkers"].get<int>(), 6);

    // Cars start every 5 s and cross the level on the roads in about 8 s.
    int coinsSeen = 0;
    bool carArrived = false;
    // Each round is 60 frames, one second of play, so the loop covers 40 s and checks the cars'
    // positions once a second.
    for (int second = 0; second < 40; ++second) {
        const size_t before = scenes->cars.size();
        RunFrames(60);
        // A smaller count means that more cars left than joined within this second. A start in the
        // same second can hide an arrival, so the flag stays set once a drop has been seen.
        if (scenes->cars.size() < before) carArrived = true;
        for (const auto& car : scenes->cars) {
            const bt::GameObject* look = car->Render();
            ASSERT_NE(look, nullptr);
            EXPECT_TRUE(graph->Grid().IsOpen(look->GetTransform().Position(), bt::NavMask::Road))
                << "a car left the road at " << look->GetTransform().Position().x << ", "
                << look->GetTransform().Position().z;
        }
    }
    coinsSeen = Coins("TollEast") + Coins("TollWest");
    // A car needs about 8 s, so one that starts after roughly 32 s does not arrive in time. One
    // start every 5 s until then gives about six arrivals, and the bound stays just below that.
    EXPECT_GE(coinsSeen, 5);
    EXPECT_TRUE(carArrived) << "cars go back to the pool at the far toll";
    // The level's tutorial steps are components of the UI layer, which a world test does not know.
    std::vector<std::string> errors = Errors();
    std::erase_if(errors, [](const std::string& e) {
        return e.find("Level1/Tutorial/") != std::string::npos && e.find("unknown component type") != std::string::npos;
    });
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelOneTownTest, StandingOnATollsCashPadPaysItsCoinsIntoTheMoneyWithALightPulseEach) {
    bt::HapticsRecorder pulses;
    bt::Haptics::SetDevice(&pulses);
    game.Instantiate("Prefabs/Worker");
    RunFrames(2);
    Toll& toll = TollOf("TollEast");
    const bt::GameObject& pad = *world.FindByPath("Level1/Town/TollEast/Booth/Cash");
    const StoreMachine& machine = *pad.GetComponent<StoreMachine>();
    EXPECT_EQ(machine.container.Get(), toll.container.Get()) << "the pad's tray is the toll's coin box";
    EXPECT_EQ(machine.storeType, StoreType::Get);
    EXPECT_TRUE(machine.immediatelyRecycle);

    // Far from the pad, the box fills from the traffic and the money stays.
    scenes->update = false;
    // The calls are 30 frames apart because a second call within a third of a second would cancel
    // the coin of the one before. Four calls therefore give four coins.
    for (int i = 0; i < 4; ++i) toll.TrapAnim(true), RunFrames(30);
    ASSERT_EQ(Coins("TollEast"), 4);
    auto* money = ZOLVEK::Manager::MoneyManager::Instance();
    const int before = money->Money();
    const int pulsesBefore = pulses.Count(bt::HapticKind::Light);
    // A full second with the worker away from the pad shows that coins in the box do not become
    // money by themselves.
    RunFrames(60);
    EXPECT_EQ(money->Money(), before);

    Player::Active()->GetTransform().SetPosition(pad.GetTransform().Position());
    RunFrames(60);
    EXPECT_EQ(Coins("TollEast"), 0);
    // Each of the four coins is worth 20, so the money grows by 80.
    EXPECT_EQ(money->Money() - before, 4 * 20);
    EXPECT_EQ(pulses.Count(bt::HapticKind::Light) - pulsesBefore, 4);
    bt::Haptics::SetDevice(nullptr);
}

}  // namespace
