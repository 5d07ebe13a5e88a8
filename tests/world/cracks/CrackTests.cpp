// Crack lines: their layout and node order, side cracks, closing into the pools, a closing that
// cuts an opening short, the pieces that cannot open, and a road's cracks following its type.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Extend.h"
#include "framework/Manager/ObjectPool.h"
#include "framework/PlayerPrefsHelp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/geometry/Mesh.h"
#include "platform/random/Random.h"
#include "tests/platform/math/MathTestSupport.h"
#include "tests/world/WorldTestWorld.h"
#include "world/cracks/CrackControl.h"
#include "world/cracks/RoadCracks.h"

namespace {

using ZOLVEK::Manager::ObjectPool;
using Phase = CrackControl::Phase;

// Crack lines taken from the object pool and run frame by frame. A line goes from Closed to
// Opening to Open, and through Closing back to Closed. Its pieces come from the pool when it opens
// and return there when it has closed, so the tests watch both the line and what is parked in the
// pools.
class CrackTest : public WorldTestWorld {
protected:
    void SetUp() override {
        WorldTestWorld::SetUp();
        bt::AssetDatabase::AddDataFolder<bt::Mesh>("Meshes");
        // Takes the place of the world fixtures that the base SetUp made current. The base
        // TearDown clears the current database before this member is destroyed.
        bt::AssetDatabase::SetCurrent(&crackAssets);
    }

    // A main line from the pool at the origin, facing +x.
    CrackControl& Line(float range, float speed = 10.0f) {
        CrackControl* line = ObjectPool::Instance()->Instantiate<CrackControl>(
            "Prefab/CrackControl", bt::Vector3{0, 0, 0}, bt::Quaternion::Euler(0, 90, 0));
        line->openValue = 100.0f;  // a line the pool gives may have been a branch
        line->range = range;
        // Nodes per second: at 10, each node takes a tenth of a second, or six frames.
        line->speed = speed;
        return *line;
    }
    bool RunUntilPhase(CrackControl& line, Phase phase, int frames = 600) {
        // The phase is checked before each frame, so a line already there costs no frame. The
        // default limit of 600 frames is ten seconds.
        for (int i = 0; i < frames && line.GetPhase() != phase; ++i) RunFrames(1);
        return line.GetPhase() == phase;
    }
    // Every node of the line's pieces, in order.
    static std::vector<float> Openness(const CrackControl& line) {
        std::vector<float> values;
        // Node k of piece i lands at index 4 * i + k when the pieces have four nodes, so a line of
        // three pieces gives 12 values.
        for (const auto& piece : line.cracks)
            for (int k = 0; k < piece->blendShapeCount; ++k) values.push_back(piece->GetBlendShape(k));
        return values;
    }
    std::vector<bt::GameObject*> Pooled(const std::string& key) {
        std::vector<bt::GameObject*> parked;
        // The pool root has one child per key, with the parked objects below it. Without such a
        // child nothing was ever parked under the key, and the list stays empty.
        if (const bt::Transform* pool = ObjectPool::Instance()->Root()->GetTransform().Find(key))
            for (bt::Transform* child : pool->Children()) parked.push_back(&child->Owner());
        return parked;
    }
    // The weights of every piece parked in its pool.
    std::vector<float> PooledWeights() {
        std::vector<float> weights;
        for (bt::GameObject* parked : Pooled("CrackPiece")) {
            EXPECT_FALSE(parked->ActiveSelf());
            const Crack& piece = *parked->GetComponent<Crack>();
            for (int k = 0; k < piece.blendShapeCount; ++k) {
                // Read from the meshes themselves, for the crack and its mask, so a routine that
                // still writes to a parked piece shows up in either.
                weights.push_back(piece._crack->GetBlendShapeWeight(k));
                weights.push_back(piece._crackMask->GetBlendShapeWeight(k));
            }
        }
        return weights;
    }
    // A seed under which the line branches at least once.
    CrackControl& BranchedLine() {
        // Seeds are tried from 1 upwards, so each run settles on the same one. The line returned
        // is Open and has its branches.
        for (std::uint64_t seed = 1;; ++seed) {
            bt::Random::Shared().Seed(seed);
            CrackControl& line = Line(5.0f);
            line.Open(false);
            EXPECT_TRUE(RunUntilPhase(line, Phase::Open));
            if (!line.crackControls.empty()) return line;
            // Given back before the next try, so lines that did not branch don't pile up in the
            // world.
            ObjectPool::Instance()->Destory(&line);
        }
    }

    bt::AssetDatabase crackAssets{BLACKTOP_SOURCE_DIR "/tests/fixtures/cracks"};
};

// One length of line and the openness it must end with; the number of rows is also the number of
// pieces expected.
struct CrackLayoutCase {
    float range;
    std::vector<std::vector<float>> open;  // per piece, each node's openness once the line is open
};

class CrackLayoutTest : public CrackTest, public ::testing::WithParamInterface<CrackLayoutCase> {};

TEST_P(CrackLayoutTest, PiecesLieEndToEndAlongTheLineAndOpenTheirNodesInOrder) {
    const CrackLayoutCase& test = GetParam();
    CrackControl& line = Line(test.range);
    line.Open(false);
    ASSERT_EQ(line.cracks.size(), test.open.size()) << "laid out at once";
    for (size_t i = 0; i < line.cracks.size(); ++i) {
        const bt::Transform& piece = line.cracks[i]->GetTransform();
        EXPECT_EQ(piece.Parent(), &line.GetTransform());
        // The line starts at the origin and faces +x, so pieces two units long start at x = 0, 2,
        // 4.
        EXPECT_TRUE(bt::Near(piece.Position(), bt::Vector3{2.0f * static_cast<float>(i), 0, 0}));
        EXPECT_TRUE(bt::Near(piece.Forward(), bt::Vector3{1, 0, 0}));
    }
    const std::vector<float> laidOut = Openness(line);
    EXPECT_EQ(*std::max_element(laidOut.begin(), laidOut.end()), 0.0f) << "shut when laid out";

    // The nodes that open, in the order they open; a joint is a piece's last node with the next one's first.
    std::vector<std::vector<std::pair<size_t, int>>> order;
    // For range 3.5 this gives five groups: (0,1), (0,2), (0,3) with (1,0), (1,1), (1,2). A first
    // node joins the group before it, so the piece before must have its last node open, as it has
    // in each row below.
    for (size_t i = 0; i < test.open.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            if (test.open[i][static_cast<size_t>(k)] == 0.0f) continue;
            if (k == 0 && i > 0)
                order.back().emplace_back(i, k);
            else
                order.push_back({{i, k}});
        }
    auto at = [&](const std::pair<size_t, int>& node) { return line.cracks[node.first]->GetBlendShape(node.second); };
    int frames = 0;
    // The frame limit ends the loop if the line never opens; the openness checks after it then
    // fail.
    while (line.GetPhase() == Phase::Opening && frames < 600) {
        RunFrames(1);
        ++frames;
        // Groups before the one that is opening are at 100 and those after it at 0. So 100, 40, 0,
        // 0 passes, while 100, 40, 5, 0 fails at the 5.
        bool pastTheOpeningOne = false;
        for (const auto& nodes : order) {
            for (const auto& node : nodes) EXPECT_EQ(at(node), at(nodes.front())) << "a joint opens as one";
            const float value = at(nodes.front());
            if (pastTheOpeningOne) {
                EXPECT_EQ(value, 0.0f) << "after the one that opens, all are shut";
            }
            if (value < 100.0f) pastTheOpeningOne = true;
        }
    }
    // Exact values, shut nodes included: the two ends of the line must not have opened at all.
    for (size_t i = 0; i < test.open.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(line.cracks[i]->GetBlendShape(k), test.open[i][static_cast<size_t>(k)]) << i << "/" << k;
    const float seconds = static_cast<float>(frames) / 60.0f;
    const float nodes = static_cast<float>(order.size());
    // For range 5, twelve nodes less two shut ends and two shared joints leave eight groups, so
    // 0.8 seconds at speed 10. The tolerance allows each group one frame over, plus two for the
    // start and end.
    EXPECT_NEAR(seconds, nodes / line.speed, nodes / 60.0f + 2.0f / 60.0f) << "a node each tenth of a second";
}

// Ranges round to a whole number and give one piece per two units, rounded up: 2.5 becomes 2 and
// one piece, 3.5 becomes 4 and two pieces, 5 gives three. The first and last node of each line
// stay at 0, so a crack tapers shut at both ends.
INSTANTIATE_TEST_SUITE_P(Ranges, CrackLayoutTest,
                         ::testing::Values(CrackLayoutCase{5.0f, {{0, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 0}}},
                                           CrackLayoutCase{2.0f, {{0, 100, 100, 0}}},
                                           CrackLayoutCase{2.5f, {{0, 100, 100, 0}}},  // halves go to the even neighbour
                                           CrackLayoutCase{3.5f, {{0, 100, 100, 100}, {100, 100, 100, 0}}}));

TEST_F(CrackTest, SideCracksNeverBranchWhateverChanceSays) {
    int branchedMainLines = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        bt::Random::Shared().Seed(seed);
        CrackControl& side = Line(5.0f);
        side.Open(true);
        ASSERT_TRUE(RunUntilPhase(side, Phase::Open));
        EXPECT_TRUE(side.crackControls.empty()) << "seed " << seed;
        ObjectPool::Instance()->Destory(&side);

        // The same seed as for the side crack, so the two lines start from the same random
        // sequence and differ in the flag given to Open().
        bt::Random::Shared().Seed(seed);
        CrackControl& main = Line(5.0f);
        main.Open(false);
        ASSERT_TRUE(RunUntilPhase(main, Phase::Open));
        branchedMainLines += main.crackControls.empty() ? 0 : 1;
        RunFrames(60);  // a branch at the last node opens after the line
        for (const auto& handle : main.crackControls) {
            const CrackControl& branch = *handle;
            EXPECT_TRUE(branch.crackControls.empty()) << "a branch does not branch again";
            EXPECT_EQ(branch.GetTransform().Parent(), &main.GetTransform());
            EXPECT_GE(branch.openValue, 25.0f);
            EXPECT_LE(branch.openValue, 50.0f);
            EXPECT_TRUE(branch.range == 2.0f || branch.range == 3.0f) << branch.range;
            // The main line runs along x, so a branch straight across has a forward x of 0. Turned
            // by 45 degrees it has sin 45, about 0.707, which is the limit here.
            EXPECT_NEAR(std::abs(branch.GetTransform().Forward().x), 0.0f, std::sin(45.0f * 3.14159265f / 180.0f) + 1e-4f)
                << "the corners turn across the line, then up to 45 degrees either way";
            EXPECT_EQ(branch.GetPhase(), Phase::Open) << "branches open beside the line";
            const std::vector<float> open = Openness(branch);
            // A branch opens only as far as its own openValue, so its widest node ends between 25
            // and 50 rather than at 100.
            EXPECT_NEAR(*std::max_element(open.begin(), open.end()), branch.openValue, 1e-4f);
        }
        ObjectPool::Instance()->Destory(&main);
    }
    // A loose bound on purpose: at those odds a line stays without a branch once in 256 times, so
    // nearly all of the 20 should have one.
    EXPECT_GT(branchedMainLines, 10) << "one chance in two at each of eight nodes";
}

TEST_F(CrackTest, ClosingShutsTheLineAndItsBranchesOverASecondAndGivesEverythingBackToItsPool) {
    CrackControl& line = BranchedLine();
    // Copied before Close(), because the line and its branches empty their own lists when they
    // give the pieces back.
    std::vector<bt::Handle<CrackControl>> branches = line.crackControls;
    std::vector<bt::Handle<Crack>> pieces = line.cracks;
    for (const auto& branch : branches) pieces.insert(pieces.end(), branch->cracks.begin(), branch->cracks.end());
    line.Close();
    // No frame has run since Close(), so the branches must start closing within that call and not
    // when the line is done.
    for (const auto& branch : branches) EXPECT_EQ(branch->GetPhase(), Phase::Closing);
    RunFrames(30);
    EXPECT_EQ(line.GetPhase(), Phase::Closing);
    for (const auto& piece : pieces) {
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf()) << "still there half-way";
        for (int k = 0; k < piece->blendShapeCount; ++k) EXPECT_LT(piece->GetBlendShape(k), 100.0f);
    }
    // With the 30 frames already run, 40 more reach past the 60 of the closing second.
    ASSERT_TRUE(RunUntilPhase(line, Phase::Closed, 40)) << "a second and a frame";
    EXPECT_TRUE(line.cracks.empty());
    EXPECT_TRUE(line.crackControls.empty());
    // Pools are found by the last part of the prefab's path: lines made from "Prefab/CrackControl"
    // are parked under "CrackControl".
    const bt::Transform* piecePool = ObjectPool::Instance()->Root()->GetTransform().Find("CrackPiece");
    const bt::Transform* linePool = ObjectPool::Instance()->Root()->GetTransform().Find("CrackControl");
    for (const auto& piece : pieces) {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
        EXPECT_EQ(piece->GetTransform().Parent(), piecePool);
    }
    for (const auto& branch : branches) {
        EXPECT_FALSE(branch->GetGameObject().ActiveSelf());
        EXPECT_EQ(branch->GetTransform().Parent(), linePool);
        EXPECT_TRUE(branch->cracks.empty());
        EXPECT_EQ(branch->GetPhase(), Phase::Closed);
    }
    EXPECT_TRUE(line.GetGameObject().ActiveSelf()) << "the line itself stays, ready to open again";
}

TEST_F(CrackTest, AClosingDuringTheOpeningLeavesNoRoutineTouchingThePiecesGivenBack) {
    CrackControl& line = BranchedLine();
    // The line is already Open. Opening it again lays it out afresh, so an opening is under way
    // for Close() to cut short.
    line.Open(false);
    line.speed = 1.0f;  // a node a second: the opening is far from done when the closing starts
    // 90 frames are 1.5 seconds. At the old speed of 10 the eight groups would be open after 0.8
    // seconds, so the new speed must count for an opening that has already started.
    RunFrames(90);
    ASSERT_EQ(line.GetPhase(), Phase::Opening);
    line.Close();
    RunFrames(64);  // a second of closing and a frame
    ASSERT_TRUE(line.cracks.empty()) << "given back";
    // Taken right after the pieces went back; any routine that still holds one would change these
    // numbers.
    const std::vector<float> parked = PooledWeights();
    ASSERT_FALSE(parked.empty());
    // Four seconds, in which an opening left running at one node a second would have moved on by
    // several nodes.
    RunFrames(240);
    EXPECT_EQ(PooledWeights(), parked) << "pieces in the pool stay as they were given back";
    EXPECT_EQ(line.GetPhase(), Phase::Closed) << "nothing of the opening goes on";

    // Taken again, the pieces open for their new line alone.
    CrackControl& next = Line(5.0f);
    next.Open(true);
    ASSERT_TRUE(RunUntilPhase(next, Phase::Open));
    // Twelve nodes of three pieces, with only the two ends shut. Weights left over from the
    // earlier use would show here.
    EXPECT_EQ(Openness(next), (std::vector<float>{0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0}));
}

TEST_F(CrackTest, AClosingOrAnOpeningStartedAgainRestartsTheLine) {
    CrackControl& line = Line(5.0f);
    line.Open(true);
    // Kept to prove reuse: the second Open() must take these same pieces again, which it can only
    // do once they are back in the pool.
    const std::vector<bt::Handle<Crack>> first = line.cracks;
    RunFrames(5);
    line.Close();
    RunFrames(5);
    line.Open(true);
    EXPECT_EQ(line.GetPhase(), Phase::Opening) << "the opening stops the closing";
    ASSERT_EQ(line.cracks.size(), 3u) << "from a line given back, not on top of it";
    for (const auto& piece : line.cracks)
        EXPECT_NE(std::find(first.begin(), first.end(), piece), first.end()) << "the same pieces, back from the pool";
    ASSERT_TRUE(RunUntilPhase(line, Phase::Open));
    // Longer than the second a closing takes. One left over from the Close() above would have
    // emptied the line by now.
    RunFrames(60);
    EXPECT_EQ(line.cracks.size(), 3u);
}

TEST_F(CrackTest, ALineGivenBackToItsPoolGivesBackItsPiecesAndEndsItsRoutines) {
    CrackControl& line = Line(5.0f);
    line.Open(false);
    RunFrames(3);
    std::vector<bt::Handle<Crack>> pieces = line.cracks;
    // Giving the line back in mid-opening skips the closing second: the checks that follow run
    // without a frame, so pieces and phase must be settled within this call.
    ObjectPool::Instance()->Destory(&line);
    EXPECT_TRUE(line.cracks.empty());
    EXPECT_EQ(line.GetPhase(), Phase::Closed);
    for (const auto& piece : pieces) EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
    const std::vector<float> parked = PooledWeights();
    RunFrames(60);
    EXPECT_EQ(PooledWeights(), parked);
}

// A piece under Bad/ that cannot open, and the part of the error that names the field and what is
// wrong with it.
struct CrackBadPieceCase {
    const char* piece;
    const char* told;
};

class CrackBadPieceTest : public CrackTest, public ::testing::WithParamInterface<CrackBadPieceCase> {};

TEST_P(CrackBadPieceTest, IsToldOnceWithItsFileObjectAndFieldAndItsLinesStayShut) {
    const CrackBadPieceCase& test = GetParam();
    const std::string path = std::string("Bad/") + test.piece;
    std::vector<CrackControl*> lines;
    // Two lines share the bad piece, so the single error expected below shows that it is reported
    // per piece and not per line.
    for (int i = 0; i < 2; ++i) {
        CrackControl& line = Line(5.0f);
        // Replaced before Open(), which is when the line takes its pieces from the prefab.
        line.crackPrefab = {path, Extend::Load<bt::Template>(path)};
        line.Open(false);
        lines.push_back(&line);
    }
    RunFrames(30);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "once for the piece, however many lines use it";
    // An error reads file, object, field. The fixture's object has the same name as its file,
    // which is why the name appears twice.
    const std::string file = std::string("tests/fixtures/cracks/Bad/") + test.piece + ".json: " + test.piece + ": ";
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(test.told), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("stays shut"), std::string::npos) << errors[0];
    for (CrackControl* line : lines) {
        EXPECT_TRUE(line->cracks.empty());
        EXPECT_EQ(line->GetPhase(), Phase::Closed);
    }
    const auto warnings = std::count_if(log.Lines().begin(), log.Lines().end(),
                                        [](const auto& line) { return line.level == bt::LogLevel::Warning; });
    EXPECT_EQ(warnings, 0) << "nothing asks a mesh for shapes it lacks";
}

// The piece without blend shapes has two fields at fault, the crack and its mask, and both are
// told in one error, joined by a semicolon.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CrackBadPieceTest,
    ::testing::Values(CrackBadPieceCase{"NoCorners", "Crack.corners: lists 0 corners for 4 nodes"},
                      CrackBadPieceCase{"NoBlendShapes", "Crack._crack: its mesh has 0 blend shapes for 4 nodes; "
                                                    "Crack._crackMask: its mesh has 0 blend shapes for 4 nodes"}));

TEST_F(CrackTest, TheAssetCheckNamesEachPieceOrLineThatCannotOpenByFileObjectAndField) {
    std::vector<std::string> found;
    // Checks the assets as loaded, without opening a line, so data that could not open is found
    // before play.
    for (const bt::DataError& error : crackAssets.CheckAll()) found.push_back(error.ToString());
    // Sorted by text, so the indexes below don't depend on the order in which assets are checked.
    // The crack comes before its mask because a colon sorts before a capital M.
    std::sort(found.begin(), found.end());
    // Two for the piece without blend shapes, since here each field is an error of its own, one
    // for the missing corners and one for the line with no speed.
    ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("NoBlendShapes.json: NoBlendShapes: Crack._crack: its mesh has 0 blend shapes"), std::string::npos)
        << found[0];
    EXPECT_NE(found[1].find("NoBlendShapes.json: NoBlendShapes: Crack._crackMask:"), std::string::npos) << found[1];
    EXPECT_NE(found[2].find("NoCorners.json: NoCorners: Crack.corners: lists 0 corners for 4 nodes"), std::string::npos)
        << found[2];
    EXPECT_NE(found[3].find("StillLine.json: StillLine: CrackControl.speed: must be above 0"), std::string::npos) << found[3];
}

// A road with crack lines that follow its type: open while it is sand, closed once it is asphalt.
class RoadCracksTest : public CrackTest {
protected:
    // A road of no counters (it paves at its first completion step) with two crack lines across it.
    RoadCracks& CrackedRoad() {
        Road& road = MakeRoad("Road", 0);
        bt::GameObject& holder = world.CreateObject("Cracks", &road.GetTransform());
        RoadCracks& cracks = holder.AddComponent<RoadCracks>();
        // Set before the first frame, in which the cracks start to follow the road.
        cracks.road = &road;
        for (float z : {-3.0f, 3.0f}) {
            CrackControl& line = Line(4.0f);
            Extend::SetParent(&line.GetGameObject(), &holder, false);
            // Range 4 gives two pieces of two units, so from x = -2 the line reaches to x = 2,
            // centred on the road.
            line.GetTransform().SetPosition({-2, 0, z});
            cracks.cracks.emplace_back(&line);
        }
        return cracks;
    }
    // In the order the lines were added, so a whole set can be compared at once.
    static std::vector<Phase> Phases(const RoadCracks& cracks) {
        std::vector<Phase> phases;
        for (const auto& line : cracks.cracks) phases.push_back(line->GetPhase());
        return phases;
    }
};

TEST_F(RoadCracksTest, ASandRoadsCracksOpenWhenItLoadsAndCloseWhenItTurnsToAsphalt) {
    RoadCracks& cracks = CrackedRoad();
    RunFrames(1);
    EXPECT_EQ(Phases(cracks), (std::vector<Phase>{Phase::Opening, Phase::Opening}));
    // Two seconds, well over what a line of range 4 needs: five groups at speed 10 take half a
    // second.
    RunFrames(120);
    EXPECT_EQ(Phases(cracks), (std::vector<Phase>{Phase::Open, Phase::Open}));
    // Paves the road within this call. The phases are read before another frame runs, so the lines
    // must react to the change of type itself.
    cracks.road->GameUpdate();
    ASSERT_EQ(cracks.road->roadType.Value(), RoadType::AsphaltRoad);
    EXPECT_EQ(Phases(cracks), (std::vector<Phase>{Phase::Closing, Phase::Closing}));
    // The closing second and two frames to spare.
    RunFrames(62);
    EXPECT_EQ(Phases(cracks), (std::vector<Phase>{Phase::Closed, Phase::Closed}));
    for (const auto& line : cracks.cracks) EXPECT_TRUE(line->cracks.empty());
}

TEST_F(RoadCracksTest, ARoadRestoredAsAsphaltNeverShowsItsCracks) {
    // The key is "0" followed by the road's name, and 1 means paved. It must be saved before the
    // road is made, so that the road comes back as asphalt.
    PlayerPrefsHelp::Save("0Road", 1);
    RoadCracks& cracks = CrackedRoad();
    // Checked after each frame, so cracks that opened briefly before the road was restored would
    // be caught.
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        EXPECT_EQ(Phases(cracks), (std::vector<Phase>{Phase::Closed, Phase::Closed}));
        // A piece that had been taken and given back would be parked here, so an empty pool rules
        // out even a short use.
        EXPECT_TRUE(Pooled("CrackPiece").empty()) << "no piece was ever taken";
    }
}

}  // namespace
