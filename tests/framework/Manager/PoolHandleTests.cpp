/*
 * Pins down when a PoolHandle stops resolving. A handle made during one use of a pooled object
 * must read as null once that use is over and the object has been handed out again, while a plain
 * bt::Handle to the same object keeps resolving. The parameterised test runs one scenario through
 * three ways of ending a use, with EndUse and Take choosing the matching pool calls; the other
 * tests cover repeated returns and objects that never met a pool.
 */
#include "framework/Manager/PoolHandle.h"

#include <gtest/gtest.h>

#include "framework/Manager/IPool.h"
#include "framework/Manager/ObjectPool.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/fixtures/TestWorld.h"

namespace PoolHandleTests {

class Car : public bt::Component, public IPool {
public:
    void Wake() override { ++uses; }
    void Recycle() override {}

    int uses = 0;
};

}  // namespace PoolHandleTests

namespace {

using PoolHandleTests::Car;
using ZOLVEK::Manager::ObjectPool;
using ZOLVEK::Manager::PoolHandle;

constexpr const char* kCar = "Prefabs/TollCar";

// How a car's use ends before the pool hands it out again.
enum class End { ReturnedAsComponent, ReturnedAsSceneObject, SwitchedOffByItsUser };

class PoolHandleTest : public TestWorld, public testing::WithParamInterface<End> {
protected:
    void SetUp() override {
        bt::TypeRegistry::Global().Add<Car>("PoolHandleTests::Car");
        bt::AssetDatabase::SetCurrent(&assets);
    }
    // The global pointer refers to a member of this fixture, so it is cleared before that member
    // is destroyed and would otherwise dangle.
    void TearDown() override { bt::AssetDatabase::SetCurrent(nullptr); }

    static ObjectPool& Pools() { return *ObjectPool::Instance(); }
    static void EndUse(Car& car, End end) {
        switch (end) {
            case End::ReturnedAsComponent:
                Pools().Destory(&car);
                break;
            case End::ReturnedAsSceneObject:
                Pools().Destory(&car.GetGameObject());
                break;
            // The pool is not told about this ending. It can only notice at the next take that the
            // object is inactive.
            case End::SwitchedOffByItsUser:
                car.GetGameObject().SetActive(false);
                break;
        }
    }
    // Takes through the same family that EndUse returns to. Scene objects and components have
    // separate pools, so a mixed pair would not bring the same car back.
    static Car* Take(End end) {
        if (end != End::ReturnedAsSceneObject) return Pools().Instantiate<Car>(kCar);
        bt::GameObject* object = Pools().Instantiate(kCar);
        return object ? object->GetComponent<Car>() : nullptr;
    }

    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/pools"};
};

INSTANTIATE_TEST_SUITE_P(Ends, PoolHandleTest,
                         testing::Values(End::ReturnedAsComponent, End::ReturnedAsSceneObject,
                                         End::SwitchedOffByItsUser),
                         [](const auto& info) {
                             switch (info.param) {
                                 case End::ReturnedAsComponent: return "ReturnedAsComponent";
                                 case End::ReturnedAsSceneObject: return "ReturnedAsSceneObject";
                                 case End::SwitchedOffByItsUser: return "SwitchedOffByItsUser";
                             }
                             return "";
                         });

TEST_P(PoolHandleTest, ATollsCarReadsAsAbsentOnceTheCarIsTakenAgainWhileTheNewUseResolves) {
    Car* car = Take(GetParam());
    ASSERT_NE(car, nullptr);
    PoolHandle<Car> tollsCar = car;
    PoolHandle<bt::GameObject> tollsCarObject = &car->GetGameObject();
    // The control: made at the same moment as the pool handles, but bound to the object rather
    // than to one use of it.
    bt::Handle<Car> plain = car;
    ASSERT_EQ(tollsCar.Get(), car);
    ASSERT_EQ(tollsCarObject.Get(), &car->GetGameObject());

    EndUse(*car, GetParam());
    Car* again = Take(GetParam());

    ASSERT_EQ(again, car) << "the same car, recycled";
    // One Wake per take: 1 for the first use, 2 after the car is recycled.
    EXPECT_EQ(car->uses, 2);
    EXPECT_EQ(tollsCar.Get(), nullptr);
    EXPECT_FALSE(tollsCar);
    EXPECT_EQ(tollsCarObject.Get(), nullptr);
    EXPECT_EQ(plain.Get(), car) << "a plain handle follows the object through its uses";
    PoolHandle<Car> newUse = again;
    EXPECT_EQ(newUse.Get(), again);
    EXPECT_EQ(PoolHandle<bt::GameObject>(&again->GetGameObject()).Get(), &again->GetGameObject());
}

// Run with TEST_F there is no parameter, so GetParam must not be called here.
TEST_F(PoolHandleTest, ACarBackInItsPoolReadsAsAbsentUntilEveryLaterUse) {
    Car* car = Pools().Instantiate<Car>(kCar);
    ASSERT_NE(car, nullptr);
    PoolHandle<Car> tollsCar = car;

    Pools().Destory(car);
    EXPECT_EQ(tollsCar.Get(), nullptr) << "parked";
    Pools().Destory(car);  // returned twice: queued twice, handed out once per request
    ASSERT_EQ(Pools().Instantiate<Car>(kCar), car);
    Pools().Destory(car);
    ASSERT_EQ(Pools().Instantiate<Car>(kCar), car);
    // The car is active again, just as it was when the handle was made, yet the handle stays null.
    // It belongs to the first of three uses, so being active is not enough to resolve.
    EXPECT_EQ(tollsCar.Get(), nullptr);
}

TEST_F(PoolHandleTest, AHandleToAnObjectNoPoolHandledResolvesUntilItIsDestroyed) {
    bt::GameObject& object = world.CreateObject("Loose");
    Car& car = object.AddComponent<Car>();
    PoolHandle<Car> handle = &car;
    EXPECT_EQ(handle.Get(), &car);
    EXPECT_EQ(PoolHandle<Car>().Get(), nullptr);

    // The handle has to notice the destruction by itself, since no pool call takes place in this
    // test.
    world.DestroyImmediate(object);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
