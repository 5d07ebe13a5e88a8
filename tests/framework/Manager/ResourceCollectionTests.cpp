/*
 * Checks the order and timing of the loading queue by stepping coroutines by hand. Walk advances a
 * counter and then updates the coroutines once, and Write stamps each event with that counter, so
 * a test can compare one list holding both what happened and when. Loaders write an event when
 * they are started, and the queue's progress listener writes another after each one. Load only
 * sets the queue going; the events come from the walks that follow.
 */
#include "framework/Manager/ResourceCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Coroutine/CoroutineManager.h"
#include "framework/Manager/ResourceBase.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using ZOLVEK::Coroutine::CoroutineManager;
using ZOLVEK::Coroutine::IRoutine;
using ZOLVEK::Coroutine::IWait;
using ZOLVEK::Manager::ResourceBase;
using ZOLVEK::Manager::ResourceCollection;
using Events = std::vector<std::string>;

// Never ends: the queue must go on without waiting for a loader.
class EndlessRoutine final : public IRoutine {
public:
    bool MoveNext() override { return true; }
    IWait* Current() const override { return nullptr; }
};

class ResourceCollectionTest : public TestWorld {
protected:
    class Loader final : public ResourceBase {
    public:
        // The order arrives through the constructor, so it is set from the moment the loader
        // exists.
        Loader(int loadOrder, ResourceCollectionTest& test) : test(test) { order = loadOrder; }
        std::unique_ptr<IRoutine> Load() override {
            test.Write("start " + GetGameObject().Name());
            return std::make_unique<EndlessRoutine>();
        }

    private:
        ResourceCollectionTest& test;
    };

    Loader& AddLoader(const char* name, int order) {
        // Adding the component is enough to put the loader into the queue. A further call to
        // Regist adds a second entry.
        return world.CreateObject(name).AddComponent<Loader>(order, *this);
    }
    void ListenToProgress() {
        // In the event text, i is the number of loaders dealt with so far and j the total for this
        // run.
        Queue().Regist(ResourceCollection::OnLoad::Keyed(this, [this](int i, int j) {
            Write("progress " + std::to_string(i) + "/" + std::to_string(j));
        }));
    }
    void Walk(int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the update, so events from the first update are stamped @1 and not @0.
            ++walk;
            CoroutineManager::Instance()->UpdateCoroutine();
        }
    }
    void Write(const std::string& event) { events.push_back(event + " @" + std::to_string(walk)); }
    static ResourceCollection& Queue() { return *ResourceCollection::Instance(); }
    int NothingToLoadLines() const {
        int count = 0;
        for (const auto& line : log.Lines())
            if (line.text == "<color=#FF0000>无加载项</color>") ++count;
        return count;
    }

    int walk = 0;
    Events events;
};

TEST_F(ResourceCollectionTest, AnEmptyQueueSaysSoInRedAndStartsNothing) {
    ListenToProgress();
    Queue().Load();
    Walk(3);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The message is coloured red but logged at Info level.
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(NothingToLoadLines(), 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ResourceCollectionTest, GroupsStartInAscendingOrderOneWalkApartWithAWalkBetweenGroups) {
    AddLoader("first", 2);
    AddLoader("second", 1);
    AddLoader("third", 1);
    ListenToProgress();
    Queue().Load();
    EXPECT_TRUE(events.empty()) << "the queue starts with the next walk";
    Walk(8);
    // Order 1 goes first, and within it registration order decides: "second" at walk 1, "third" at
    // walk 2. Progress for a loader comes one walk after its start. The last progress of the group
    // falls on walk 3, and the next group starts on walk 4.
    EXPECT_EQ(events, Events({"start second @1", "progress 1/3 @2", "start third @2", "progress 2/3 @3",
                              "start first @4", "progress 3/3 @5"}));

    EXPECT_TRUE(Queue().ResourceMap().empty());
    Queue().Load();
    EXPECT_EQ(NothingToLoadLines(), 1) << "a run-through queue counts from zero again";
}

TEST_F(ResourceCollectionTest, ALoaderRegisteredTwiceIsLoadedTwice) {
    Loader& loader = AddLoader("twice", 0);
    Queue().Regist(&loader, 0);
    ListenToProgress();
    Queue().Load();
    Walk(5);
    EXPECT_EQ(events, Events({"start twice @1", "progress 1/2 @2", "start twice @2", "progress 2/2 @3"}));
}

TEST_F(ResourceCollectionTest, ALoaderGoneBeforeItsTurnStartsNothingButIsStillCounted) {
    AddLoader("early", 1);
    Loader& late = AddLoader("late", 2);
    ListenToProgress();
    Queue().Load();
    world.DestroyImmediate(late.GetGameObject());
    Walk(6);
    // The missing loader still takes its turn at walk 3, but writes no start event. Its progress
    // follows at walk 4, so the count still reaches 2/2.
    EXPECT_EQ(events, Events({"start early @1", "progress 1/2 @2", "progress 2/2 @4"}));
}

TEST_F(ResourceCollectionTest, ALoaderRegisteringWhileTheQueueRunsWaitsForTheNextLoad) {
    AddLoader("booted", 5);
    Queue().Regist(ResourceCollection::OnLoad::Keyed(this, [this](int i, int) {
        // This listener is registered before the one that writes progress, so at its first call
        // only "start booted" has been written and the size is 1. In the second run i is 1 again,
        // but there are three events by then, so no further loader is added.
        if (i == 1 && events.size() == 1) AddLoader("latecomer", 0);
    }));
    ListenToProgress();
    Queue().Load();
    Walk(4);
    EXPECT_EQ(events, Events({"start booted @1", "progress 1/1 @2"}));
    // The latecomer is in the queue, but the run in progress did not pick it up.
    ASSERT_EQ(Queue().ResourceMap().size(), 1u);

    Queue().Load();
    // The walk counter carries on from 4, so the second run starts at walk 5.
    Walk(4);
    EXPECT_EQ(events,
              Events({"start booted @1", "progress 1/1 @2", "start latecomer @5", "progress 1/1 @6"}));
    EXPECT_EQ(NothingToLoadLines(), 0);
    Queue().Load();
    EXPECT_EQ(NothingToLoadLines(), 1);
}

}  // namespace
