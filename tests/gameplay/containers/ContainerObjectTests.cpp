/*
 * Covers a single ContainerObject: admission against a capacity in units, calls to listeners, the
 * state of a piece inside and outside, and the count stored per level in PlayerPrefs. An add
 * switches the piece's physics off, marks it with the container's layer and lets the layout move
 * it over the next frames; a take resets that mark to -1. Tests that look at a piece at rest
 * therefore call Land first. Tests of the stored count run one frame after loading, because the
 * storage key is formed and the container refilled only then.
 */
#include "gameplay/containers/ContainerObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/Layer.h"
#include "framework/Manager/LevelManager.h"
#include "gameplay/containers/ContainerSortHideSelf.h"
#include "tests/gameplay/containers/ContainerWorld.h"
#include "tests/platform/math/MathTestSupport.h"

namespace {

using Calls = std::vector<std::pair<int, int>>;
// The largest 32-bit int, which MaxRoom gives for a container that nothing limits.
constexpr int Unlimited = 2147483647;

// offered and admitted count pieces, while maxRoom is in units. At 2 units a piece, 4 admitted
// pieces use 8 units, which may exceed a maxRoom of 7.
struct CapacityCase {
    const char* name;
    const char* container;
    bool sevenUnits;  // the shovel at level 2
    // One more than fits in the limited cases and equal to admitted in the unlimited ones; the
    // test reads from that difference whether the container must end up full.
    int offered;
    int admitted;
    int maxRoom;
    bool limited;     // listeners hear of adds and takes
};

class ContainerCapacityTest : public ContainerTest, public testing::WithParamInterface<CapacityCase> {};

TEST_P(ContainerCapacityTest, AdmitsUpToTheCapacityInRoomUnitsAndTellsListenersOnlyWhenLimited) {
    const CapacityCase& c = GetParam();
    if (c.sevenUnits) ShovelCapacityOfSeven();
    ContainerObject& container = Load(c.container);
    const int cost = StackObjectManager::Instance()->GetCollectableObjectCostRoom(container.stackObjectType);
    Calls calls;
    container.RegistOnRoomChangeAction([&](int room, int max) { calls.emplace_back(room, max); });
    // Registering calls the listener once with the current values. The expected list below starts
    // from this entry, so the case stops here if it is missing.
    ASSERT_EQ(calls, (Calls{{0, c.maxRoom}}));

    int admitted = 0;
    for (int i = 0; i < c.offered; ++i) {
        CollectableObjectBase& piece = *Take(container.stackObjectType);
        if (container.AddRoom(&piece)) {
            ++admitted;
        } else {
            EXPECT_EQ(piece.inContainer.Value(), -1);  // the caller keeps it
        }
    }
    EXPECT_EQ(admitted, c.admitted);
    EXPECT_EQ(container.container.Room(), c.admitted);
    // Room counts pieces and UsedRoom counts units, so they differ by the factor cost.
    EXPECT_EQ(container.UsedRoom(), c.admitted * cost);
    EXPECT_EQ(container.MaxRoom(), c.maxRoom);
    // A container is full exactly when it turned a piece away, since pieces are offered until one
    // is refused or the supply ends.
    EXPECT_EQ(container.ReachMaxRoom(), c.admitted < c.offered);
    // This take produces the last entry of the expected calls.
    ASSERT_NE(container.SubRoom(), nullptr);

    Calls expected{{0, c.maxRoom}};
    if (c.limited) {
        // For SevenUnitsAtTwoEach the calls are 0, 2, 4, 6 and 8 of 7, then 6 of 7 for the take.
        // The refused fifth piece leaves no entry.
        for (int i = 1; i <= c.admitted; ++i) expected.emplace_back(i * cost, c.maxRoom);
        expected.emplace_back((c.admitted - 1) * cost, c.maxRoom);
    }
    EXPECT_EQ(calls, expected);
}

// The first two cases admit the same 40 pieces under the same maximum and differ only in whether
// listeners hear of changes: a capacity component makes the container report even when it sets no
// limit.
INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerCapacityTest,
    testing::Values(CapacityCase{"NoCapacityComponent", "Prefabs/Unlimited", false, 40, 40, Unlimited, false},
                    CapacityCase{"UpgradeTypeNone", "Prefabs/NoneLimit", false, 40, 40, Unlimited, true},
                    // 6 < 7 lets the fourth in; 8 >= 7 keeps the fifth out.
                    CapacityCase{"SevenUnitsAtTwoEach", "Prefabs/StoneTray", true, 5, 4, 7, true},
                    // The shovel's 6.0 compared as 6.
                    CapacityCase{"ShovelLevelOne", "Prefabs/StoneTray", false, 4, 3, 6, true}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST_F(ContainerTest, AListenerRegisteredLaterHearsTheCurrentValuesOnceAtOnce) {
    ContainerObject& container = Load("Prefabs/StoneTray");
    container.AddRoom(Take(StackObjectType::StoneMiddle));
    container.AddRoom(Take(StackObjectType::StoneMiddle));
    Calls calls;
    container.RegistOnRoomChangeAction([&](int room, int max) { calls.emplace_back(room, max); });
    // Two pieces at 2 units give 4 of 6 in a single call; the adds made before the registration
    // are not replayed.
    EXPECT_EQ(calls, (Calls{{4, 6}}));
    // A refresh calls the listener even though nothing changed, so the same pair arrives twice.
    container.FreshOnRoomChangeAction();
    EXPECT_EQ(calls, (Calls{{4, 6}, {4, 6}}));
}

TEST_F(ContainerTest, AnAddedPieceHasPhysicsOffAndTheContainersLayer) {
    ContainerObject& container = Load("Prefabs/Heap");
    // Set before the add, because the piece records the container's layer number at the moment it
    // goes in.
    container.GetGameObject().SetLayer(Layer::Wall);
    CollectableObjectBase& piece = *Take(StackObjectType::StoneSmall);
    ASSERT_TRUE(container.AddRoom(&piece));
    EXPECT_EQ(piece.inContainer.Value(), Layer::Wall);
    // No frame has run, so AddRoom itself switches the physics off. A body left dynamic would be
    // pulled by gravity during its jump.
    EXPECT_TRUE(piece.selfRigid->isKinematic);
    EXPECT_FALSE(piece.renderCollider->Enabled());
    EXPECT_FALSE(container.Empty());
}

TEST_F(ContainerTest, TakingFromAnEmptyContainerGivesNothingAndChangesNothing) {
    ContainerObject& container = Load("Prefabs/StoneTray");
    int calls = 0;
    container.RegistOnRoomChangeAction([&](int, int) { ++calls; });
    EXPECT_EQ(container.SubRoom(), nullptr);
    // The single call is the one made on registration; a take that finds nothing adds none.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(container.Empty());
}

TEST_F(ContainerTest, WithoutALayoutPiecesHideInsideAndATakenOneShowsItsModelWhereItIs) {
    ContainerObject& container = Load("Prefabs/Unlimited");
    // A container without a layout of its own falls back to this one.
    EXPECT_NE(dynamic_cast<ContainerSortHideSelf*>(container.containerSortBase.Get()), nullptr);
    // Made away from the container, so that the position checked after landing shows a real move.
    CollectableObjectBase& piece = *StackObjectManager::Instance()->GetCollectableObject(
        StackObjectType::Sand, {3, 0, 3}, bt::Quaternion::Identity());
    ASSERT_TRUE(container.AddRoom(&piece));
    Land();
    // Only the model is switched off, and the piece itself stays in place as a child of the
    // container.
    EXPECT_FALSE(piece.render->ActiveSelf());
    EXPECT_EQ(piece.GetTransform().Parent(), &container.GetTransform());
    EXPECT_TRUE(bt::Near(piece.GetTransform().Position(), bt::Vector3{0, 0, 10}));

    EXPECT_EQ(container.SubRoom(), &piece);
    EXPECT_TRUE(piece.render->ActiveSelf());
    EXPECT_EQ(piece.inContainer.Value(), -1);
    // A take shows the model again but leaves the parent alone, so whoever takes the piece has to
    // move it elsewhere.
    EXPECT_EQ(piece.GetTransform().Parent(), &container.GetTransform());
}

TEST_F(ContainerTest, APieceTakenOutMidJumpIsNotHiddenWhenItLands) {
    ContainerObject& container = Load("Prefabs/Unlimited");
    CollectableObjectBase& piece = *Take(StackObjectType::Sand);
    container.AddRoom(&piece);
    // Five frames leave the piece in the air, as a jump lasts 0.3 s.
    RunFrames(5);
    container.SubRoom();
    // Runs past the moment the jump would have ended. If the take left the landing step pending,
    // it would hide the model here.
    Land();
    EXPECT_TRUE(piece.render->ActiveSelf());
}

TEST_F(ContainerTest, APieceMadeForAFullContainerGoesBackToItsPool) {
    ContainerObject& container = Load("Prefabs/StoneTray");
    // This overload makes the piece itself at the given position. Three of them at 2 units fill
    // the 6.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(container.AddRoom(StackObjectType::StoneMiddle, {0, 0, 0}));
    ASSERT_TRUE(container.ReachMaxRoom());
    // The piece is made first and refused afterwards. Nobody outside holds a pointer to it, so the
    // container must return it to the pool or it would stay in the world without an owner.
    EXPECT_FALSE(container.AddRoom(StackObjectType::StoneMiddle, {4, 0, 4}));
    EXPECT_EQ(container.container.Room(), 3);
    bt::GameObject* pool = PoolObject("StoneMiddle");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->GetTransform().Children().size(), 1u);
    EXPECT_TRUE(InPool(*pool->GetTransform().Children()[0]->Owner().GetComponent<CollectableObjectBase>()));
}

TEST_F(ContainerTest, ClearSendsEveryPieceHomeWithoutStoringOrTellingListeners) {
    ZOLVEK::Manager::LevelManager::Instance()->SetLevel(4);
    ContainerObject& container = Load("Prefabs/Mixer");
    // The first frame sets the storage key; the adds below need it to be stored.
    RunFrames(1);
    std::vector<CollectableObjectBase*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(Take(StackObjectType::Sand));
        container.AddRoom(pieces.back());
    }
    int calls = 0;
    container.RegistOnRoomChangeAction([&](int, int) { ++calls; });
    container.Clear();
    EXPECT_TRUE(container.Empty());
    for (CollectableObjectBase* piece : pieces) EXPECT_TRUE(InPool(*piece));
    // Again only the registration's own call: three pieces left without a report.
    EXPECT_EQ(calls, 1);
    // The container is empty, yet 3 stays stored. Clear empties a container that is about to go,
    // and storing 0 here would lose the pieces for the next visit to the level.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("4Box_Mixer", -1), 3);
}

// Plays visits to a level: Start, some adds and takes, Leave, then Start again. The container and
// its pieces do not survive between visits, so whatever comes back has come through the stored
// count.
class SavedContainerTest : public ContainerTest {
protected:
    // The level's container, refilled from its stored count at its first frame.
    ContainerObject& Start(int level) {
        // The key is the level number followed by the container's name, as in "2Box_Mixer", so the
        // level must be set before the first frame forms it.
        ZOLVEK::Manager::LevelManager::Instance()->SetLevel(level);
        ContainerObject& container = Load("Prefabs/Mixer");
        RunFrames(1);
        return container;
    }
    // Its pieces home and its objects gone, as a level change does.
    void Leave(ContainerObject& container) {
        bt::GameObject& root = container.GetTransform().Root().Owner();
        // Clear comes first because landed pieces are children of the container and would be
        // destroyed with it instead of returning to their pool. It leaves the stored count as it
        // is.
        container.Clear();
        world.DestroyImmediate(root);
    }
};

TEST_F(SavedContainerTest, SevenPiecesComeBackAfterARestartAndAnotherLevelKeepsItsOwnCount) {
    ContainerObject& first = Start(2);
    for (int i = 0; i < 7; ++i) first.AddRoom(Take(StackObjectType::Sand));
    EXPECT_EQ(first.ID, "2Box_Mixer");
    // Each add stores the new count, so nothing has to be saved on leaving.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("2Box_Mixer", 0), 7);
    Leave(first);

    ContainerObject& restarted = Start(2);
    EXPECT_EQ(restarted.container.Room(), 7);
    Land();
    for (int i = 0; i < 7; ++i) {
        CollectableObjectBase* piece = restarted.SubRoom();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetTransform().Parent(), &restarted.GetTransform());
    }
    // Takes store the count too, and seven of them bring it to 0. The default of -1 tells a stored
    // 0 from a missing key.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("2Box_Mixer", -1), 0);
    // Level 2 is left with 1 piece, a number that differs from level 3's 2 in the last two checks.
    restarted.AddRoom(Take(StackObjectType::Sand));
    Leave(restarted);

    ContainerObject& other = Start(3);
    EXPECT_TRUE(other.Empty());
    other.AddRoom(Take(StackObjectType::Sand));
    other.AddRoom(Take(StackObjectType::Sand));
    EXPECT_EQ(PlayerPrefsHelp::GetInt("3Box_Mixer", 0), 2);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("2Box_Mixer", 0), 1);
}

TEST_F(SavedContainerTest, APieceAddedBeforeTheFirstFrameIsStoredOnceTheKeyIsKnown) {
    ZOLVEK::Manager::LevelManager::Instance()->SetLevel(5);
    ContainerObject& container = Load("Prefabs/Mixer");
    // The container has no key yet, so this add can't be stored.
    container.AddRoom(Take(StackObjectType::Sand));
    EXPECT_FALSE(PlayerPrefsHelp::Exist(""));
    RunFrames(1);
    EXPECT_EQ(container.container.Room(), 1);
    container.AddRoom(Take(StackObjectType::Sand));
    // The whole count is stored, not a change to it, so the early piece is included in the 2.
    EXPECT_EQ(PlayerPrefsHelp::GetInt("5Box_Mixer", 0), 2);
}

TEST_F(SavedContainerTest, AContainerThatOutlivesTheLevelTakesItsCountToTheNextLevelsKey) {
    ContainerObject& left = Start(1);
    left.AddRoom(Take(StackObjectType::Sand));
    // Destroy takes effect at the end of the frame, so the container is still there when the level
    // changes below and must recognise that it is going.
    world.Destroy(left.GetTransform().Root().Owner());
    ZOLVEK::Manager::LevelManager::Instance()->NextLevel();
    EXPECT_FALSE(PlayerPrefsHelp::Exist("2Box_Mixer")) << "a container of the level being left keeps its key";
    // Lets the destruction finish before the next container is loaded.
    RunFrames(1);

    ContainerObject& kept = Start(1);  // refilled with the one piece stored above
    kept.AddRoom(Take(StackObjectType::Sand));
    // Nothing has destroyed this container, so it moves on to level 2: its key changes and its 2
    // pieces are stored under the new one.
    ZOLVEK::Manager::LevelManager::Instance()->NextLevel();
    EXPECT_EQ(kept.ID, "2Box_Mixer");
    EXPECT_EQ(PlayerPrefsHelp::GetInt("2Box_Mixer", 0), 2) << "stored at once, before anything changes";
    // Changes after the move go only to the new key: level 2 drops from 2 to 1 while level 1 keeps
    // 2.
    kept.SubRoom();
    EXPECT_EQ(PlayerPrefsHelp::GetInt("2Box_Mixer", 0), 1);
    EXPECT_EQ(PlayerPrefsHelp::GetInt("1Box_Mixer", 0), 2) << "the old level's count stays as it was";
}

TEST_F(SavedContainerTest, AnUnsavedContainerStoresNothing) {
    ContainerObject& container = Load("Prefabs/Unlimited");
    // A saved container would have its key after this frame, so the empty ID below is not just a
    // matter of being early.
    RunFrames(1);
    container.AddRoom(Take(StackObjectType::Sand));
    EXPECT_TRUE(container.ID.empty());
    EXPECT_FALSE(PlayerPrefsHelp::Exist(""));
}

}  // namespace
