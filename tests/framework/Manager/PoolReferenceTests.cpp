/*
 * Checks the pools for shared_ptr objects that are not part of the scene: ReferencePool, which
 * finds a pool by the type's short name, and RPool, a single pool with a limit. Objects are taken
 * with Instantiate and returned with Destory or Destroy. The tests then compare pointer identity,
 * the active flag and the counters in Step to tell a reused object from a new one. Messages are
 * read from the log that the fixture provides.
 */
#include "framework/Manager/ReferencePool.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/Manager/RPool.h"
#include "framework/Manager/ReferenceBase.h"
#include "tests/fixtures/TestWorld.h"

namespace PoolTests {

class Step : public ZOLVEK::Manager::ReferenceBase {
public:
    // Both overrides call the base version first, so counting adds to the base behaviour instead
    // of replacing it.
    void Wake() override {
        ReferenceBase::Wake();
        ++wakes;
    }
    void Recycle() override {
        ReferenceBase::Recycle();
        ++recycles;
    }

    int wakes = 0;
    int recycles = 0;
};

namespace Other {
// Same short name as PoolTests::Step, so the same key.
class Step : public ZOLVEK::Manager::ReferenceBase {};
}  // namespace Other

}  // namespace PoolTests

namespace {

using PoolTests::Step;
using ZOLVEK::Manager::ReferencePool;
using ZOLVEK::Manager::RPool;

class ReferencePoolTest : public TestWorld {
protected:
    static ReferencePool& Pools() { return *ReferencePool::Instance(); }
};

TEST_F(ReferencePoolTest, AReturnedObjectIsWokenAgainOnEveryTakeAndRecycledOnEveryReturn) {
    std::shared_ptr<Step> step = Pools().Instantiate<Step>();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->active);

    // The first take already counted one Wake, so wakes stays one ahead of recycles: round 3 ends
    // with 3 recycles and 4 wakes.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Pools().Destory(step);
        EXPECT_FALSE(step->active);
        EXPECT_EQ(step->recycles, round);
        EXPECT_EQ(Pools().Instantiate<Step>(), step);
        EXPECT_TRUE(step->active);
        EXPECT_EQ(step->wakes, round + 1);
    }
}

TEST_F(ReferencePoolTest, AnObjectReturnedTwiceIsHandedOutOncePerRequest) {
    std::shared_ptr<Step> step = Pools().Instantiate<Step>();
    Pools().Destory(step);
    Pools().Destory(step);

    EXPECT_EQ(Pools().Instantiate<Step>(), step);
    // The second return left another entry for the same object. That object is in use again, so
    // the entry must not be served and a new Step is made.
    std::shared_ptr<Step> second = Pools().Instantiate<Step>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, step);
}

TEST_F(ReferencePoolTest, AnObjectSwitchedOffByItsUserCountsAsFree) {
    std::shared_ptr<Step> step = Pools().Instantiate<Step>();
    step->active = false;
    EXPECT_EQ(Pools().Instantiate<Step>(), step);
    // Nothing was returned, so Recycle never ran; the take judged the object free by its active
    // flag alone.
    EXPECT_EQ(step->recycles, 0);
}

TEST_F(ReferencePoolTest, AnObjectNoPoolMadeIsTakenInByAPoolMadeForItsType) {
    auto foreign = std::make_shared<Step>();
    // Set by hand so that the check after the return proves that Destory cleared it.
    foreign->active = true;

    Pools().Destory(foreign);

    EXPECT_FALSE(foreign->active);
    EXPECT_EQ(Pools().Instantiate<Step>(), foreign);
}

TEST_F(ReferencePoolTest, ReleasingWithoutAnObjectLogsDropsThePoolAndLeavesUsersTheirObjects) {
    std::shared_ptr<Step> inUse = Pools().Instantiate<Step>();
    std::shared_ptr<Step> parked = Pools().Instantiate<Step>();
    Pools().Destory(parked);
    // The weak pointer must be taken before the reset. After the reset the pool is the only owner,
    // so expiry shows that the pool let go of the object.
    std::weak_ptr<Step> parkedOnlyInPool = parked;
    parked.reset();

    Pools().Destory<Step>();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FFEB04>释放Step的所有引用</color>");
    EXPECT_TRUE(parkedOnlyInPool.expired());
    EXPECT_TRUE(inUse->active);
    std::shared_ptr<Step> fresh = Pools().Instantiate<Step>();
    EXPECT_NE(fresh, inUse);
    // A single Wake marks an object made after the release, not one that was reused.
    EXPECT_EQ(fresh->wakes, 1);
}

TEST_F(ReferencePoolTest, ReleasingATypeWithoutAPoolDoesNothing) {
    Pools().Destory<Step>();
    // A null object is accepted just as silently as the form without an argument.
    Pools().Destory<Step>(nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReferencePoolTest, AnotherTypeOfTheSameShortNameIsRefused) {
    std::shared_ptr<Step> step = Pools().Instantiate<Step>();
    Pools().Destory(step);

    // Both the take and the return below look up the key "Step" and find a pool of the other type.
    // Each logs one error, and the parked Step is still there afterwards.
    EXPECT_EQ(Pools().Instantiate<PoolTests::Other::Step>(), nullptr);
    Pools().Destory(std::make_shared<PoolTests::Other::Step>());

    EXPECT_EQ(log.Count(bt::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("the pool \"Step\" serves another type than PoolTests::Other::Step"));
    EXPECT_EQ(Pools().Instantiate<Step>(), step);
}

TEST_F(ReferencePoolTest, AFullReferencePoolLogsInYellowAndGivesNothing) {
    RPool<Step> steps;
    steps.Init(1);
    std::shared_ptr<Step> only = steps.Instantiate();

    // With a limit of 1 and the only object in use, there is nothing to reuse and no room to make
    // another.
    EXPECT_EQ(steps.Instantiate(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FFEB04>对象已经new最大数量</color>");
    steps.Destroy(only);
    EXPECT_EQ(steps.Instantiate(), only);
}

TEST_F(ReferencePoolTest, AFreedReferencePoolMakesNothingMore) {
    RPool<Step> steps;
    steps.Init(5);
    steps.Instantiate();
    steps.Free();
    // Only one of the five places was used, so the null comes from Free and not from the limit.
    EXPECT_EQ(steps.Instantiate(), nullptr);
}

}  // namespace
