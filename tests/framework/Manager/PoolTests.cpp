/*
 * Checks how ObjectPool and Pool hand out, park, wake, refuse and release objects. There are two
 * families of calls, one for scene objects and one for components, and PoolFamilyTest runs each of
 * its cases through both by way of Take, Return and Release. PoolTest holds the cases about keys,
 * types and the root, and PoolLimitTest builds Pool objects directly to reach small limits.
 * Results are read from callback counters, the parent and active state of objects, and exact log
 * lines.
 */
#include "framework/Manager/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Manager/IPool.h"
#include "framework/Manager/Pool.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace PoolTests {

// Counts what the pool tells it and how the object stood at that moment.
class Agent : public bt::Component, public IPool {
public:
    // Reads the active state inside the callback, which is how the tests learn the order of steps:
    // Wake must find the object already switched on, and Recycle must find it not yet switched
    // off.
    void Wake() override {
        ++wakes;
        activeAtWake = GetGameObject().ActiveSelf();
    }
    void Recycle() override {
        ++recycles;
        activeAtRecycle = GetGameObject().ActiveSelf();
    }

    int wakes = 0;
    int recycles = 0;
    bool activeAtWake = false;
    bool activeAtRecycle = false;
};

// A second pooled component on the car. It shows that the callbacks reach each IPool on the
// object, not just the Agent that the component family asks for.
class Horn : public bt::Component, public IPool {
public:
    void Wake() override { ++wakes; }
    void Recycle() override { ++recycles; }

    int wakes = 0;
    int recycles = 0;
};

// A type that competes with Agent for the key "Car" in the test about refused types.
class Crack : public bt::Component, public IPool {
public:
    void Wake() override {}
    void Recycle() override {}
};

}  // namespace PoolTests

namespace {

using PoolTests::Agent;
using PoolTests::Horn;
using ZOLVEK::Manager::ObjectPool;
using ZOLVEK::Manager::Pool;
using ZOLVEK::Manager::Space;

// Log lines are compared as whole strings, so the colour tag is part of what must match.
constexpr const char* kRed = "<color=#FF0000>";
constexpr const char* kYellow = "<color=#FFEB04>";

class PoolTest : public TestWorld {
protected:
    void SetUp() override {
        bt::TypeRegistry& types = bt::TypeRegistry::Global();
        types.Add<Agent>("PoolTests::Agent");
        types.Add<Horn>("PoolTests::Horn");
        types.Add<PoolTests::Crack>("PoolTests::Crack");
        bt::AssetDatabase::SetCurrent(&assets);
    }
    // Clears the global pointer before the assets member it refers to is destroyed.
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    static ObjectPool& Pools() { return *ObjectPool::Instance(); }

    // The pool objects under the root that carry `key`.
    std::vector<bt::GameObject*> PoolObjects(std::string_view key) {
        std::vector<bt::GameObject*> found;
        // Looks at direct children only. When both families use one key, two children carry the
        // same name, and they come in child order.
        for (bt::Transform* child : Pools().Root()->GetTransform().Children())
            if (child->Owner().Name() == key) found.push_back(&child->Owner());
        return found;
    }
    // Gives null for no match and also for several, so it suits only keys used by one family. With
    // both families on "Car" there are two matches and the answer is null.
    bt::GameObject* PoolObject(std::string_view key) {
        std::vector<bt::GameObject*> found = PoolObjects(key);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Parked means both things at once: a child of the pool object and switched off. An object
    // that its user merely switched off somewhere else does not qualify.
    bool IsParkedIn(bt::GameObject& object, std::string_view key) {
        bt::GameObject* pool = PoolObject(key);
        return pool && object.GetTransform().Parent() == &pool->GetTransform() && !object.ActiveSelf();
    }
    int LinesWith(std::string_view text) {
        int count = 0;
        // Compares the full text, so a message with anything added before or after it does not
        // count.
        for (const auto& line : log.Lines()) count += line.text == text ? 1 : 0;
        return count;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/pools"};
};

// The two families answer the same rules; each case runs through the scene-object calls and
// through the component calls with Agent.
enum class Family { SceneObjects, Components };

class PoolFamilyTest : public PoolTest, public testing::WithParamInterface<Family> {
protected:
    bool Components() const { return GetParam() == Family::Components; }

    // Instantiate(path, rest...) of the family, as the scene object it gives.
    template <typename... Rest>
    bt::GameObject* Take(std::string_view path, Rest... rest) {
        if (!Components()) return Pools().Instantiate(path, rest...);
        // A failed component take gives null, so it is checked before asking for its scene object.
        // Both families then yield the same kind of pointer and the cases can compare identity
        // directly.
        Agent* agent = Pools().Instantiate<Agent>(path, rest...);
        return agent ? &agent->GetGameObject() : nullptr;
    }
    void Return(bt::GameObject* object) {
        // The component family needs an Agent on the object, which is why Stray adds one to
        // objects that no pool made.
        if (Components())
            Pools().Destory(object->GetComponent<Agent>());
        else
            Pools().Destory(object);
    }
    // Free acts on the whole pool that the object's name leads to, not just on the object passed
    // in.
    void Release(bt::GameObject* object) {
        if (Components())
            Pools().Free(object->GetComponent<Agent>());
        else
            Pools().Free(object);
    }
    // A scene object that no pool made, with what the component family needs on it.
    bt::GameObject& Stray(std::string name) {
        bt::GameObject& object = world.CreateObject(std::move(name));
        object.AddComponent<Agent>();
        return object;
    }
};

INSTANTIATE_TEST_SUITE_P(Families, PoolFamilyTest, testing::Values(Family::SceneObjects, Family::Components),
                         [](const auto& info) {
                             return info.param == Family::Components ? "Components" : "SceneObjects";
                         });

TEST_P(PoolFamilyTest, TwoTakesWithoutAReturnMakeTwoObjectsNamedAfterTheKey) {
    bt::GameObject* first = Take("Prefabs/Car");
    bt::GameObject* second = Take("Prefabs/Car");

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (bt::GameObject* car : {first, second}) {
        EXPECT_EQ(car->Name(), "Car");
        EXPECT_TRUE(car->ActiveSelf());
        EXPECT_EQ(car->GetTransform().Parent(), nullptr);
        // This form gives no pose, so the position expected here is the template's own.
        EXPECT_TRUE(bt::Near(car->GetTransform().Position(), {5, 0, 0}));
        EXPECT_EQ(car->GetComponent<Agent>()->wakes, 1);
        EXPECT_TRUE(car->GetComponent<Agent>()->activeAtWake);
    }
    // The pool object exists from the first take on, before anything has been returned.
    EXPECT_NE(PoolObject("Car"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(PoolFamilyTest, AReturnedObjectComesBackWokenWithEveryPooledComponentToldEachTime) {
    bt::GameObject* car = Take("Prefabs/Car");
    ASSERT_NE(car, nullptr);
    Agent& agent = *car->GetComponent<Agent>();
    Horn& horn = *car->GetComponent<Horn>();
    // Counted after the first take, so the root, the pool object and the car are all included. Any
    // growth in the later rounds would mean that something was made instead of reused.
    const int objects = world.ObjectCount();

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Moved away from the template's position so that the check after the return can tell a
        // kept world position from a reset one.
        car->GetTransform().SetPosition({1, 2, 3});
        Return(car);
        EXPECT_TRUE(IsParkedIn(*car, "Car"));
        EXPECT_TRUE(bt::Near(car->GetTransform().Position(), {1, 2, 3}));
        // The first take woke the car once, so in round 3 the counters read 3 recycles and then 4
        // wakes, for both components.
        EXPECT_EQ(agent.recycles, round);
        EXPECT_EQ(horn.recycles, round);
        // The car is inactive by now, so a true value recorded in the callback proves that Recycle
        // ran before the car was switched off.
        EXPECT_TRUE(agent.activeAtRecycle);

        EXPECT_EQ(Take("Prefabs/Car"), car);
        EXPECT_TRUE(car->ActiveSelf());
        EXPECT_EQ(agent.wakes, round + 1);
        EXPECT_EQ(horn.wakes, round + 1);
        EXPECT_TRUE(agent.activeAtWake);
    }
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_P(PoolFamilyTest, AnObjectReturnedTwiceIsHandedOutOncePerRequestNeverTwiceAtATime) {
    bt::GameObject* car = Take("Prefabs/Car");
    Return(car);
    Return(car);

    bt::GameObject* first = Take("Prefabs/Car");
    // The double return leaves an extra entry for the car. The first take switched the car on, so
    // that entry must be passed over while the car is in use.
    bt::GameObject* second = Take("Prefabs/Car");
    bt::GameObject* third = Take("Prefabs/Car");

    EXPECT_EQ(first, car);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, car);
    EXPECT_NE(third, car);
    EXPECT_NE(third, second);
}

TEST_P(PoolFamilyTest, AnObjectItsUserSwitchedOffCountsAsFreeWhereverItIs) {
    bt::GameObject* car = Take("Prefabs/Car");
    bt::GameObject& garage = world.CreateObject("Garage");
    car->GetTransform().SetParent(&garage.GetTransform());
    // The car never goes through Return. Its inactive state alone makes it available to the next
    // take.
    car->SetActive(false);

    EXPECT_EQ(Take("Prefabs/Car"), car);
    EXPECT_TRUE(car->ActiveSelf());
    // This take names no parent, and the car stays where its user had put it.
    EXPECT_EQ(car->GetTransform().Parent(), &garage.GetTransform());
}

TEST_P(PoolFamilyTest, AForeignObjectIsParkedInAPoolMadeForItsName) {
    bt::GameObject& tip = Stray("Tip");
    tip.GetTransform().SetPosition({0, 4, 0});

    // The pool is chosen by the object's name, "Tip". The later path "UI/Tip" reduces to the same
    // key, so that request finds it.
    Return(&tip);

    EXPECT_TRUE(IsParkedIn(tip, "Tip"));
    EXPECT_TRUE(bt::Near(tip.GetTransform().Position(), {0, 4, 0}));
    // There is no template "UI/Tip": only the parked object can answer.
    EXPECT_EQ(Take("UI/Tip"), &tip);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(PoolFamilyTest, AMissingTemplateLogsEachTimeAndQueuesNothing) {
    // The two families name different things in the message: the component family names the type
    // it wanted, the scene-object family the key.
    const std::string expected =
        std::string(kYellow) + "Prefabs/Bus 下 " + (Components() ? "Agent" : "Bus") + " 错误！</color>";

    EXPECT_EQ(Take("Prefabs/Bus"), nullptr);
    EXPECT_EQ(Take("Prefabs/Bus"), nullptr);

    EXPECT_EQ(LinesWith(expected), 2);
    // The pool object is made even though the template is missing, so the lookup gives an object
    // to ask. It has no children because the failed takes left nothing behind.
    EXPECT_EQ(PoolObject("Bus")->GetTransform().ChildCount(), 0);
}

TEST_P(PoolFamilyTest, FreeOfANameWithoutAPoolLogsAndReleasesNothing) {
    bt::GameObject* car = Take("Prefabs/Car");
    bt::GameObject& ghost = Stray("Ghost");

    Release(&ghost);
    // Destruction is deferred, so anything released by mistake gets its chance to go before the
    // checks.
    world.FlushDestruction();

    EXPECT_EQ(LinesWith(std::string(kRed) + "Ghost 池子不存在！</color>"), 1);
    EXPECT_FALSE(ghost.IsDestroying());
    EXPECT_FALSE(car->IsDestroying());
    EXPECT_NE(PoolObject("Car"), nullptr);
}

TEST_P(PoolFamilyTest, FreeDestroysThePoolAtTheEndOfTheFrameAndTheNextRequestStartsAfresh) {
    bt::GameObject* inUse = Take("Prefabs/Car");
    bt::GameObject* parked = Take("Prefabs/Car");
    Return(parked);
    // Handles are taken while all three objects are alive, because the raw pointers must not be
    // followed once the flush has run.
    bt::Handle<bt::GameObject> inUseHandle(inUse), parkedHandle(parked), oldPool(PoolObject("Car"));

    Release(inUse);
    // Release also reaches the car in use, which is not parked under the pool. Until the flush it
    // is only marked, so reading it here is still valid.
    EXPECT_TRUE(inUse->IsDestroying());
    EXPECT_TRUE(oldPool->IsDestroying());
    world.FlushDestruction();

    EXPECT_FALSE(inUseHandle);
    EXPECT_FALSE(parkedHandle);
    EXPECT_FALSE(oldPool);
    bt::GameObject* fresh = Take("Prefabs/Car");
    ASSERT_NE(fresh, nullptr);
    // One Wake shows a newly made object; a reused one would already have counted more.
    EXPECT_EQ(fresh->GetComponent<Agent>()->wakes, 1);
    ASSERT_NE(PoolObject("Car"), nullptr);
    Return(fresh);
    EXPECT_TRUE(IsParkedIn(*fresh, "Car"));
}

TEST_P(PoolFamilyTest, ARenamedObjectIsParkedInThePoolOfItsNewNameAndKeepsThatName) {
    bt::GameObject* car = Take("Prefabs/Car");
    car->SetName("Truck");

    // The name is read at the time of the return, so the pool that made the car does not decide
    // where it goes.
    Return(car);

    EXPECT_TRUE(IsParkedIn(*car, "Truck"));
    // No template "Prefabs/Truck": only the parked object can answer.
    EXPECT_EQ(Take("Prefabs/Truck"), car);
    EXPECT_EQ(car->Name(), "Truck");
    EXPECT_NE(Take("Prefabs/Car"), car);
}

TEST_P(PoolFamilyTest, ADestroyedObjectDropsOutOfItsPool) {
    bt::GameObject* car = Take("Prefabs/Car");
    Return(car);
    // Destroy only marks the car and no flush follows, so the pool has to recognise an object that
    // still exists but is on its way out. That also makes the pointer comparison below reliable,
    // as the car's memory cannot have been reused yet.
    world.Destroy(*car);

    bt::GameObject* next = Take("Prefabs/Car");

    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, car);
    EXPECT_FALSE(next->IsDestroying());
}

TEST_P(PoolFamilyTest, AnInactiveTemplateStillGivesAnObjectInUse) {
    bt::GameObject* first = Take("Prefabs/Sleeping");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    // Had the first object been left inactive like its template, it would count as free and be
    // handed out a second time.
    EXPECT_NE(Take("Prefabs/Sleeping"), first);
}

TEST_P(PoolFamilyTest, PlacedFormsSetTheParentFirstThenThePoseInTheAskedSpace) {
    bt::GameObject& parent = world.CreateObject("Parent");
    // The parent is both moved and turned, so the same numbers mean different poses in local and
    // world space. With an unmoved parent, a mix-up of the two spaces would go unnoticed.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    const bt::Quaternion turn = bt::Quaternion::Euler(0, 90, 0);
    const bt::Vector3 at{1, 2, 3};

    bt::GameObject* kept = Take("Prefabs/Car", &parent);
    bt::GameObject* placed = Take("Prefabs/Car", at, turn);
    bt::GameObject* local = Take("Prefabs/Car", at, turn, &parent, Space::Local);
    bt::GameObject* inWorld = Take("Prefabs/Car", at, turn, &parent, Space::World);

    EXPECT_EQ(kept->GetTransform().Parent(), &parent.GetTransform());
    // The form with only a parent keeps the world pose: the car stays at {5, 0, 0} instead of
    // being shifted by the parent's {10, 0, 0}.
    EXPECT_TRUE(bt::Near(kept->GetTransform().Position(), {5, 0, 0}));
    EXPECT_EQ(placed->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(bt::Near(placed->GetTransform().Position(), at));
    EXPECT_TRUE(bt::Near(placed->GetTransform().EulerAngles(), {0, 90, 0}));
    EXPECT_EQ(local->GetTransform().Parent(), &parent.GetTransform());
    // The pose is applied after the parent is set, so {1, 2, 3} is the position relative to the
    // parent. The Space::World form below must end at {1, 2, 3} in the world under that same
    // parent.
    EXPECT_TRUE(bt::Near(local->GetTransform().LocalPosition(), at));
    EXPECT_TRUE(bt::Near(local->GetTransform().LocalEulerAngles(), {0, 90, 0}));
    EXPECT_EQ(inWorld->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_TRUE(bt::Near(inWorld->GetTransform().Position(), at));
    EXPECT_TRUE(bt::Near(inWorld->GetTransform().EulerAngles(), {0, 90, 0}));
}

TEST_F(PoolTest, TheKeyIsTheLastPartOfThePathOrTheTemplatesName) {
    const struct {
        // The key is whatever follows the last slash: "UI/Upgrade/Button" gives "Button", and
        // "Prefabs/" has nothing after the slash, so its key is empty.
        const char* path;
        const char* key;
    } cases[] = {{"Prefabs/Car", "Car"}, {"Car", "Car"}, {"UI/Upgrade/Button", "Button"}, {"Prefabs/", ""}};
    for (const auto& c : cases) EXPECT_EQ(ObjectPool::KeyOf(c.path), c.key) << c.path;

    auto lorry = assets.LoadTemplate("Prefabs/Lorry");
    // The same template gives two keys. Asked for by path, the object is called "Lorry" after the
    // path; asked for by template, it is called "Truck" after the template's name.
    EXPECT_EQ(Pools().Instantiate("Prefabs/Lorry")->Name(), "Lorry");
    EXPECT_EQ(Pools().Instantiate(lorry)->Name(), "Truck");
    EXPECT_EQ(
        Pools().Instantiate<Agent>(lorry, {0, 0, 9}, bt::Quaternion::Identity())->GetGameObject().Name(),
        "Truck");
    EXPECT_NE(PoolObject("Lorry"), nullptr);
    EXPECT_EQ(PoolObjects("Truck").size(), 2u);  // one per family

    // The JSON object is empty, so the name can only come from the other two arguments.
    bt::Template unnamed{"Props/Barrier", "Barrier.json", nlohmann::json::object()};
    EXPECT_EQ(ObjectPool::TemplateName(unnamed), "Barrier");
}

TEST_F(PoolTest, ATemplateFormWithoutATemplateSaysSo) {
    EXPECT_EQ(Pools().Instantiate(ObjectPool::TemplatePtr()), nullptr);
    EXPECT_EQ(Pools().Instantiate<Agent>(ObjectPool::TemplatePtr(), nullptr), nullptr);
    // One error for each of the two forms.
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("no template given"));
}

TEST_F(PoolTest, AComponentPoolNeedsItsTypeOnTheTemplatesRoot) {
    // Taken before the first pool call, so the root and the pool object are not yet in the count.
    const int objects = world.ObjectCount();
    EXPECT_EQ(Pools().Instantiate<Agent>("Prefabs/Cone"), nullptr);
    EXPECT_EQ(LinesWith(std::string(kYellow) + "Prefabs/Cone 下 Agent 错误！</color>"), 1);
    // Only the root and the pool's own object are new: the copy without an Agent is gone.
    EXPECT_EQ(world.ObjectCount(), objects + 2);
    // The scene-object family has no such demand, so the same path works there.
    EXPECT_NE(Pools().Instantiate("Prefabs/Cone"), nullptr);
}

TEST_F(PoolTest, OneKeyHasASceneObjectPoolAndAComponentPoolSideBySide) {
    bt::GameObject* plain = Pools().Instantiate("Prefabs/Car");
    Agent* agent = Pools().Instantiate<Agent>("Prefabs/Car");
    Pools().Destory(plain);
    Pools().Destory(agent);

    ASSERT_EQ(PoolObjects("Car").size(), 2u);
    // Pool objects are listed in child order. The scene-object pool was made first by the first
    // take, so it is at index 0 and the Agent pool at index 1.
    EXPECT_EQ(plain->GetTransform().Parent(), &PoolObjects("Car")[0]->GetTransform());
    EXPECT_EQ(agent->GetTransform().Parent(), &PoolObjects("Car")[1]->GetTransform());
    // Taken back in the opposite order, to show that each family gets its own object whichever
    // asks first.
    EXPECT_EQ(Pools().Instantiate<Agent>("Prefabs/Car"), agent);
    EXPECT_EQ(Pools().Instantiate("Prefabs/Car"), plain);
}

TEST_F(PoolTest, AComponentPoolServesOneTypeAndRefusesOthersWithoutLosingAnything) {
    Agent* agent = Pools().Instantiate<Agent>("Prefabs/Car");
    Pools().Destory(agent);
    bt::GameObject& crackNamedCar = world.CreateObject("Car");
    auto& crack = crackNamedCar.AddComponent<PoolTests::Crack>();

    EXPECT_NE(Pools().Instantiate<PoolTests::Crack>("Prefabs/Crack"), nullptr);  // its own key
    // "Other/Car" reduces to the key "Car", whose component pool already serves Agent. The return
    // below runs into the same pool through the object's name, which makes two errors.
    EXPECT_EQ(Pools().Instantiate<PoolTests::Crack>("Other/Car"), nullptr);
    Pools().Destory(&crack);

    EXPECT_EQ(log.Count(bt::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("the pool \"Car\" serves another type than Crack"));
    // A refused return must leave the object as it was: still active and not moved under a pool.
    EXPECT_TRUE(crackNamedCar.ActiveSelf());
    EXPECT_EQ(crackNamedCar.GetTransform().Parent(), nullptr);
    EXPECT_EQ(Pools().Instantiate<Agent>("Prefabs/Car"), agent);

    Pools().Free(&crack);  // releasing needs no type
    // The old pool must really be gone first. While it is only marked for destruction, a second
    // child named "Car" could still be found and IsParkedIn would see two matches.
    world.FlushDestruction();
    // The same call that was refused above now succeeds, because no Agent pool holds the key any
    // more and a new one is made for Crack.
    Pools().Destory(&crack);
    EXPECT_TRUE(IsParkedIn(crackNamedCar, "Car"));
}

TEST_F(PoolTest, TheRootIsAnActiveSceneObjectOfThatNameOrANewOneThatOutlivesLevels) {
    bt::GameObject& sleeping = world.CreateObject("[ObjectPool]");
    // An inactive object of the right name must not be picked, so the name alone does not decide.
    sleeping.SetActive(false);
    bt::GameObject* made = Pools().Root();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &sleeping);
    EXPECT_TRUE(made->SurvivesLevelChange());
    EXPECT_EQ(Pools().Root(), made);

    bt::GameObject* car = Pools().Instantiate("Prefabs/Car");
    Pools().Destory(car);
    bt::Handle<bt::GameObject> parked(car);
    // The car is parked under the root, and the root survives the level change, so the car does
    // too.
    world.ClearLevel();
    EXPECT_TRUE(parked);
}

TEST(PoolRootTest, AnActiveSceneObjectNamedLikeTheRootIsTakenAsTheRoot) {
    bt::World world;
    // Must exist before the first Root() call, because later calls give back the root already
    // chosen.
    bt::GameObject& placed = world.CreateObject("[ObjectPool]");
    EXPECT_EQ(ObjectPool::Instance()->Root(), &placed);
}

// These cases call Init on their own Pool objects, because that is where the limit is set. The
// pools take part in no ObjectPool lookup, but still need a root to be placed under.
class PoolLimitTest : public PoolTest {
protected:
    bt::GameObject& Root() { return *Pools().Root(); }
};

TEST_F(PoolLimitTest, AFullPoolLogsItsTypeInRedAndGivesNothing) {
    Pool<> cars;
    cars.Init(Root(), "Car", 2);
    Pool<Agent> agents;
    agents.Init(Root(), "Car", 1);

    EXPECT_NE(cars.Instantiate("Prefabs/Car"), nullptr);
    EXPECT_NE(cars.Instantiate("Prefabs/Car"), nullptr);
    EXPECT_EQ(cars.Instantiate("Prefabs/Car"), nullptr);
    EXPECT_NE(agents.Instantiate("Prefabs/Car"), nullptr);
    // The template form obeys the same limit as the path form. The two pools share a name but
    // count separately, so each of them logs one refusal.
    EXPECT_EQ(agents.Instantiate(assets.LoadTemplate("Prefabs/Car")), nullptr);

    EXPECT_EQ(LinesWith(std::string(kRed) + "Pool超过最大个数</color>"), 1);
    EXPECT_EQ(LinesWith(std::string(kRed) + "Pool<Agent>超过最大个数</color>"), 1);
}

TEST_F(PoolLimitTest, RepeatedReturnsCountAgainstTheLimitUntilTheyAreTakenAgain) {
    Pool<> cars;
    // The limit counts entries, not distinct objects. Two objects and two returns give 4 entries,
    // which is over the limit of 3, since returns are not refused. A take uses up one entry and
    // leaves 3, all for objects in use, so the next take finds nothing free and no room to make
    // more.
    cars.Init(Root(), "Car", 3);
    bt::GameObject* a = cars.Instantiate("Prefabs/Car");
    cars.Instantiate("Prefabs/Car");
    cars.Destory(a);
    cars.Destory(a);  // entries: a, b, a, a

    EXPECT_EQ(cars.Instantiate("Prefabs/Car"), a);  // entries: b, a, a
    EXPECT_EQ(cars.Instantiate("Prefabs/Car"), nullptr);
    cars.Destory(a);  // b, a, a, a
    EXPECT_EQ(cars.Instantiate("Prefabs/Car"), a);
}

TEST_F(PoolLimitTest, DestroyedObjectsNoLongerCountAgainstTheLimit) {
    Pool<> cars;
    cars.Init(Root(), "Car", 1);
    bt::GameObject* first = cars.Instantiate("Prefabs/Car");
    world.DestroyImmediate(*first);

    // The only place was held by an object that no longer exists. Its entry has to be dropped
    // before the limit is checked, or this take would be refused.
    EXPECT_NE(cars.Instantiate("Prefabs/Car"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolLimitTest, AFreedPoolMakesNothingMore) {
    Pool<> cars;
    cars.Init(Root(), "Car", 10);
    cars.Instantiate("Prefabs/Car");
    cars.Free();

    // Just one of ten places was used, so the refusal comes from Free. A freed pool answers with
    // the same message as a full one.
    EXPECT_EQ(cars.Instantiate("Prefabs/Car"), nullptr);
    EXPECT_EQ(LinesWith(std::string(kRed) + "Pool超过最大个数</color>"), 1);
}

}  // namespace
