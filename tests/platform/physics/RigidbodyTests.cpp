/*
 * Runs bodies through fixed physics steps and compares where they end up, how fast they move and
 * whether they sleep with worked values. Most scenes use Chunk, which puts a body and a trigger on
 * a root object and the solid collider on a child. They let it settle or collide, and some then
 * disturb it. Tests that loop over cases rebuild the scene and clear the world each time. The last
 * test runs a crowded scene twice in separate worlds and expects equal positions.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

using bt::Vector3;

enum class Model { Sphere, Box, Capsule };

// Where a chunk's centre rests above the surface it lies on.
float RestHeight(Model model) {
    // Half the height of the shapes Chunk builds: the capsule, 1 high, stands upright on its end,
    // while the sphere of radius 0.25 and the box of side 0.5 both rest at 0.25.
    return model == Model::Capsule ? 0.5f : 0.25f;
}

class RigidbodyTest : public PhysicsTest {
protected:
    // A loose chunk as dig areas throw them: a body on the root with its pick-up trigger, and the
    // solid model on a child.
    bt::Rigidbody& Chunk(Vector3 position, Model model = Model::Sphere, std::string name = "Chunk") {
        bt::GameObject& root = Place(std::move(name), position);
        bt::Rigidbody& body = Body(root);
        // The trigger of radius 0.6 reaches well past the solid model. It must not carry the
        // chunk, or the chunk would rest at 0.6 instead of at RestHeight.
        Sphere(root, 0.6f, true);
        // The model sits on layer 8, apart from the root, so layer rules for a chunk's solid
        // contacts have to name 8. It is placed at the root's own position before being parented,
        // which keeps it centred on the body.
        bt::GameObject& render = Place("Render", position, 8);
        render.GetTransform().SetParent(&root.GetTransform());
        switch (model) {
            case Model::Sphere:
                Sphere(render, 0.25f);
                break;
            case Model::Box:
                Box(render, {0.5f, 0.5f, 0.5f});
                break;
            case Model::Capsule: {
                auto& capsule = render.AddComponent<bt::CapsuleCollider>();
                capsule.radius = 0.25f;
                capsule.height = 1.0f;
                break;
            }
        }
        return body;
    }
    static float Height(const bt::Rigidbody& body) { return body.GetTransform().Position().y; }
    // Heights of the tops of each rise above floor, step by step over the given number of steps.
    std::vector<float> Peaks(const bt::Rigidbody& body, int steps, float floor) {
        std::vector<float> heights;
        // Advances the world itself, so a caller finds the body where the last of these steps left
        // it.
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            heights.push_back(Height(body));
        }
        std::vector<float> peaks;
        // A strict rise before and a non-strict one after count a flat top once: heights 1, 2, 2,
        // 1 give a single peak. The first and last heights have a neighbour on one side only and
        // are left out, and writing i + 1 < size avoids unsigned wrap on an empty list.
        for (size_t i = 1; i + 1 < heights.size(); ++i)
            if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] && heights[i] > floor)
                peaks.push_back(heights[i]);
        return peaks;
    }
};

TEST_F(RigidbodyTest, AFreeBodyFallsUnderGravityStepByStep) {
    bt::Rigidbody& body = Body(Place("Stone", {0, 100, 0}));
    Steps(50);
    // Velocity first, then position: after n steps the fall is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-4f);
    // With steps of 0.02 the 50 steps make one second, and the fall is 9.81 * 0.0004 * 1275, about
    // 5.003. The continuous formula would give 4.905, far outside the tolerance.
    EXPECT_NEAR(Height(body), 100.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndVelocity) {
    bt::Rigidbody& body = Body(Place("Carried", {0, 10, 0}), true);
    Sphere(body.GetGameObject(), 0.5f);
    // A velocity change on a kinematic body has to be dropped and not stored, as the velocity is
    // still zero at the end.
    body.AddVelocityChange({0, 5, 0});
    Steps(20);
    EXPECT_EQ(body.GetTransform().Position(), (Vector3{0, 10, 0}));
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, WithoutGravityVelocityCarriesOnAndDragSlowsIt) {
    bt::Rigidbody& coasting = Body(Place("Coasting", {0, 0, 0}));
    bt::Rigidbody& braked = Body(Place("Braked", {0, 0, 10}));
    for (bt::Rigidbody* body : {&coasting, &braked}) {
        body->useGravity = false;
        body->SetVelocity({1, 0, 0});
    }
    braked.drag = 1.0f;
    Steps(50);
    EXPECT_NEAR(coasting.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(coasting.Velocity().x, 1.0f, 1e-6f);
    // Each step divides the velocity by 1 + drag * 0.02 = 1.02, which leaves about 0.37 after 50
    // steps.
    EXPECT_NEAR(braked.Velocity().x, std::pow(1.0f / 1.02f, 50.0f), 1e-4f);
}

TEST_F(RigidbodyTest, ABodyBackFromItsPoolStartsStill) {
    bt::Rigidbody& chunk = Chunk({0, 50, 0});
    chunk.AddVelocityChange({3, 4, 0});
    Steps(10);
    // Switching the object off and on is what a pool does on reuse. If the old motion survived,
    // its x speed of 3 would show up in the sum below.
    chunk.GetGameObject().SetActive(false);
    chunk.GetGameObject().SetActive(true);
    chunk.AddVelocityChange({0, 20, 2});
    EXPECT_EQ(chunk.Velocity(), (Vector3{0, 20, 2}));
}

struct LandingCase {
    const char* name;
    Model model;
    bool onRaisedBox;  // else on the ground
};

TEST_F(RigidbodyTest, AThrownChunkFallsBouncesLowerEachTimeAndComesToRest) {
    const LandingCase cases[] = {
        {"sphere on the ground", Model::Sphere, false},   {"box on the ground", Model::Box, false},
        {"capsule on the ground", Model::Capsule, false}, {"sphere on a static box", Model::Sphere, true},
        {"box on a static box", Model::Box, true},        {"capsule on a static box", Model::Capsule, true},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ground();
        // The platform is 3 high and centred at 1.5, so its top is at 3. All heights below are
        // measured from the surface the chunk lands on.
        const float top = c.onRaisedBox ? 3.0f : 0.0f;
        if (c.onRaisedBox) Box(Place("Platform", {0, 1.5f, 0}), {30, 3, 30});
        bt::Rigidbody& chunk = Chunk({0, top + 2, 0}, c.model);
        chunk.bounciness = 0.4f;
        // As a dig area throws it: up and a little along the worker's forward direction.
        chunk.AddVelocityChange(Vector3::Up() * 20.0f + Vector3::Forward() * 2.0f);

        // The margin of 0.01 above the resting height keeps tiny movements of a settled chunk from
        // counting as bounces.
        const std::vector<float> peaks = Peaks(chunk, 500, top + RestHeight(c.model) + 0.01f);
        ASSERT_GE(peaks.size(), 3u) << "the throw's top and at least two bounces";
        // A throw at 20 rises 20 * 20 / (2 * 9.81), about 20.4, from a start 2 above the surface.
        EXPECT_GT(peaks[0], top + 20.0f);
        for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]);
        EXPECT_TRUE(chunk.IsSleeping());
        EXPECT_NEAR(Height(chunk), top + RestHeight(c.model), 1e-3f);
        EXPECT_EQ(chunk.Velocity(), Vector3::Zero());
        const Vector3 rest = chunk.GetTransform().Position();
        // Ten seconds at a forward speed of 2 would carry it 20 without friction; the first flight
        // alone takes it a little over 8.
        EXPECT_LT(rest.z, 9.0f) << "friction stopped the slide";
        Steps(100);
        // Compared without tolerance, because a sleeping body must not drift even slightly.
        EXPECT_EQ(chunk.GetTransform().Position(), rest) << "asleep, it does not move at all";
        world.ClearLevel();
    }
}

TEST_F(RigidbodyTest, WithoutBouncinessALandingChunkStaysDown) {
    Ground();
    bt::Rigidbody& chunk = Chunk({0, 5, 0});
    chunk.bounciness = 0.0f;
    // The limit of 0.26 is the resting height of 0.25 plus 0.01, so even a small hop after landing
    // would be listed.
    EXPECT_TRUE(Peaks(chunk, 200, 0.26f).empty());
    EXPECT_NEAR(Height(chunk), 0.25f, 1e-3f);
}

TEST_F(RigidbodyTest, ARestingBodyHoldsStillBeforeItFallsAsleep) {
    Ground();
    // Placed exactly at its resting height, so it is still from the first step and the count
    // towards sleep starts at once.
    bt::Rigidbody& chunk = Chunk({0, 0.25f, 0}, Model::Box);
    // Pins the exact step: awake through SleepSteps - 1 steps, asleep after one more.
    for (int i = 0; i < bt::PhysicsSystem::SleepSteps - 1; ++i) {
        Steps(1);
        ASSERT_FALSE(chunk.IsSleeping());
        EXPECT_NEAR(Height(chunk), 0.25f, 1e-5f) << "no trembling on the ground";
    }
    Steps(1);
    EXPECT_TRUE(chunk.IsSleeping());
}

TEST_F(RigidbodyTest, StackedBoxesSettleWithoutSinkingIntoEachOther) {
    Ground();
    bt::Rigidbody& lower = Chunk({0, 0.25f, 0}, Model::Box, "Lower");
    // Dropped from above and 0.1 off to the side, so it lands off centre. Its resting height is
    // the lower box's 0.5 plus its own half side, 0.75.
    bt::Rigidbody& upper = Chunk({0.1f, 1.5f, 0}, Model::Box, "Upper");
    Steps(200);
    EXPECT_NEAR(Height(lower), 0.25f, 0.01f);
    EXPECT_NEAR(Height(upper), 0.75f, 0.01f);
    EXPECT_TRUE(lower.IsSleeping());
    EXPECT_TRUE(upper.IsSleeping());
}

TEST_F(RigidbodyTest, TwoBodiesThatMeetShareTheirMomentum) {
    bt::Rigidbody& moving = Chunk({-2, 0, 0}, Model::Sphere, "Moving");
    bt::Rigidbody& still = Chunk({0, 0, 0}, Model::Sphere, "Still");
    for (bt::Rigidbody* body : {&moving, &still}) {
        body->useGravity = false;
        body->bounciness = 0.0f;
    }
    moving.SetVelocity({2, 0, 0});
    // The surfaces start 1.5 apart and close at speed 2, so they meet after about 38 of the 60
    // steps.
    Steps(60);
    EXPECT_NEAR(moving.Velocity().x + still.Velocity().x, 2.0f, 1e-4f);
    // With equal masses and no bounce both go on together at half the speed, so the total stays 2.
    EXPECT_NEAR(still.Velocity().x, 1.0f, 1e-4f);
    // Two radii of 0.25 keep the centres at least 0.5 apart; anything less would mean the spheres
    // overlap.
    EXPECT_GE(still.GetTransform().Position().x - moving.GetTransform().Position().x, 0.5f - 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyPushesChunksAsideAndKeepsItsPath) {
    Ground();
    bt::Rigidbody& chunk = Chunk({0, 0.25f, 0});
    Steps(40);
    ASSERT_TRUE(chunk.IsSleeping());
    bt::GameObject& blade = Place("Blade", {-3, 0.5f, 0});
    Body(blade, true);
    Box(blade, {0.5f, 1, 4});
    for (int i = 1; i <= 100; ++i) {
        // Moves the blade by its transform, 0.05 a step from x = -3 to 2. The push on the chunk
        // has to come from this movement alone, as no velocity is set.
        blade.GetTransform().SetPosition({-3 + 0.05f * i, 0.5f, 0});
        Steps(1);
        // Exact equality with the value just set: contact with the chunk must not shift a
        // kinematic body at all.
        EXPECT_EQ(blade.GetTransform().Position().x, -3 + 0.05f * i);
    }
    // The blade's front face ends at 2 + 0.25 and the chunk's centre lies its radius further on,
    // at 2.5, less 0.02 for overlap not yet resolved.
    EXPECT_GT(chunk.GetTransform().Position().x, 2.0f + 0.25f + 0.25f - 0.02f)
        << "the sleeping chunk woke and was pushed";
}

TEST_F(RigidbodyTest, BodiesPassThroughWhatTheyDoNotMeet) {
    struct Case {
        const char* name;
        std::function<void()> makeFloor;
    };
    const Case cases[] = {
        {"a floor on a layer that ignores the chunk's",
         [this] {
             Box(Place("Floor", {0, -0.5f, 0}, 7), {20, 1, 20});
             // Layer 7 is the floor's and layer 8 that of the chunk's solid model.
             bt::Physics::IgnoreLayerCollision(7, 8);
         }},
        {"a trigger floor",
         [this] {
             Box(Place("Floor", {0, -0.5f, 0}), {20, 1, 20}, true);
         }},
        {"a mesh floor",
         [this] {
             // A flat quad 20 wide with its surface at height 0. Casts do hit mesh colliders, but
             // bodies fall through them.
             const Vector3 corners[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
             const int triangles[] = {0, 2, 1, 0, 3, 2};
             Place("Floor", {0, 0, 0}).AddComponent<bt::MeshCollider>().SetMesh(corners, triangles);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.makeFloor();
        bt::Rigidbody& chunk = Chunk({0, 1, 0});
        Steps(50);
        // A free fall of 50 steps covers about 5, from 1 down to about -4, so any floor that held
        // the chunk would show.
        EXPECT_LT(Height(chunk), -2.0f);
        // Turns the pair back on after every case, so that the ignored layers do not carry over
        // into later cases or tests.
        bt::Physics::IgnoreLayerCollision(7, 8, false);
        world.ClearLevel();
    }
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBodyAndFollowItsRegistration) {
    Ground();
    bt::GameObject& root = Place("Crate", {0, 5, 0});
    bt::GameObject& part = Place("Part", {0, 6, 0});
    part.GetTransform().SetParent(&root.GetTransform());
    // Added before its parent has a body, so it starts unattached and must be picked up when the
    // body arrives.
    bt::SphereCollider& sphere = Sphere(part, 0.5f);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    bt::Rigidbody& body = Body(root);
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    Steps(200);
    EXPECT_NEAR(part.GetTransform().Position().y, 0.5f, 1e-3f);
    // The sphere hangs 1 above the root and is the only collider, so it rests at 0.5 while the
    // root ends half a unit below the ground.
    EXPECT_NEAR(Height(body), -0.5f, 1e-3f);
    body.SetEnabled(false);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr) << "a disabled body leaves its colliders static";
    body.SetEnabled(true);
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
}

TEST_F(RigidbodyTest, ASleepingChunkWakesWhenMovedOrWhenWhatHoldsItUpGoes) {
    // One way to disturb a sleeping stack. A negative expectedHeight means that the chunk should
    // rise at first; otherwise it is the height where the chunk comes to rest again.
    struct Case {
        const char* name;
        std::function<void(bt::Rigidbody& top, bt::GameObject& platform, bt::Rigidbody& below)> disturb;
        float expectedHeight;
    };
    const Case cases[] = {
        {"a velocity change",
         [](bt::Rigidbody& top, bt::GameObject&, bt::Rigidbody&) {
             top.AddVelocityChange({0, 3, 0});
         },
         -1},
        {"moved by its transform",
         [](bt::Rigidbody& top, bt::GameObject&, bt::Rigidbody&) {
             top.GetTransform().SetPosition({20, 5, 0});
         },
         0.25f},
        {"the platform's collider disabled",
         [](bt::Rigidbody&, bt::GameObject& platform, bt::Rigidbody&) {
             platform.GetComponent<bt::Collider>()->SetEnabled(false);
         },
         0.75f},
        {"the platform destroyed",
         [](bt::Rigidbody&, bt::GameObject& platform, bt::Rigidbody&) {
             platform.GetWorld().Destroy(platform);
         },
         0.75f},
        {"the chunk beneath picked up",
         [](bt::Rigidbody&, bt::GameObject&, bt::Rigidbody& below) {
             // Imitates picking up the lower chunk: it stops reacting to forces, its model's
             // collider is switched off and it is moved far away. The upper chunk then drops from
             // 2.75 to 2.25, onto the platform.
             below.isKinematic = true;
             for (bt::Transform* child : below.GetTransform().Children())
                 child->Owner().GetComponent<bt::Collider>()->SetEnabled(false);
             below.GetTransform().SetPosition({0, -50, 0});
         },
         2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground();
        bt::GameObject& platform = Place("Platform", {0, 1, 0});
        // The platform's top is at 2, so the spheres rest at 2.25 and 2.75. Without the platform
        // the same pile stands at 0.25 and 0.75 on the ground.
        Box(platform, {4, 2, 4});
        bt::Rigidbody& below = Chunk({0, 2.25f, 0}, Model::Sphere, "Below");
        bt::Rigidbody& top = Chunk({0, 2.75f, 0}, Model::Sphere, "Top");
        Steps(60);
        ASSERT_TRUE(below.IsSleeping());
        ASSERT_TRUE(top.IsSleeping());
        const float before = Height(top);
        c.disturb(top, platform, below);
        Steps(2);  // a destroyed platform goes at the end of the first frame
        EXPECT_FALSE(top.IsSleeping());
        if (c.expectedHeight < 0) {
            // Seven steps in all after the push: at a speed of 3 the chunk rises for about 15
            // steps, so it is still on its way up.
            Steps(5);
            EXPECT_GT(Height(top), before);
        } else {
            Steps(200);
            EXPECT_NEAR(Height(top), c.expectedHeight, 0.02f);
        }
        world.ClearLevel();
    }
}

TEST_F(RigidbodyTest, BadFieldValuesAreReportedAndReplaced) {
    Ground();
    bt::GameObject& stone = Place("Stone", {0, 3, 0});
    // The fields are filled in while the object is inactive, so the checks made on activation see
    // the bad values.
    stone.SetActive(false);
    bt::Rigidbody& body = Body(stone);
    body.mass = -1.0f;
    body.bounciness = 3.0f;
    body.drag = -2.0f;
    body.friction = -1.0f;
    Sphere(stone, 0.5f);
    stone.SetActive(true);
    EXPECT_TRUE(log.Contains("Rigidbody on \"Stone\": mass -1.000000 is not above 0; 1 is used"));
    EXPECT_TRUE(log.Contains("bounciness 3.000000 is outside 0 to 1; it is clamped"));
    EXPECT_TRUE(log.Contains("drag -2.000000 is below 0; 0 is used"));
    EXPECT_TRUE(log.Contains("friction -1.000000 is below 0; 0 is used"));
    Steps(30);
    EXPECT_LT(Height(body), 3.0f) << "it still falls";
}

// The same scene built twice in fresh worlds: chunks thrown onto each other, a platform and the
// ground, with pick-up triggers.
std::vector<Vector3> RunChunkScene() {
    // Everything is local to the call, so the two runs share no objects. The engine is built on
    // the world and is destroyed before it.
    bt::World world;
    bt::Engine engine(world);
    bt::GameObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<bt::BoxCollider>().size = {60, 1, 60};
    bt::GameObject& platform = world.CreateObject("Platform");
    platform.GetTransform().SetPosition({3, 1, 0});
    platform.GetTransform().SetEulerAngles({0, 30, 0});
    platform.AddComponent<bt::BoxCollider>().size = {4, 2, 4};
    std::vector<bt::Rigidbody*> chunks;
    for (int i = 0; i < 40; ++i) {
        bt::GameObject& chunk = world.CreateObject("Chunk");
        // Neighbours are 0.3 apart and 0.1 higher, closer than their width of 0.5, so they overlap
        // from the start and push each other from the first step on.
        chunk.GetTransform().SetPosition({static_cast<float>(i % 5) * 0.3f, 2.0f + 0.1f * i, 0});
        auto& body = chunk.AddComponent<bt::Rigidbody>();
        body.bounciness = 0.3f;
        auto& trigger = chunk.AddComponent<bt::SphereCollider>();
        trigger.radius = 0.6f;
        trigger.isTrigger = true;
        if (i % 2 == 0)
            chunk.AddComponent<bt::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        else
            chunk.AddComponent<bt::SphereCollider>().radius = 0.25f;
        // The sideways speeds cycle through -0.3 to 0.3 and 0 to 0.4, depending only on i, so both
        // runs start the same.
        body.AddVelocityChange(
            {0.1f * static_cast<float>(i % 7) - 0.3f, 8.0f, 0.2f * static_cast<float>(i % 3)});
        chunks.push_back(&body);
    }
    for (int i = 0; i < 300; ++i) engine.RunFrame(bt::Clock::FixedStep);
    std::vector<Vector3> positions;
    // Positions are copied out here because the body pointers end with the world when the function
    // returns.
    for (bt::Rigidbody* body : chunks) positions.push_back(body->GetTransform().Position());
    return positions;
}

TEST(PhysicsDeterminismTest, TheSameSceneGivesTheSamePositionsBitForBit) {
    const std::vector<Vector3> first = RunChunkScene();
    const std::vector<Vector3> second = RunChunkScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // No tolerance: one contact handled in another order would be enough to change later
        // positions.
        EXPECT_EQ(first[i], second[i]);
        EXPECT_GT(first[i].y, 0.0f) << "nothing fell through";
    }
}

}  // namespace
