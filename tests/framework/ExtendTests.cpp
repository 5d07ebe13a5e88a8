/*
 * Checks the helper functions the game code calls for logging, text markup, short numbers, copying
 * and parenting objects, finding components, the player, destruction and loading. The scene tests
 * share a fixture with a log sink and a world, and register two small component types before any
 * copying. One of them notes its position when its creation hook runs, which reveals whether a
 * copy was placed before or after that hook. A derived fixture adds a temporary asset folder with
 * one template. Destruction takes effect when the world is flushed, so those tests check both
 * sides of that call.
 */
#include "framework/Extend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/loop/Engine.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Picture.h"
#include "tests/fixtures/TestFiles.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// Has nothing but a stream operator, so logging it shows that a type that can be streamed is
// accepted.
struct Money {
    int amount;
};
std::ostream& operator<<(std::ostream& out, const Money& money) {
    return out << "$" << money.amount;
}

TEST(ExtendLogTest, EachCallWritesAtItsOwnLevelWhateverItPrints) {
    bt::MemoryLogSink log;
    Extend::Log("road done");
    Extend::Warn(42);
    Extend::Error(Money{7});
    Extend::Log(std::string("owned ") + "text");

    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].level, bt::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "road done");
    EXPECT_EQ(log.Lines()[1].level, bt::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "42");
    EXPECT_EQ(log.Lines()[2].level, bt::LogLevel::Error);
    EXPECT_EQ(log.Lines()[2].text, "$7");
    EXPECT_EQ(log.Lines()[3].text, "owned text");
}

// The last case has an alpha of 0.25 and must give the same digits as opaque red. Yellow is FFEB04
// because the platform's yellow is not the pure FFFF00.
TEST(ExtendMarkupTest, EngineColoursBecomeSixHexDigitsWithoutAlpha) {
    const struct {
        bt::Color color;
        const char* digits;
    } cases[] = {
        {bt::Color::Red(), "FF0000"},  {bt::Color::Green(), "00FF00"},   {bt::Color::Yellow(), "FFEB04"},
        {bt::Color::Cyan(), "00FFFF"}, {bt::Color::Magenta(), "FF00FF"}, {{1, 0, 0, 0.25f}, "FF0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extend::Colorful("x", c.color), std::string("<color=#") + c.digits + ">x</color>")
            << c.digits;
}

TEST(ExtendMarkupTest, ColourByNameAndSizeWrapTheTextAsGiven) {
    EXPECT_EQ(Extend::Colorful("UI has contained MainPanel", "red"),
              "<color=red>UI has contained MainPanel</color>");
    // Empty text still gets its tags, and the colour string goes in unchanged whether it is a name
    // or a hash value. The size of -3 below is not rejected either.
    EXPECT_EQ(Extend::Colorful("", "#00FF00"), "<color=#00FF00></color>");
    EXPECT_EQ(Extend::Size("big", 40), "<size=40>big</size>");
    EXPECT_EQ(Extend::Size(Extend::Colorful("x", bt::Color::Cyan()), -3),
              "<size=-3><color=#00FFFF>x</color></size>");
}

// For "12345" the digits after the leading group form one group of three, hence K; the first four
// digits, 1234, become 12.34 and the 5 is cut. "999999" therefore gives 999.9K and does not round
// up to 1M. Zeros at the end of the fraction go, so "12005" becomes 12.00 and then 12K, while
// "1005" keeps its inner zeros as 1.005K.
TEST(ExtendShortNumStrTest, KeepsFourLeadingDigitsCutAndNamesTheGroup) {
    // 72 digits make 24 full groups and still get a named suffix, Af. One digit more switches to
    // E, which stays the same for the 91-digit case and carries no exponent.
    const std::string digits72(72, '9');
    const struct {
        std::string num;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1K"},
        {"1500", "1.5K"},
        {"1050", "1.05K"},
        {"1005", "1.005K"},
        {"12345", "12.34K"},
        {"12005", "12K"},
        {"123456", "123.4K"},
        {"123056", "123K"},
        {"999999", "999.9K"},
        {"1000000", "1M"},
        {"1234567", "1.234M"},
        {"1234567890", "1.234B"},
        {"12" + std::string(42, '0'), "12Qt"},
        {digits72, "999.9Af"},
        {"1" + digits72, "1.999E"},
        {"5" + std::string(90, '0'), "5E"},
    };
    for (const auto& c : cases) EXPECT_EQ(Extend::ShortNumStr(c.num), c.expected) << c.num;
}

// A component the copies can be told apart by: its field is copied, the pose at creation is its own.
class Wheel : public bt::Component {
public:
    // The one field registered in SetUp, so the one expected to travel to a copy.
    int spokes = 0;
    bool created = false;
    bt::Vector3 positionAtCreation;

protected:
    // Reads the world position while the hook runs, so a hook that came before placing would
    // record a different point.
    void OnCreated() override {
        created = true;
        positionAtCreation = GetTransform().Position();
    }
};

// A second component type, used to start a copy, a parenting or a lookup from something other than
// the Wheel.
class Seat : public bt::Component {};

class ExtendSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies and templates depend on these registrations. They go into a global registry and
        // are repeated for each test of the fixture, so adding a known name again has to work.
        bt::TypeRegistry::Global().Add<Wheel>("ExtendTests::Wheel").Field("spokes", &Wheel::spokes);
        bt::TypeRegistry::Global().Add<Seat>("ExtendTests::Seat");
    }

    bt::GameObject& Make(const std::string& name, bt::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }

    // Declared before the world and so destroyed after it, which keeps the sink in place while the
    // world is torn down.
    bt::MemoryLogSink log;
    bt::World world;
};

TEST_F(ExtendSceneTest, InstantiateOfCarGivesRootCopyNamedCarWhereTheOriginalIs) {
    bt::GameObject& road = Make("Road");
    road.GetTransform().SetPosition({10, 0, 0});
    road.GetTransform().SetEulerAngles({0, 90, 0});
    bt::GameObject& car = Make("Car", &road);
    // The road stands at (10, 0, 0) and is turned by 90 degrees about Y, which points its forward
    // axis along +X. The car is therefore at (12, 0, 0) in the world. A root copy that took over
    // the local (0, 0, 2) would fail the position check.
    car.GetTransform().SetLocalPosition({0, 0, 2});
    Make("Body", &car).AddComponent<Wheel>().spokes = 5;

    bt::GameObject* copy = Extend::Instantiate(&car);

    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &car);
    EXPECT_EQ(copy->Name(), "Car");
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(bt::Near(copy->GetTransform().Position(), car.GetTransform().Position()));
    Wheel* wheel = Extend::GetComponent<Wheel>(copy, "Body");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->spokes, 5);
    EXPECT_TRUE(wheel->created);
    // Still the original car alone, so the copy was not attached to the road.
    EXPECT_EQ(road.GetTransform().ChildCount(), 1);
}

TEST_F(ExtendSceneTest, InstantiateAtAPlaceRunsCreationHooksOnceItIsPlaced) {
    bt::GameObject& car = Make("Car");
    Wheel& original = car.AddComponent<Wheel>();
    Seat& seat = car.AddComponent<Seat>();

    bt::GameObject* copy = Extend::Instantiate(&car, {1, 2, 3}, bt::Quaternion::Euler(0, 90, 0));
    // Copying through a component copies its whole object: the Seat's copy also has a Wheel, whose
    // hook saw (-4, 0, 0).
    Seat* seatCopy = Extend::Instantiate(&seat, {-4, 0, 0}, bt::Quaternion::Identity());

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(bt::Near(copy->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(bt::Near(copy->GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(bt::Near(copy->GetComponent<Wheel>()->positionAtCreation, {1, 2, 3}));
    ASSERT_NE(seatCopy, nullptr);
    ASSERT_NE(seatCopy, &seat);
    EXPECT_EQ(seatCopy->GetGameObject().Name(), "Car");
    EXPECT_TRUE(bt::Near(seatCopy->GetGameObject().GetComponent<Wheel>()->positionAtCreation, {-4, 0, 0}));
    // The original's hook ran at the origin when the Wheel was added, and making copies must not
    // run it again.
    EXPECT_TRUE(bt::Near(original.positionAtCreation, {0, 0, 0}));
}

TEST_F(ExtendSceneTest, InstantiateOfAComponentReturnsItsCounterpartOnTheCopy) {
    bt::GameObject& car = Make("Car");
    car.AddComponent<Wheel>().spokes = 1;
    car.AddComponent<Seat>();
    // A second Wheel on the same object. Finding the counterpart by type alone would return the
    // first one, with 1 spoke instead of 2.
    Wheel& second = car.AddComponent<Wheel>();
    second.spokes = 2;

    Wheel* copy = Extend::Instantiate(&second);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->GetGameObject(), &car);
    EXPECT_EQ(copy->spokes, 2);
}

TEST_F(ExtendSceneTest, NullArgumentsDoNothing) {
    Wheel* noWheel = nullptr;
    // The cast picks an overload, because a bare nullptr would fit several of them.
    EXPECT_EQ(Extend::Instantiate(static_cast<bt::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Extend::Instantiate(noWheel, {}, {}), nullptr);
    EXPECT_EQ(Extend::Instantiate(std::shared_ptr<const bt::Template>()), nullptr);
    EXPECT_EQ(Extend::SetParent(static_cast<bt::GameObject*>(nullptr), &Make("Parent"), false), nullptr);
    EXPECT_EQ(Extend::GetComponent<Wheel>(static_cast<bt::GameObject*>(nullptr), "a"), nullptr);
    EXPECT_EQ(Extend::DontDestory(nullptr), nullptr);
    Extend::Destory(static_cast<bt::GameObject*>(nullptr));
    Extend::Destory(noWheel, 1.0f);
    // The single object is the "Parent" created for the SetParent call above; none of the other
    // calls may add one.
    EXPECT_EQ(world.ObjectCount(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ExtendSceneTest, SetParentKeepsWorldPoseOrLocalPoseByTheUIFlag) {
    // Both rounds run in one world with new objects. With the flag set, the local values stay, so
    // the child takes on the parent's scale of 2. Without it the world pose stays, and the local
    // scale has to become 0.5 so that 2 * 0.5 = 1.
    for (const bool isUI : {false, true}) {
        SCOPED_TRACE(isUI ? "UI" : "scene");
        bt::GameObject& parent = Make("Parent");
        parent.GetTransform().SetPosition({10, 0, 0});
        parent.GetTransform().SetEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        bt::GameObject& child = Make("Child");
        child.GetTransform().SetPosition({1, 2, 3});

        EXPECT_EQ(Extend::SetParent(&child, &parent, isUI), &child);

        EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
        if (isUI) {
            EXPECT_TRUE(bt::Near(child.GetTransform().LocalPosition(), {1, 2, 3}));
            EXPECT_TRUE(bt::Near(child.GetTransform().LossyScale(), {2, 2, 2}));
        } else {
            EXPECT_TRUE(bt::Near(child.GetTransform().Position(), {1, 2, 3}));
            EXPECT_TRUE(bt::Near(child.GetTransform().LossyScale(), {1, 1, 1}));
        }
    }
}

TEST_F(ExtendSceneTest, SetParentOfComponentsMovesTheirObjectsAndANullParentMakesARoot) {
    bt::GameObject& truck = Make("Truck");
    Seat& bed = Make("Bed").AddComponent<Seat>();
    Wheel& wheel = Make("Wheel").AddComponent<Wheel>();

    EXPECT_EQ(Extend::SetParent(&wheel, &bed, true), &wheel);
    EXPECT_EQ(Extend::SetParent(&bed.GetGameObject(), &truck, false), &bed.GetGameObject());
    // Passes only if both moves worked on the objects that own the components: Wheel under Bed,
    // Bed under Truck.
    EXPECT_EQ(Extend::GetComponent<Wheel>(&truck, "Bed/Wheel"), &wheel);

    // The children stay attached when an object becomes a root, so the Wheel is still found below
    // Bed.
    Extend::SetParent(&bed, nullptr, false);
    EXPECT_EQ(bed.GetTransform().Parent(), nullptr);
    EXPECT_EQ(Extend::GetComponent<Wheel>(&bed, "Wheel"), &wheel);
}

TEST_F(ExtendSceneTest, GetComponentByPathFindsOnlyThatChild) {
    bt::GameObject& car = Make("Car");
    bt::GameObject& body = Make("Body", &car);
    bt::GameObject& door = Make("Door", &body);
    Wheel& wheel = door.AddComponent<Wheel>();
    Seat& seat = car.AddComponent<Seat>();
    // An inactive child must still be found by its path.
    door.SetActive(false);

    EXPECT_EQ(Extend::GetComponent<Wheel>(&car, "Body/Door"), &wheel);
    EXPECT_EQ(Extend::GetComponent<Wheel>(&seat, "Body/Door"), &wheel);
    // The path starts at the direct children, so the deeper Door is not found by its bare name.
    EXPECT_EQ(Extend::GetComponent<Wheel>(&car, "Door"), nullptr);
    EXPECT_EQ(Extend::GetComponent<Wheel>(&car, "Body/Window"), nullptr);
    EXPECT_EQ(Extend::GetComponent<Seat>(&car, "Body/Door"), nullptr);
}

TEST_F(ExtendSceneTest, PlayerIsRememberedUntilItIsGone) {
    EXPECT_EQ(Extend::Player(), nullptr);
    bt::GameObject& first = Make("Worker");
    first.SetTag("Player");
    EXPECT_EQ(Extend::Player(), &first);

    bt::GameObject& second = Make("Other worker");
    second.SetTag("Player");
    // Now a search by tag would give the second object, so getting the first one back shows that
    // the tag is not looked up again while the remembered player lives.
    first.SetTag("Untagged");
    EXPECT_EQ(Extend::Player(), &first);

    Extend::Destory(&first);
    // The object is gone only after the flush; the next call then searches anew and finds the
    // second player.
    world.FlushDestruction();
    EXPECT_EQ(Extend::Player(), &second);
}

TEST(ExtendPlayerTest, RememberedPlayerIsForgottenWithItsWorld) {
    {
        // An inner scope, so that the world and its player are destroyed before the next world is
        // made.
        bt::World world;
        world.CreateObject("Worker").SetTag("Player");
        ASSERT_NE(Extend::Player(), nullptr);
    }
    bt::World next;
    next.CreateObject("Bystander");  // takes the slot the old player had
    EXPECT_EQ(Extend::Player(), nullptr);
}

TEST_F(ExtendSceneTest, DestoryWaitsForTheEndOfTheFrameAndTakesTheWholeObject) {
    bt::GameObject& car = Make("Car");
    Make("Body", &car);
    Wheel& wheel = Make("Truck").AddComponent<Wheel>();
    // Handles turn false once their object is gone, whereas the plain references must not be used
    // after the flush.
    bt::Handle<bt::GameObject> carHandle(car);
    bt::Handle<bt::GameObject> truckHandle(wheel.GetGameObject());

    Extend::Destory(&car);
    // Given a component, the call takes its whole Truck and not just the Wheel.
    Extend::Destory(&wheel);

    EXPECT_TRUE(carHandle);
    EXPECT_TRUE(truckHandle);
    EXPECT_TRUE(car.IsDestroying());
    world.FlushDestruction();
    EXPECT_FALSE(carHandle);
    EXPECT_FALSE(truckHandle);
    // Zero also covers Body, which was not named in a call but goes with its parent.
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(ExtendSceneTest, DestoryWithATimeWaitsThatMuchGameTime) {
    bt::Handle<bt::GameObject> car(Make("Car"));
    Extend::Destory(car.Get(), 0.5f);

    // Four frames of 0.1 come to 0.4, short of 0.5, so the flushes leave the car alone. The 0.2
    // after the loop makes 0.6 and the next flush takes it.
    for (int frame = 0; frame < 4; ++frame) {
        world.GetClock().BeginFrame(0.1f);
        world.FlushDestruction();
    }
    EXPECT_TRUE(car);
    world.GetClock().BeginFrame(0.2f);
    world.FlushDestruction();
    EXPECT_FALSE(car);
}

TEST_F(ExtendSceneTest, DontDestoryKeepsTheObjectThroughALevelChange) {
    bt::GameObject& pool = Make("[ObjectPool]");
    bt::Handle<bt::GameObject> level(Make("Level"));

    EXPECT_EQ(Extend::DontDestory(&pool), &pool);
    // Level is not marked, so it goes with the change and serves as the counterexample.
    world.ClearLevel();
    world.FlushDestruction();

    EXPECT_EQ(world.Find("[ObjectPool]"), &pool);
    EXPECT_FALSE(level);
}

class ExtendTemplateTest : public ExtendSceneTest {
protected:
    void SetUp() override {
        // The base registers the Wheel type, which the template below refers to by its registered
        // name.
        ExtendSceneTest::SetUp();
        root = FreshTempPath("extend_assets");
        std::filesystem::create_directories(root + "/Prefabs");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the database is created.
        std::ofstream(root + "/Prefabs/Car.json") << R"({
            "name": "Car",
            "transform": { "position": [5, 0, 0] },
            "components": [ { "type": "ExtendTests::Wheel", "fields": { "spokes": 6 } } ]
        })";
        database = std::make_unique<bt::AssetDatabase>(root);
        bt::AssetDatabase::SetCurrent(database.get());
    }
    void TearDown() override {
        // The current database is a plain pointer to a member that is destroyed after TearDown, so
        // it has to be cleared here or it would dangle into later tests.
        bt::AssetDatabase::SetCurrent(nullptr);
        std::filesystem::remove_all(root);
    }

    std::string root;
    std::unique_ptr<bt::AssetDatabase> database;
};

TEST_F(ExtendTemplateTest, LoadedTemplateInstantiatesWithItsNameWhereItSaysOrWhereAsked) {
    auto car = Extend::Load<bt::Template>("Prefabs/Car");
    ASSERT_NE(car, nullptr);
    // Equal shared pointers: the second load hands out the same template and does not build
    // another.
    EXPECT_EQ(Extend::Load<bt::Template>("Prefabs/Car"), car);

    bt::GameObject* asIs = Extend::Instantiate(car);
    // The place given here overrides the (5, 0, 0) from the file before the creation hook runs, as
    // the recorded positions below show.
    bt::GameObject* placed = Extend::Instantiate(car, {0, 0, -7}, bt::Quaternion::Identity());

    ASSERT_NE(asIs, nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(asIs->Name(), "Car");
    EXPECT_EQ(placed->Name(), "Car");
    EXPECT_EQ(asIs->GetComponent<Wheel>()->spokes, 6);
    EXPECT_TRUE(bt::Near(asIs->GetComponent<Wheel>()->positionAtCreation, {5, 0, 0}));
    EXPECT_TRUE(bt::Near(placed->GetComponent<Wheel>()->positionAtCreation, {0, 0, -7}));
}

TEST_F(ExtendTemplateTest, LoadOfAMissingTemplateGivesNothing) {
    EXPECT_EQ(Extend::Load<bt::Template>("Prefabs/Bus"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Bus"));
}

// Uses the scene fixture, which sets no current database.
TEST_F(ExtendSceneTest, LoadWithoutAnAssetDatabaseSaysSo) {
    EXPECT_EQ(Extend::Load<bt::Template>("Prefabs/Car"), nullptr);
    EXPECT_TRUE(log.Contains("no asset database for \"Prefabs/Car\""));
}

TEST_F(ExtendSceneTest, TextureToTexture2DWhereNothingDrawsGivesNothingAndSaysWhy) {
    bt::PixelImage pixel;
    pixel.Resize(1, 1);
    pixel.At(0, 0) = {200, 100, 50, 255};
    const std::string png = FreshTempPath("dot.png");
    // The picture needs a real file, so that the first two failures come from what draws and not
    // from the image.
    ASSERT_TRUE(bt::WritePng(pixel, png));
    const bt::Picture dot{"Pictures/Dot", "Dot.svg", png, {1, 1}};

    EXPECT_FALSE(Extend::TextureToTexture2D(dot).has_value());
    EXPECT_TRUE(log.Contains("\"Pictures/Dot\": nothing draws in this run")) << "a world without an engine";

    // From here on the world has an engine, so the call gets past the first reason and stops at
    // the device. As a local it is destroyed before the fixture's world.
    bt::Engine engine(world);  // draws with the null device
    EXPECT_FALSE(Extend::TextureToTexture2D(dot).has_value());
    EXPECT_TRUE(log.Contains("\"Pictures/Dot\": the render device keeps no textures"));

    // The path is made but no file is written to it, so the message must be about the image.
    const bt::Picture lost{"Pictures/Lost", "Lost.svg", FreshTempPath("lost.png"), {1, 1}};
    EXPECT_FALSE(Extend::TextureToTexture2D(lost).has_value());
    EXPECT_TRUE(log.Contains("picture \"Pictures/Lost\": its rasterised image")) << "a picture without its PNG";
}

}  // namespace
