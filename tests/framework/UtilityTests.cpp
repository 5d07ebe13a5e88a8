/*
 * Checks four small helpers: rounding to grid positions, ground angles, random enum picks and the
 * camera's look-at flag. The first two compare tables of inputs with fixed results. The random
 * tests register an enum's values, seed the shared source and collect many draws into a set, so
 * they compare which values can come up and not their order. The camera test uses two worlds in
 * turn to show that the flag does not outlive its world.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/CameraExtend.h"
#include "framework/Pos.h"
#include "framework/RandomExtend.h"
#include "framework/VecntorExtend.h"
#include "platform/assets/EnumInfo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace {

TEST(PosTest, IntsStayAndFloatsRoundHalvesToEven) {
    EXPECT_EQ(Pos(-3, 7), Pos(-3, 7));
    EXPECT_EQ(Pos(-3, 7).i, -3);
    EXPECT_EQ(Pos(-3, 7).j, 7);
    const struct {
        float value;
        int expected;
    } cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.4f, 1}, {1.6f, 2}, {-1.6f, -2}, {-0.4f, 0},
    };
    // Each value goes through both coordinates, since i and j are rounded separately. Ties go to
    // the even neighbour: 2.5 gives 2 but 3.5 gives 4.
    for (const auto& c : cases) {
        EXPECT_EQ(Pos(c.value, 0.0f).i, c.expected) << c.value;
        EXPECT_EQ(Pos(0.0f, c.value).j, c.expected) << c.value;
    }
}

TEST(VecntorExtendTest, GetAngleIsTheGroundHeadingFromZTowardX) {
    // Height is ignored: from (2, 9, 2) to (3, -4, 3) the ground offset is 1 in x and 1 in z,
    // which is 45 degrees. Points with the same x and z give 0, and straight back gives 180, not
    // -180.
    const struct {
        bt::Vector3 a;
        bt::Vector3 b;
        float expected;
    } cases[] = {
        {{0, 0, 0}, {0, 5, 0}, 0},    {{0, 0, 0}, {0, 0, 3}, 0},           {{0, 0, 0}, {2, 0, 0}, 90},
        {{0, 0, 0}, {0, 0, -1}, 180}, {{0, 0, 0}, {-2, 0, 0}, -90},        {{0, 0, 0}, {1, 0, 1}, 45},
        {{0, 0, 0}, {1, 0, -1}, 135}, {{0, 0, 0}, {-1, 0, 1}, -45},        {{0, 0, 0}, {-1, 0, -1}, -135},
        {{2, 9, 2}, {3, -4, 3}, 45},  {{0, 0, 0}, {1, 0, 1.7320508f}, 30}, {{5, 0, 5}, {5, 0, 4}, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VecntorExtend::GetAngle(c.a, c.b), c.expected, 1e-4f)
            << "(" << c.a.x << "," << c.a.z << ") to (" << c.b.x << "," << c.b.z << ")";
}

// Values out of order and with gaps, so picking an index is not the same as picking a value.
enum class Vehicle { Car = 3, Truck = 7, Bus = 1, Van = 10 };
// Left out of SetUp on purpose, so that the last random test finds no values for it.
enum class Unregistered { Only };

class RandomExtendTest : public ::testing::Test {
protected:
    void SetUp() override {
        bt::EnumInfo<Vehicle>::Register(
            "Vehicle",
            {{"Car", Vehicle::Car}, {"Truck", Vehicle::Truck}, {"Bus", Vehicle::Bus}, {"Van", Vehicle::Van}});
        bt::Random::Shared().Seed(1234);
    }

    template <typename Pick>
    std::set<Vehicle> Draw(Pick pick) {
        std::set<Vehicle> seen;
        for (int i = 0; i < 200; ++i) seen.insert(pick());
        return seen;
    }

    bt::MemoryLogSink log;
    bt::World world;  // resets the shared source when it goes
};

TEST_F(RandomExtendTest, PicksEveryDeclaredValueAndNothingElse) {
    EXPECT_EQ(Draw([] { return RandomExtend::RandomEnum<Vehicle>(); }),
              (std::set{Vehicle::Car, Vehicle::Truck, Vehicle::Bus, Vehicle::Van}));
}

TEST_F(RandomExtendTest, BoundsAreDeclarationIndicesWithTheEndLeftOut) {
    // The indices follow the registration order Car, Truck, Bus, Van. So 1..3 gives Truck and Bus,
    // an end of 0 means up to the last value, and 3..3 still gives the value at its begin.
    const struct {
        int begin;
        int end;
        std::set<Vehicle> expected;
    } cases[] = {
        {1, 3, {Vehicle::Truck, Vehicle::Bus}},
        {2, 0, {Vehicle::Bus, Vehicle::Van}},
        {0, 1, {Vehicle::Car}},
        {3, 3, {Vehicle::Van}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Draw([&] { return RandomExtend::RandomEnum<Vehicle>(c.begin, c.end); }), c.expected)
            << c.begin << ".." << c.end;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RandomExtendTest, SameSeedPicksTheSameValues) {
    std::vector<Vehicle> first;
    std::vector<Vehicle> second;
    for (auto* run : {&first, &second}) {
        // Seeding again before each run is what makes the two sequences comparable.
        bt::Random::Shared().Seed(99);
        for (int i = 0; i < 20; ++i) run->push_back(RandomExtend::RandomEnum<Vehicle>());
    }
    EXPECT_EQ(first, second);
}

TEST_F(RandomExtendTest, BoundsOutsideTheValuesAreLoggedAndPulledIn) {
    EXPECT_EQ(Draw([] { return RandomExtend::RandomEnum<Vehicle>(2, 9); }),
              (std::set{Vehicle::Bus, Vehicle::Van}));
    EXPECT_EQ(Draw([] { return RandomExtend::RandomEnum<Vehicle>(-5, 1); }), (std::set{Vehicle::Car}));
    EXPECT_EQ(Draw([] { return RandomExtend::RandomEnum<Vehicle>(7, 8); }), (std::set{Vehicle::Van}));
    // Three calls of Draw with 200 picks each, and one error for each pick. The bounds 2..9 become
    // 2..4, -5..1 becomes 0..1, and 7..8 ends at the last value.
    EXPECT_EQ(log.Count(bt::LogLevel::Error), 600);
    EXPECT_TRUE(log.Contains("[2, 9) lie outside the 4 values of"));
}

TEST_F(RandomExtendTest, AnEnumWithoutRegisteredValuesIsLogged) {
    EXPECT_EQ(RandomExtend::RandomEnum<Unregistered>(), Unregistered::Only);
    EXPECT_TRUE(log.Contains("Unregistered has no registered values"));
}

TEST(CameraExtendTest, LookAtStartsFalseWithEveryWorld) {
    {
        bt::World world;
        EXPECT_FALSE(CameraExtend::LookAt());
        CameraExtend::SetLookAt(true);
        EXPECT_TRUE(CameraExtend::LookAt());
    }
    bt::World next;
    EXPECT_FALSE(CameraExtend::LookAt());
}

}  // namespace
