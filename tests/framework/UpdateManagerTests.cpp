/*
 * Checks the order in which UpdateManager calls registered IUpdate objects, what happens when its
 * lists change during a walk, and where timers fit into the frame. Each Updatable pushes its name
 * into a shared calls vector, so a test registers objects, runs frames and compares that vector
 * with an expected sequence. An onUpdate action runs inside GameUpdate, after the name is
 * recorded, which lets a test change the lists or start a timer in the middle of a walk. The last
 * test builds its own worlds, because one has to end before the next begins.
 */
#include <functional>
#include <string>
#include <vector>

#include "framework/TimeHelp.h"
#include "framework/UpdateManager.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// A plain IUpdate that records its calls and can run an action from inside GameUpdate.
class Updatable : public IUpdate {
public:
    Updatable(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}
    ~Updatable() override = default;
    void GameUpdate() override {
        calls.push_back(name);
        if (onUpdate) onUpdate();
    }
    std::string name;
    // A reference, so the vector must outlive the object; several Updatables share one vector and
    // their names interleave in call order.
    std::vector<std::string>& calls;
    std::function<void()> onUpdate;
};

// The members are public because the case lambdas below reach them through an UpdateManagerTest
// reference, which protected access from the class TEST_F derives would not allow.
class UpdateManagerTest : public TestWorld {
public:
    UpdateManager& Manager() { return *UpdateManager::Instance(); }
    void Walk() { RunFrames(1); }
    std::vector<std::string> calls;
    // Declared after calls, which they refer to. As members of the derived class they are
    // destroyed before the TestWorld base.
    Updatable a{"A", calls}, b{"B", calls}, c{"C", calls}, d{"D", calls};
};

using Calls = std::vector<std::string>;

TEST_F(UpdateManagerTest, FirstUseCreatesTheDispatcherOnItsOwnSurvivingObject) {
    Manager().Regist(&a, UpdateMode::Update);
    bt::GameObject* object = world.Find("[UpdateManager]");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->SurvivesLevelChange());
    EXPECT_EQ(object->GetComponent<UpdateManager>(), UpdateManager::Instance());
}

TEST_F(UpdateManagerTest, WalksChangeWithTheListWhileItIsWalked) {
    struct Case {
        const char* what;
        std::function<void(UpdateManagerTest&)> arrange;
        Calls firstWalk;
        Calls secondWalk;
    };
    const Case cases[] = {
        {"duplicates are ignored",
         [](UpdateManagerTest& t) {
             t.Manager().Regist(&t.a, UpdateMode::Update);
             t.Manager().Regist(&t.a, UpdateMode::Update);
         },
         {"A"}, {"A"}},
        {"an object registered during the walk is called in it",
         [](UpdateManagerTest& t) {
             t.a.onUpdate = [&t] { t.Manager().Regist(&t.b, UpdateMode::Update); };
             t.Manager().Regist(&t.a, UpdateMode::Update);
         },
         {"A", "B"}, {"A", "B"}},
        {"removing itself skips the next one for this walk",
         [](UpdateManagerTest& t) {
             t.a.onUpdate = [&t] { t.Manager().Remove(&t.a, UpdateMode::Update); };
             for (Updatable* u : {&t.a, &t.b, &t.c}) t.Manager().Regist(u, UpdateMode::Update);
         },
         {"A", "C"}, {"B", "C"}},
        {"removing a later one means it is not called",
         [](UpdateManagerTest& t) {
             t.a.onUpdate = [&t] { t.Manager().Remove(&t.c, UpdateMode::Update); };
             for (Updatable* u : {&t.a, &t.b, &t.c, &t.d}) t.Manager().Regist(u, UpdateMode::Update);
         },
         {"A", "B", "D"}, {"A", "B", "D"}},
        {"removing an unknown object changes nothing",
         [](UpdateManagerTest& t) {
             t.Manager().Remove(&t.d, UpdateMode::Update);
             t.Manager().Regist(&t.a, UpdateMode::Update);
         },
         {"A"}, {"A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one fixture, so objects and actions left by the previous case are taken
        // out first. Removing an object that is not listed is harmless, as the last case also
        // shows.
        for (Updatable* u : {&a, &b, &c, &d}) {
            Manager().Remove(u, UpdateMode::Update);
            u->onUpdate = nullptr;
        }
        test.arrange(*this);
        calls.clear();
        Walk();
        EXPECT_EQ(calls, test.firstWalk);
        calls.clear();
        Walk();
        EXPECT_EQ(calls, test.secondWalk);
    }
}

TEST_F(UpdateManagerTest, ModesAreCalledAtTheirMomentsOfTheFrame) {
    Manager().Regist(&a, UpdateMode::LateUpdate);
    Manager().Regist(&b, UpdateMode::FixedUpdate);
    Manager().Regist(&c, UpdateMode::Update);
    Manager().Regist(&a, UpdateMode::Update);  // one object, two modes
    RunFrames(1, 0.04f);                       // two physics steps
    // 0.04 seconds hold two fixed steps, hence B twice. C comes before A in Update because it was
    // registered first, and A's LateUpdate call comes last although it was registered before the
    // others.
    EXPECT_EQ(calls, (Calls{"B", "B", "C", "A", "A"}));
}

TEST_F(UpdateManagerTest, TimersAdvanceBeforeTheUpdateList) {
    Manager().Regist(&a, UpdateMode::Update);
    TimeHelp::Delay(nullptr, [this] { calls.push_back("timer"); }, 0.0f);
    RunFrames(2);
    // The zero delay is set before the first frame yet does not fire in it; in the second frame
    // the timer runs ahead of A.
    EXPECT_EQ(calls, (Calls{"A", "timer", "A"}));
}

TEST_F(UpdateManagerTest, DelayOfOneSecondFromAGameUpdateFiresFiftyOneFramesLater) {
    int startFrame = 0, firedFrame = 0;
    a.onUpdate = [&] {
        if (startFrame) return;
        startFrame = Frame();
        TimeHelp::Delay(nullptr, [&] { firedFrame = Frame(); }, 1.0f);
    };
    Manager().Regist(&a, UpdateMode::Update);
    RunFrames(3);  // any frame may be F
    RunFrames(60);
    EXPECT_EQ(firedFrame, startFrame + 52);
}

TEST_F(UpdateManagerTest, TimeScaleZeroDoesNotStopTimers) {
    world.GetClock().SetTimeScale(0.0f);
    int fired = 0;
    // Creates the dispatcher, which runs the timers; nothing is registered here that would create
    // it otherwise.
    Manager();
    TimeHelp::Delay(nullptr, [&] { ++fired; }, 1.0f);
    RunFrames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(UpdateManagerTest, DisablingTheDispatcherMarksTheApplicationOutAndStopsCalls) {
    Manager().Regist(&a, UpdateMode::Update);
    EXPECT_FALSE(UpdateManager::isApplicationOut());
    Manager().SetEnabled(false);
    EXPECT_TRUE(UpdateManager::isApplicationOut());
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UpdateManagerTest, ADestroyedObjectLeavesEveryList) {
    // Held on the heap so that it can die between registering and walking. Remove is not called
    // and the destructor of Updatable is defaulted, so leaving both lists must happen outside that
    // class.
    auto doomed = std::make_unique<Updatable>("X", calls);
    Manager().Regist(doomed.get(), UpdateMode::Update);
    Manager().Regist(doomed.get(), UpdateMode::LateUpdate);
    Manager().Regist(&a, UpdateMode::Update);
    doomed.reset();
    RunFrames(1);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST(UpdateManagerTeardownTest, AFreshWorldStartsWithAFreshDispatcher) {
    std::vector<std::string> calls;
    // Outlives the first world, so an entry carried over to the second dispatcher would show up as
    // a call.
    Updatable a{"A", calls};
    {
        bt::World world;
        UpdateManager::Instance()->Regist(&a, UpdateMode::Update);
        UpdateManager::Instance()->SetEnabled(false);
    }
    bt::World world;
    bt::Engine engine(world);
    // Read before Instance() is called in the new world, so the mark left by the disabled
    // dispatcher must have gone with the old one.
    EXPECT_FALSE(UpdateManager::isApplicationOut());
    UpdateManager::Instance();
    engine.RunFrame(0.02f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
