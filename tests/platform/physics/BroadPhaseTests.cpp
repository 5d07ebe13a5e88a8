// The trees and pair lists against brute force over random scenes, and what a step must still get
// right when bodies outrun their grown boxes or colliders leave while their pairs are being walked.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/BoxTree.h"
#include "platform/physics/BroadPhase.h"
#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

using bt::Vector3;

struct RandomBox {
    Vector3 lo, hi;
};

class SceneDice {
public:
    explicit SceneDice(unsigned seed) : engine(seed) {}
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine); }
    // Mostly chunk-sized boxes in a small field, so they crowd; now and then one as wide as a ground.
    RandomBox Box() {
        const Vector3 at{Between(-20, 20), Between(-2, 6), Between(-20, 20)};
        const float side = Below(40) == 0 ? Between(10, 80) : Between(0, 1.5f);
        const Vector3 half{side * Between(0.2f, 1), side * Between(0.2f, 1), side * Between(0.2f, 1)};
        return {at - half, at + half};
    }
    Vector3 Nudge(float reach) { return {Between(-reach, reach), Between(-reach, reach), Between(-reach, reach)}; }

private:
    std::mt19937 engine;
};

bool Overlap(const Vector3& aLo, const Vector3& aHi, const Vector3& bLo, const Vector3& bHi) {
    return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z && bLo.z <= aHi.z;
}

bool Holds(const Vector3& outerLo, const Vector3& outerHi, const RandomBox& inner) {
    return outerLo.x <= inner.lo.x && outerLo.y <= inner.lo.y && outerLo.z <= inner.lo.z &&
           inner.hi.x <= outerHi.x && inner.hi.y <= outerHi.y && inner.hi.z <= outerHi.z;
}

// A tree kept next to a plain list of what it should hold.
struct TreeAndList {
    bt::BoxTree tree{0.2f};
    std::vector<int> leaves;  // by item; None once removed
    std::vector<RandomBox> boxes;

    void Insert(const RandomBox& box) {
        leaves.push_back(tree.Insert(box.lo, box.hi, static_cast<std::uint32_t>(leaves.size())));
        tree.SetMask(leaves.back(), MaskOf(static_cast<std::uint32_t>(leaves.size() - 1)));
        boxes.push_back(box);
    }
    static std::uint32_t MaskOf(std::uint32_t item) { return 1u << (item % 5); }
    std::set<std::uint32_t> BruteQuery(const Vector3& lo, const Vector3& hi) const {
        std::set<std::uint32_t> items;
        for (std::uint32_t item = 0; item < leaves.size(); ++item) {
            if (leaves[item] == bt::BoxTree::None) continue;
            Vector3 leafLo, leafHi;
            tree.LeafBox(leaves[item], leafLo, leafHi);
            if (Overlap(lo, hi, leafLo, leafHi)) items.insert(item);
        }
        return items;
    }
};

// Random scenes shaken in rounds: small moves that stay in the grown box, far ones that leave it,
// removals and new boxes; after each round every grown box holds its box and queries and rays (with
// layer filters) find what brute force finds.
TEST(BoxTreeTest, QueriesAndRaysFindWhatBruteForceFindsWhileBoxesMoveComeAndGo) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SceneDice dice(seed);
        TreeAndList scene;
        for (int i = 0; i < 300; ++i) scene.Insert(dice.Box());
        for (int round = 0; round < 8; ++round) {
            for (std::uint32_t item = 0; item < scene.leaves.size(); ++item) {
                if (scene.leaves[item] == bt::BoxTree::None) continue;
                const int roll = dice.Below(10);
                if (roll == 0) {
                    scene.tree.Remove(scene.leaves[item]);
                    scene.leaves[item] = bt::BoxTree::None;
                } else if (roll <= 5) {
                    const Vector3 shift = dice.Nudge(roll <= 3 ? 0.1f : 6.0f);
                    RandomBox& box = scene.boxes[item];
                    box = {box.lo + shift, box.hi + shift};
                    Vector3 lo, hi;
                    scene.tree.LeafBox(scene.leaves[item], lo, hi);
                    const bool left = !Holds(lo, hi, box);
                    EXPECT_EQ(scene.tree.Move(scene.leaves[item], box.lo, box.hi), left)
                        << "a box moves in the tree exactly when it left its grown box";
                }
            }
            for (int i = 0; i < 30; ++i) scene.Insert(dice.Box());

            for (std::uint32_t item = 0; item < scene.leaves.size(); ++item) {
                if (scene.leaves[item] == bt::BoxTree::None) continue;
                Vector3 lo, hi;
                scene.tree.LeafBox(scene.leaves[item], lo, hi);
                ASSERT_TRUE(Holds(lo, hi, scene.boxes[item])) << "item " << item;
                EXPECT_EQ(scene.tree.Item(scene.leaves[item]), item);
            }
            for (int q = 0; q < 40; ++q) {
                const RandomBox probe = dice.Box();
                std::set<std::uint32_t> found;
                scene.tree.Query(probe.lo, probe.hi, [&](std::uint32_t item) {
                    EXPECT_TRUE(found.insert(item).second) << "each leaf once";
                });
                EXPECT_EQ(found, scene.BruteQuery(probe.lo, probe.hi));
            }
            for (int r = 0; r < 40; ++r) {
                const Vector3 origin{dice.Between(-30, 30), dice.Between(-3, 8), dice.Between(-30, 30)};
                Vector3 direction = dice.Nudge(1.0f);
                if (r % 4 == 0) direction.y = 0.0f;  // along the grid's planes too
                const float reach = dice.Between(1, 60);
                // Every layer, or a few, as layer masks ask.
                const std::uint32_t filter = r % 3 == 0 ? ~0u : static_cast<std::uint32_t>(dice.Below(32));
                std::set<std::uint32_t> crossed;
                scene.tree.CastRay(origin, direction, reach, filter, [&](std::uint32_t item, float&) { crossed.insert(item); });
                std::set<std::uint32_t> expected;
                for (std::uint32_t item = 0; item < scene.leaves.size(); ++item) {
                    if (scene.leaves[item] == bt::BoxTree::None || !(TreeAndList::MaskOf(item) & filter)) continue;
                    Vector3 lo, hi;
                    scene.tree.LeafBox(scene.leaves[item], lo, hi);
                    float entry;
                    if (bt::Bounds::FromMinMax(lo, hi).IntersectRay(origin, direction, entry) && entry <= reach)
                        expected.insert(item);
                }
                EXPECT_EQ(crossed, expected) << "ray " << r;
            }
        }
        EXPECT_LE(scene.tree.Height(), 30) << "rotations keep it balanced";
    }
}

// Colliders in a world without physics, so only this broad phase knows them.
class BroadPhaseTest : public ::testing::Test {
protected:
    bt::Collider& MakeCollider() {
        return world.CreateObject("Box").AddComponent<bt::BoxCollider>();
    }
    // Pairs (i, j), i < j, of overlapping boxes with at least one active proxy, in order.
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> BrutePairs(const std::vector<bt::Proxy>& proxies) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        for (std::uint32_t i = 0; i < proxies.size(); ++i)
            for (std::uint32_t j = i + 1; j < proxies.size(); ++j)
                if ((proxies[i].active || proxies[j].active) &&
                    Overlap(proxies[i].lo, proxies[i].hi, proxies[j].lo, proxies[j].hi))
                    pairs.emplace_back(i, j);
        return pairs;
    }

    bt::World world;
};

TEST_F(BroadPhaseTest, PairsAreThoseBruteForceFindsInOrderWhateverMovesComesOrGoes) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        SceneDice dice(seed);
        bt::BroadPhase broadPhase;
        std::vector<bt::Collider*> colliders;
        auto add = [&] {
            colliders.push_back(&MakeCollider());
            broadPhase.Add(*colliders.back());
        };
        for (int i = 0; i < 200; ++i) add();
        for (int step = 0; step < 12; ++step) {
            broadPhase.Sync();
            std::vector<bt::Proxy>& proxies = broadPhase.Proxies();
            for (std::uint32_t i = 0; i < proxies.size(); ++i) {
                bt::Proxy& proxy = proxies[i];
                const bool moves = i % 3 != 0;
                const int roll = dice.Below(6);
                if (proxy.leaf == bt::BoxTree::None || roll == 0) {
                    const RandomBox box = dice.Box();
                    proxy.lo = box.lo;
                    proxy.hi = box.hi;
                } else if (moves && roll <= 3) {
                    const Vector3 shift = dice.Nudge(roll == 1 ? 3.0f : 0.1f);
                    proxy.lo += shift;
                    proxy.hi += shift;
                }
                proxy.active = dice.Below(3) != 0;
                broadPhase.Place(i, proxy.lo, proxy.hi, 0, moves, moves ? dice.Nudge(0.5f) : Vector3{});
            }
            std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
            broadPhase.ForEachOverlap([&](std::uint32_t i, std::uint32_t j) { found.emplace_back(i, j); });
            ASSERT_EQ(found, BrutePairs(proxies)) << "step " << step;

            // Some leave, a few come; the next step sees both.
            for (int k = 0; k < 10; ++k) {
                const int at = dice.Below(static_cast<int>(colliders.size()));
                broadPhase.Remove(*colliders[static_cast<size_t>(at)]);
                colliders.erase(colliders.begin() + at);
            }
            for (int k = 0; k < 5; ++k) add();
        }
    }
}

class BroadPhaseSceneTest : public PhysicsTest {};

// A body far faster than its grown box can follow still meets every trigger on its way and is found
// by ray casts where it is, not where its box was.
TEST_F(BroadPhaseSceneTest, ABodyThatOutrunsItsGrownBoxIsStillMetAndCastAgainstWhereItIs) {
    std::vector<TriggerLog*> gates;
    for (int i = 0; i < 5; ++i) {
        bt::GameObject& gate = Place("Gate", {static_cast<float>(i) * 4.0f + 2.0f, 0, 0});
        Box(gate, {1, 4, 4}, true);
        gates.push_back(&gate.AddComponent<TriggerLog>());
    }
    bt::GameObject& bolt = Place("Bolt", {0, 0, 0});
    bt::Rigidbody& body = Body(bolt);
    body.useGravity = false;
    Sphere(bolt, 0.5f);
    body.SetVelocity({40, 0, 0});  // 0.8 a step
    Steps(30);
    for (TriggerLog* gate : gates) {
        EXPECT_EQ(gate->Count("entered Bolt"), 1);
        EXPECT_EQ(gate->Count("exited Bolt"), 1);
    }
    bt::RaycastHit hit;
    const float x = bolt.GetTransform().Position().x;
    ASSERT_TRUE(bt::Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, bolt.GetComponent<bt::SphereCollider>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    bolt.GetTransform().SetPosition({-50, 0, 0});
    EXPECT_FALSE(bt::Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit)) << "a teleport is seen before the next step";
    ASSERT_TRUE(bt::Physics::Raycast({-50, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, bolt.GetComponent<bt::SphereCollider>());
}

// Disables the walls the moment it is entered, casts through where they stood, and writes down what
// it hit.
class WallBreaker : public bt::Component {
public:
    std::vector<bt::Collider*> walls;
    std::vector<std::string> seen;

protected:
    void OnTriggerEntered(bt::Collider&) override {
        for (bt::Collider* wall : walls) wall->SetEnabled(false);
        bt::RaycastHit hit;
        if (bt::Physics::Raycast({1.5f, 0, -10}, {0, 0, 1}, hit))
            seen.push_back(hit.collider->GetGameObject().Name());
    }
};

// Trigger hooks run over the step's pairs; colliders leaving inside one must drop out of the trees
// at once, end their own contacts, and leave the other pairs whole for the steps after.
TEST_F(BroadPhaseSceneTest, CollidersThatLeaveWhileThePairsAreDeliveredAreGoneAtOnceAndTheRestCarryOn) {
    bt::GameObject& zone = Place("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    WallBreaker& breaker = zone.AddComponent<WallBreaker>();
    TriggerLog& zoneLog = zone.AddComponent<TriggerLog>();
    for (int i = 0; i < 3; ++i) {
        bt::GameObject& wall = Place("Wall", {0, 0, -6.0f + static_cast<float>(i)});
        breaker.walls.push_back(&Box(wall, {4, 4, 0.2f}));
    }
    Box(Place("Back", {0, 0, 10}), {4, 4, 0.2f});
    bt::GameObject& watcher = Place("Watcher", {5, 0, 0});
    Box(watcher, {2, 2, 2}, true);
    TriggerLog& watcherLog = watcher.AddComponent<TriggerLog>();

    bt::GameObject& walker = Place("Walker", {0, 0, 0});
    Body(walker, true);
    Sphere(walker, 0.5f);
    Steps(1);
    EXPECT_EQ(breaker.seen, (std::vector<std::string>{"Back"}));
    walker.GetTransform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"entered Walker", "exited Walker"}));
    EXPECT_EQ(watcherLog.calls, (std::vector<std::string>{"entered Walker", "staying Walker"}));
    bt::RaycastHit hit;
    ASSERT_TRUE(bt::Physics::Raycast({1.5f, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Back");
}

}  // namespace

namespace {

// Casts skip branches of the trees without the layers they ask for, as the last step placed them.
TEST_F(BroadPhaseSceneTest, ACollidersNewLayerCountsForCastsFromTheNextStep) {
    constexpr int Dig = 10;
    bt::GameObject& mound = Place("Mound", {0, 0, 5}, 3);
    Box(mound, {2, 2, 2});
    for (int i = 0; i < 20; ++i) Box(Place("Crowd", {static_cast<float>(i) - 10, 3, 0}), {0.5f, 0.5f, 0.5f});
    Steps(1);
    bt::RaycastHit hit;
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 1u << Dig));
    mound.SetLayer(Dig);
    Steps(1);
    ASSERT_TRUE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 1u << Dig));
    EXPECT_EQ(hit.collider, mound.GetComponent<bt::BoxCollider>());
    EXPECT_FALSE(bt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 1u << 3));
}

}  // namespace
