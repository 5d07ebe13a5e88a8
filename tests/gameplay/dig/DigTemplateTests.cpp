// The game's dig areas, their generators and the worker's digging machine, as the level uses them.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/dig/BreakMachine.h"
#include "gameplay/dig/BreakObjectBase.h"
#include "gameplay/dig/GenerateArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/gameplay/dig/DigWorld.h"
#include "tests/gameplay/player/PlayerWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

// One row of the table that runs the tests. The generator text completes the path Prefabs/Dig/,
// area is the name the made object must carry, the name of throws is what the thrown pieces are
// counted by, and colour is compared as text, so it has to be six upper-case hex digits.
struct AreaKind {
    const char* generator;
    const char* area;
    StackObjectType throws;
    const char* colour;
};

class DigTemplateTest : public DigWorld, public testing::WithParamInterface<AreaKind> {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the generator
    // without checking it for null again.
    void SetUp() override {
        DigWorld::SetUp();
        // The base set-up left the fixtures' database current. Pools build their area copies
        // through the current one, so the switch to the game's assets has to come before the
        // generator is made.
        bt::AssetDatabase::SetCurrent(&gameAssets);
        generator = gameAssets.Instantiate(std::string("Prefabs/Dig/") + GetParam().generator);
        ASSERT_NE(generator, nullptr);
        RunFrames(30);  // the first area is made and has grown in
        ASSERT_TRUE(gameAssets.Errors().empty()) << gameAssets.Errors().front().ToString();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
    }
    // Looked up anew on each call, so it follows the generator when the area is swapped. Call it
    // only while there is an area, because the handle is dereferenced here.
    BreakObjectBase& Area() { return *generator->GetComponent<GenerateArea>()->curArea; }

    bt::AssetDatabase gameAssets{BLACKTOP_SOURCE_DIR "/assets"};
    bt::GameObject* generator = nullptr;
};

TEST_P(DigTemplateTest, TheGeneratorKeepsAMoundOfAtLeast2000VerticesInsideItsVolume) {
    BreakObjectBase& area = Area();
    bt::GameObject& object = area.GetGameObject();
    EXPECT_EQ(object.Name(), GetParam().area);
    EXPECT_EQ(object.Layer(), Layer::Dig) << "the worker's look-ahead sees only this layer";
    EXPECT_EQ(area.breakInstantiateType, GetParam().throws);

    const bt::Mesh& mound = *object.GetComponent<bt::MeshFilter>()->SharedMesh();
    EXPECT_GE(mound.VertexCount(), 2000);
    EXPECT_GE(object.GetTransform().ChildCount(), 3) << "made of several lumps";
    for (const bt::Transform* lump : object.GetTransform().Children())
        EXPECT_FALSE(lump->Owner().ActiveSelf());
    EXPECT_EQ(object.GetComponent<bt::MeshRenderer>()->GetMaterial()->color.ToHexRGB(), GetParam().colour);
    EXPECT_EQ(object.GetComponent<bt::MeshCollider>()->TriangleCount(), mound.TriangleCount());
    // The list leaves out vertices that are not above ground, such as a rim lying at height 0, so
    // its bound is lower than the 2000 asked of the whole mesh.
    EXPECT_GT(area.deformer->verticeIndexs.size(), 1500u);

    // The volume is on the generator itself (a child would count as the area) and holds the mound.
    const auto* volume = generator->GetComponent<bt::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_EQ(generator->GetTransform().ChildCount(), 1);
    const bt::Bounds mesh = object.GetComponent<bt::MeshCollider>()->GetBounds();
    const bt::Bounds room = volume->GetBounds();
    // Both corners are tested at height 1, so only the mound's footprint in x and z has to fit and
    // its height plays no part. Two opposite corners are enough, as both bounds are boxes along
    // the axes.
    for (const bt::Vector3 corner : {mesh.Min(), mesh.Max()}) {
        EXPECT_TRUE(room.Contains({corner.x, 1, corner.z})) << "x " << corner.x << " z " << corner.z;
    }
}

TEST_P(DigTemplateTest, TheWorkerWalkingIntoTheMoundThrowsAFewPiecesIn2Point5SecondsOfDigging) {
    bt::GameObject& stickObject = world.CreateObject("JoyStick");
    ScriptedStick& stick = stickObject.AddComponent<ScriptedStick>();
    JoyStickLink::Current().Attach(stickObject);
    bt::GameObject& worker = *gameAssets.Instantiate("Prefabs/Worker");
    const bt::Bounds mound = Area().GetGameObject().GetComponent<bt::MeshCollider>()->GetBounds();
    // A few steps short of the mound's foot, facing it, the stick held towards it.
    worker.GetTransform().SetPosition({0, 0, mound.Min().z - 3.0f});
    stick.down = true;
    stick.offset = {0, 50};
    const auto* machine = worker.GetComponentInChildren<BreakMachine>();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->nailRender);
    // The bit spins about its own right axis, which runs along its upright shaft.
    const bt::Transform& bit = machine->nailRender->GetTransform();
    EXPECT_TRUE(bt::Near(bit.Right(), bt::Vector3::Up()));
    EXPECT_TRUE(bt::Near(bit.Find("Shaft")->Up(), bt::Vector3::Up()));
    EXPECT_NE(machine->GetGameObject().Layer(), Layer::Player)
        << "only the worker's own volume counts for the generator, so leaving it frees the place";

    // Taken before the worker moves, to be compared with the count after the digging.
    const int above = static_cast<int>(Area().deformer->verticeIndexs.size());
    // 25 steps of 0.02 s are 0.5 s, in which nothing may be thrown yet; the 125 steps after them
    // are the 2.5 s of digging.
    Steps(25);  // walking up to it
    EXPECT_EQ(Thrown(StackObjectTypeName(GetParam().throws)), 0);
    Steps(125);
    // Counts active root objects only, so a piece that has been parked again or hung under another
    // object is not in the number.
    const int thrown = Thrown(StackObjectTypeName(GetParam().throws));
    EXPECT_GE(thrown, 2);
    EXPECT_LE(thrown, 8);
    EXPECT_LT(static_cast<int>(Area().deformer->verticeIndexs.size()), above) << "the mound has sunk";
    EXPECT_GT(pulses.Count(bt::HapticKind::Soft), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DigTemplateTest,
    testing::Values(AreaKind{"SandGenerator", "SandArea", StackObjectType::SandBig, "D9C08C"},
                    AreaKind{"StoneGenerator", "StoneArea", StackObjectType::StoneMiddle, "8E9196"}),
    [](const testing::TestParamInfo<AreaKind>& info) { return std::string(info.param.area); });

}  // namespace
