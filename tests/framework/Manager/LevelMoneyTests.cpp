/*
 * Tests the stored level and money counters across simulated restarts of the game. The settings
 * store belongs to the fixture and outlives each world, so NewRun can replace the world and make
 * the managers load their values again. One set of parameterised tests runs against both managers
 * through a small table of functions, and separate tests cover the limits of each. A manager
 * reference taken before NewRun must not be used after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/Manager/LevelManager.h"
#include "framework/Manager/MoneyManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

using ZOLVEK::Manager::LevelManager;
using ZOLVEK::Manager::MoneyManager;
using ZOLVEK::Manager::StoredCounter;
using Heard = std::vector<int>;

// Runs of the game one after another on the same stored settings.
class StoredProgressTest : public ::testing::Test {
protected:
    void SetUp() override { NewRun(); }

    // A fresh world drops every singleton, so the counters read the store again on first use.
    void NewRun() {
        world.reset();
        world.emplace();
        // Must come before the first Instance() call, since a counter loads its value on first
        // use.
        world->SetSettings(&store);
    }
    StoredCounter::Listener Recorder(Heard& heard) {
        // The address of heard is the key and the closure refers to it, so the list must live as
        // long as the listener can be called.
        return StoredCounter::Listener::Keyed(&heard, [&heard](int value) { heard.push_back(value); });
    }

    // Declared before world and so destroyed after it: the world holds a pointer to this store.
    bt::MemorySettingsStore store;
    bt::MemoryLogSink log;
    std::optional<bt::World> world;
};

// Lets one test body serve both managers. Each function calls Instance() anew, so a case stays
// usable after NewRun has dropped the old manager.
struct CounterCase {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<void(const StoredCounter::Listener&)> regist;
};

const CounterCase Level{
    "Level", [] { return LevelManager::Instance()->Level(); },
    [](int v) { LevelManager::Instance()->SetLevel(v); },
    [](const StoredCounter::Listener& l) { LevelManager::Instance()->RegistOnLevelChangeAction(l); }};
const CounterCase Money{
    "Money", [] { return MoneyManager::Instance()->Money(); },
    [](int v) { MoneyManager::Instance()->SetMoney(v); },
    [](const StoredCounter::Listener& l) { MoneyManager::Instance()->RegistOnMoneyChangeAction(l); }};

class StoredCounterTest : public StoredProgressTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StoredCounterTest, AFreshInstallReadsZeroAndStoresNothingYet) {
    EXPECT_EQ(GetParam().get(), 0);
    // Reading the default must not write it.
    EXPECT_FALSE(store.HasKey(GetParam().key));
}

TEST_P(StoredCounterTest, EveryWriteNotifiesAndIsStoredAndANewRunReadsItBack) {
    Heard heard;
    GetParam().regist(Recorder(heard));
    EXPECT_EQ(heard, Heard({0})) << "a registration is called at once with the current value";
    GetParam().set(7);
    GetParam().set(7);
    EXPECT_EQ(heard, Heard({0, 7, 7})) << "an unchanged value notifies too";
    // The fallback of -1 tells a missing key from a stored value.
    EXPECT_EQ(store.GetInt(GetParam().key, -1), 7);

    NewRun();
    EXPECT_EQ(GetParam().get(), 7);
    Heard later;
    GetParam().regist(Recorder(later));
    // The new run starts without the old listeners, and the one registered here hears the loaded 7
    // at once.
    EXPECT_EQ(later, Heard({7}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(StoredCounterTest, WhatIsStoredIsTheValueAfterTheListenersRan) {
    Heard heard;
    const CounterCase& counter = GetParam();
    // Registering passes 0, which changes nothing. Then set(10) reports 10, the listener sets 5
    // and hears 5 from the nested call. The outer set finishes last, so it has to store the
    // current value and not its argument, or 10 would end up in the store.
    counter.regist(StoredCounter::Listener::Keyed(&heard, [&heard, &counter](int value) {
        heard.push_back(value);
        if (value > 5) counter.set(5);
    }));
    counter.set(10);
    EXPECT_EQ(heard, Heard({0, 10, 5}));
    EXPECT_EQ(counter.get(), 5);
    EXPECT_EQ(store.GetInt(counter.key, -1), 5);
}

TEST_P(StoredCounterTest, AnEmptyListenerIsNeitherCalledNorKept) {
    // Registration calls a listener at once and set calls those it kept, so the two lines try both
    // places where an empty one could be run.
    GetParam().regist(nullptr);
    GetParam().set(3);
    EXPECT_EQ(GetParam().get(), 3);
}

TEST_P(StoredCounterTest, AStoredValueBelowZeroIsReadAsZeroWithAWarningNamingTheKey) {
    const CounterCase& c = GetParam();
    store.SetInt(c.key, -5);
    // Makes sure the counter loads the -5 instead of keeping a value it already had.
    NewRun();
    EXPECT_EQ(c.get(), 0);
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(std::string("stored \"") + c.key + "\" is -5, outside 0..2147483647; read as 0"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
}

INSTANTIATE_TEST_SUITE_P(Counters, StoredCounterTest, ::testing::Values(Level, Money),
                         [](const auto& info) { return std::string(info.param.key); });

class LevelManagerTest : public StoredProgressTest {};

TEST_F(LevelManagerTest, NextLevelCountsUpWithoutBoundAndLastLevelStopsAtZero) {
    Heard heard;
    LevelManager& levels = *LevelManager::Instance();
    levels.RegistOnLevelChangeAction(Recorder(heard));
    levels.LastLevel();
    EXPECT_EQ(heard, Heard({0})) << "at level 0 no listener runs";
    EXPECT_FALSE(store.HasKey("Level")) << "and nothing is written";

    store.SetInt("Level", 998);
    // Ends the world that levels refers to, so the manager is fetched again as later. It counts
    // 998, 999, 1000 and then back to 999.
    NewRun();
    LevelManager& later = *LevelManager::Instance();
    later.NextLevel();
    later.NextLevel();
    EXPECT_EQ(later.Level(), 1000);
    later.LastLevel();
    EXPECT_EQ(later.Level(), 999);
    EXPECT_EQ(store.GetInt("Level"), 999);
}

TEST_F(LevelManagerTest, NextLevelStaysAtTheLargestIntInsteadOfWrapping) {
    // One more would overflow a signed int, which is undefined behaviour in C++, so the limit must
    // be checked before adding.
    store.SetInt("Level", std::numeric_limits<int>::max());
    NewRun();
    LevelManager::Instance()->NextLevel();
    EXPECT_EQ(store.GetInt("Level"), std::numeric_limits<int>::max());
}

class MoneyManagerTest : public StoredProgressTest {};

TEST_F(MoneyManagerTest, GainStopsAtTheEndsOfIntInsteadOfWrapping) {
    // Adding 1000 to kMost - 10 stops at kMost, and taking kMost away leaves exactly 0. At the
    // other end, five above the smallest int minus 1000 stops at the smallest int.
    constexpr int kMost = std::numeric_limits<int>::max();
    store.SetInt("Money", kMost - 10);
    NewRun();
    MoneyManager& money = *MoneyManager::Instance();
    money.Gain(1000);
    EXPECT_EQ(money.Money(), kMost);
    EXPECT_EQ(store.GetInt("Money"), kMost) << "the saved money is what was shown, not a wrapped debt";
    money.Gain(-kMost);
    EXPECT_EQ(money.Money(), 0);
    // SetMoney accepts a negative value without a warning; the lower bound of zero applies when a
    // stored value is loaded.
    money.SetMoney(std::numeric_limits<int>::min() + 5);
    money.Gain(-1000);
    EXPECT_EQ(money.Money(), std::numeric_limits<int>::min());
    EXPECT_EQ(log.Count(bt::LogLevel::Warning), 0);
}

TEST_F(MoneyManagerTest, GainAddsAnyAmountAndGainingNothingStillNotifiesAndWrites) {
    Heard heard;
    MoneyManager& money = *MoneyManager::Instance();
    money.RegistOnMoneyChangeAction(Recorder(heard));
    money.Gain(0);
    // The first 0 comes from registering, the second from Gain(0).
    EXPECT_EQ(heard, Heard({0, 0}));
    EXPECT_TRUE(store.HasKey("Money"));
    money.Gain(20);
    money.Gain(-30);
    EXPECT_EQ(money.Money(), -10) << "callers check the balance before they spend";
    EXPECT_EQ(heard, Heard({0, 0, 20, -10}));
    // The debt is stored as it is, but a new run would read this -10 as 0 and log a warning.
    EXPECT_EQ(store.GetInt("Money"), -10);
}

}  // namespace
