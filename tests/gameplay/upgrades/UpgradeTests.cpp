/*
 * Checks how the capacity upgrades read their level from stored preferences, derive value and
 * price from it, and on purchase take money, store the new level and refresh the worker's
 * containers. Each upgrade is created by class name and reads its level at that moment, so a test
 * has to store a level before calling Make. Registration of the buy button goes through a fake
 * user interface that holds actions until it is initialized; the fixture records the resulting
 * keys in `buttons`. The user interface and the button registrar are global hooks that TearDown
 * removes.
 */
#include "gameplay/upgrades/UpgradeBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/DLLExtend.h"
#include "framework/Manager/IUserInterface.h"
#include "framework/Manager/MoneyManager.h"
#include "framework/PlayerPrefsHelp.h"
#include "framework/ReflectionHelp.h"
#include "gameplay/upgrades/AsphaltCapacity.h"
#include "gameplay/upgrades/ShovelCapacity.h"
#include "tests/gameplay/PiecesWorld.h"

namespace {

using Calls = std::vector<std::pair<int, int>>;

// Stands in for the UI layer: keeps the actions waiting for its panels, as the UI manager does.
class FakeUserInterface final : public ZOLVEK::Manager::IUserInterface {
public:
    void Initialize() override {
        // Set before the loop, so an action that registers another one has it run at once and does
        // not grow the vector being walked.
        isInit = true;
        for (const auto& action : waiting) action();
    }
    std::vector<bt::Handle<bt::RectLayout>> MatchableColleation() override { return {}; }
    void RegistAfterUIIInitAction(std::function<void()> action) override {
        // After initialization the action runs inside this call, so the caller sees its effect as
        // soon as the call returns.
        if (isInit)
            action();
        else
            waiting.push_back(std::move(action));
    }

    bool isInit = false;
    std::vector<std::function<void()>> waiting;
};

class UpgradeTest : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        ZOLVEK::Manager::SetUserInterface([this] { return &ui; });
        UpgradeBase::SetButtonRegistrar([this](UpgradeBase& upgrade) { buttons.push_back(upgrade.Key()); });
    }
    void TearDown() override {
        // Both hooks hold lambdas that capture this fixture, so they are removed before it goes
        // away and a later test cannot call into it.
        UpgradeBase::SetButtonRegistrar(nullptr);
        ZOLVEK::Manager::SetUserInterface(nullptr);
        PiecesWorld::TearDown();
    }

    // Made the way a capacity component makes it: by name, through the catalogue.
    static std::shared_ptr<UpgradeBase> Make(const char* name) {
        return ReflectionHelp::CreateInstance<UpgradeBase>(DLLExtend::GetConfigTypeByAssembley(name));
    }

    FakeUserInterface ui;
    std::vector<std::string> buttons;
};

struct LevelCase {
    int storedLevel;  // 0: nothing stored
    int level;
    float shovel;
    float asphalt;
    // Every column follows from the level: the shovel holds level + 5, the tank level * 10 + 50,
    // and the next level costs level * 300. Level 3 gives 8, 80 and 900.
    int cost;
};

class UpgradeLevelTest : public UpgradeTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(UpgradeLevelTest, ValueAndPriceFollowTheStoredLevel) {
    const LevelCase& c = GetParam();
    if (c.storedLevel > 0) {
        PlayerPrefsHelp::Save("ShovelCapacity", c.storedLevel);
        PlayerPrefsHelp::Save("AsphaltCapacity", c.storedLevel);
    }
    const std::shared_ptr<UpgradeBase> shovel = Make("ShovelCapacity");
    const std::shared_ptr<UpgradeBase> asphalt = Make("AsphaltCapacity");
    // The casts confirm that the name led to the intended class, since Make returns just the base
    // type.
    ASSERT_NE(dynamic_cast<ShovelCapacity*>(shovel.get()), nullptr);
    ASSERT_NE(dynamic_cast<AsphaltCapacity*>(asphalt.get()), nullptr);
    EXPECT_EQ(shovel->level, c.level);
    EXPECT_EQ(asphalt->level, c.level);
    EXPECT_EQ(shovel->value, c.shovel);
    EXPECT_EQ(asphalt->value, c.asphalt);
    EXPECT_EQ(shovel->cost, c.cost);
    EXPECT_EQ(asphalt->cost, c.cost);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, UpgradeLevelTest,
                         testing::Values(LevelCase{0, 1, 6, 60, 300}, LevelCase{1, 1, 6, 60, 300},
                                         LevelCase{2, 2, 7, 70, 600}, LevelCase{3, 3, 8, 80, 900},
                                         LevelCase{4, 4, 9, 90, 1200}));

// A stored level the game cannot reach is read as the nearest one it can.
constexpr int kLast = UpgradeBase::MaxLevel;
// The expected numbers use the same formulas at the last level. The largest int must give exactly
// the same row as `kLast`, with no overflow on the way.
INSTANTIATE_TEST_SUITE_P(
    StoredOutOfReach, UpgradeLevelTest,
    testing::Values(LevelCase{-7, 1, 6, 60, 300},
                    LevelCase{kLast, kLast, kLast + 5.0f, static_cast<float>(kLast * 10 + 50), kLast * 300},
                    LevelCase{std::numeric_limits<int>::max(), kLast, kLast + 5.0f,
                              static_cast<float>(kLast * 10 + 50), kLast * 300}));

TEST_F(UpgradeTest, AStoredLevelOutOfReachIsReadAsTheLastLevelWithAWarningNamingTheKey) {
    PlayerPrefsHelp::Save("ShovelCapacity", std::numeric_limits<int>::max());
    Make("ShovelCapacity");
    EXPECT_TRUE(log.Contains("stored \"ShovelCapacity\" is 2147483647, outside 1.." + std::to_string(kLast) +
                             "; read as " + std::to_string(kLast)));
}

TEST_F(UpgradeTest, AtTheLastLevelBuyingDoesNothingButWarn) {
    PlayerPrefsHelp::Save("AsphaltCapacity", kLast);
    // As much money as an int can hold, so a refusal cannot come from the price, and any payment
    // would show in the balance.
    ZOLVEK::Manager::MoneyManager::Instance()->SetMoney(std::numeric_limits<int>::max());
    const std::shared_ptr<UpgradeBase> asphalt = Make("AsphaltCapacity");
    ASSERT_TRUE(asphalt->AtMaxLevel());
    asphalt->Upgrade();
    EXPECT_EQ(asphalt->level, kLast);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("AsphaltCapacity", 0), kLast);
    EXPECT_EQ(ZOLVEK::Manager::MoneyManager::Instance()->Money(), std::numeric_limits<int>::max());
    EXPECT_TRUE(log.Contains("AsphaltCapacity: already at its last level"));
}

TEST_F(UpgradeTest, BuyingALevelPaysItsPriceStoresTheLevelAndRaisesValueAndPrice) {
    ZOLVEK::Manager::MoneyManager::Instance()->SetMoney(1000);
    const std::shared_ptr<UpgradeBase> shovel = Make("ShovelCapacity");
    // The first level costs 300, so 1000 becomes 700. The stored level goes from nothing to 2,
    // because an upgrade with no stored level starts at 1.
    shovel->Upgrade();
    EXPECT_EQ(ZOLVEK::Manager::MoneyManager::Instance()->Money(), 700);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("ShovelCapacity", 0), 2);
    EXPECT_EQ(shovel->value, 7.0f);
    EXPECT_EQ(shovel->cost, 600);

    const std::shared_ptr<UpgradeBase> asphalt = Make("AsphaltCapacity");
    asphalt->Upgrade();
    asphalt->Upgrade();
    // The two purchases cost 300 and 600, taking 700 down to -200: Upgrade itself accepts a price
    // the player cannot pay.
    EXPECT_EQ(ZOLVEK::Manager::MoneyManager::Instance()->Money(), -200);  // the button checks, not the upgrade
    EXPECT_EQ(PlayerPrefsHelp::GetInt("AsphaltCapacity", 0), 3);
    EXPECT_EQ(asphalt->value, 80.0f);
    EXPECT_EQ(asphalt->cost, 900);
}

TEST_F(UpgradeTest, TwoObjectsOfOneClassStartFromTheStoredLevelAndThenGoTheirOwnWay) {
    const std::shared_ptr<UpgradeBase> first = Make("ShovelCapacity");
    const std::shared_ptr<UpgradeBase> second = Make("ShovelCapacity");
    first->Upgrade();
    // The level is read once, at creation. The first object's purchase reaches the store, and so
    // the third object, but not the second, which already exists.
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(Make("ShovelCapacity")->level, 2);
}

TEST_F(UpgradeTest, AShovelPurchaseRefreshesTheWorkersChunkContainersAndAnAsphaltOneNothing) {
    LoadFactory();
    LoadWorker();
    ContainerController& back = Back();
    std::vector<Calls> heard(3);
    const StackObjectType types[] = {StackObjectType::SandBig, StackObjectType::StoneMiddle, StackObjectType::Asphalt};
    // Registering calls the listener at once with the current state, so each list starts with one
    // entry before anything is bought.
    for (size_t i = 0; i < 3; ++i)
        back.RegistOnRoomChangeAction(types[i], [&heard, i](int room, int max) { heard[i].emplace_back(room, max); });

    Make("AsphaltCapacity")->Upgrade();
    // The second entry in both chunk lists comes from this purchase. It still says 6, because the
    // worker's limit holds a separate upgrade object that remains at level 1.
    Make("ShovelCapacity")->Upgrade();
    // These upgrades are not the worker's own: its limits keep their levels until the next level scene.
    EXPECT_EQ(heard[0], (Calls{{0, 6}, {0, 6}}));
    EXPECT_EQ(heard[1], (Calls{{0, 6}, {0, 6}}));
    EXPECT_EQ(heard[2], (Calls{{0, 60}}));
}

TEST_F(UpgradeTest, TheWorkersOwnShovelUpgradeRaisesItsCapacityForTheNextPiece) {
    LoadFactory();
    LoadWorker();
    ContainerController& back = Back();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(back.AddRoom(Take(StackObjectType::SandBig)));
    EXPECT_FALSE(back.AddRoom(Take(StackObjectType::SandBig)));
    Calls heard;
    // Listens to the stone container although sand was added and the sand limit is upgraded below,
    // which shows that one shovel purchase refreshes both. It holds no stone, so its room stays 0.
    back.RegistOnRoomChangeAction(StackObjectType::StoneMiddle, [&](int room, int max) { heard.emplace_back(room, max); });

    // Reaches the very upgrade object that the worker's limit reads, unlike one from Make, so the
    // maximum itself changes from 6 to 7.
    auto* limit = back.containerMap.at(StackObjectType::SandBig)->roomLimit.Get();
    ASSERT_NE(limit, nullptr);
    limit->upgradeBase->Upgrade();
    EXPECT_EQ(heard, (Calls{{0, 6}, {0, 7}}));
    EXPECT_EQ(back.GetMaxRoom(StackObjectType::SandBig), 7);
    EXPECT_TRUE(back.AddRoom(Take(StackObjectType::SandBig)));
}

TEST_F(UpgradeTest, AButtonWaitsForTheUIAndComesAtOnceAfterIt) {
    const std::shared_ptr<UpgradeBase> before = Make("ShovelCapacity");
    std::shared_ptr<UpgradeBase> gone = Make("AsphaltCapacity");
    // The registration is still waiting in the user interface when its upgrade is destroyed. The
    // waiting action must neither keep the upgrade alive nor use it afterwards.
    gone.reset();
    EXPECT_TRUE(buttons.empty());
    ui.Initialize();
    // The level scene that made the asphalt upgrade is gone: no button for it.
    EXPECT_EQ(buttons, (std::vector<std::string>{"ShovelCapacity"}));
    // The user interface is ready by now, so the button is registered while Make is still running.
    const std::shared_ptr<UpgradeBase> after = Make("AsphaltCapacity");
    EXPECT_EQ(buttons, (std::vector<std::string>{"ShovelCapacity", "AsphaltCapacity"}));
}

TEST_F(UpgradeTest, WithoutAUserInterfaceAnUpgradeWarnsAndWithoutAPanelItStaysQuietAndBothStillWork) {
    ZOLVEK::Manager::SetUserInterface(nullptr);
    std::shared_ptr<UpgradeBase> shovel = Make("ShovelCapacity");
    EXPECT_EQ(shovel->value, 6.0f);
    ZOLVEK::Manager::SetUserInterface([this] { return &ui; });
    // The second half: the user interface is back and ready, but nothing takes the buttons. That
    // is an accepted state and must add no warning.
    UpgradeBase::SetButtonRegistrar(nullptr);
    ui.Initialize();
    Make("AsphaltCapacity");
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
        if (line.level == bt::LogLevel::Warning) warnings.push_back(line.text);
    // Comparing the whole list checks both halves at once: the shovel's warning is there, and the
    // asphalt upgrade added none.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "ShovelCapacity: no user interface plugged in; its upgrade button is not registered"}));
}

}  // namespace
