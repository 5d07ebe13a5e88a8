// Particles in the frame: instances of their shape's mesh, batched per effect shape, placed through
// the effect's space, culled, and left to the canvas pass under a screen canvas.
#include <string>
#include <vector>

#include "platform/geometry/PrimitiveMeshes.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "tests/platform/math/MathTestSupport.h"
#include "tests/platform/render/RenderTestWorld.h"

namespace {

using bt::PrimitiveShape;
using bt::Vector3;

class ParticleFrameTest : public RenderTest {
protected:
    // A burst of `count` particles that hang where they are born, inside `radius` of `position`,
    // let out by Play.
    bt::ParticleEffect& Burst(int count, PrimitiveShape shape, Vector3 position, float radius = 1.0f,
                              bt::Transform* parent = nullptr) {
        bt::GameObject& object = world.CreateObject("Effect", parent);
        object.GetTransform().SetPosition(position);
        auto& effect = object.AddComponent<bt::ParticleEffect>();
        effect.burstCount = count;
        effect.maxParticles = count;
        effect.lifetime = {10, 10};
        effect.startSpeed = {0, 0};
        effect.radius = radius;
        effect.startSize = 0.2f;
        effect.endSize = 0.2f;
        effect.shape = shape;
        return effect;
    }
    int InstancesOf(const bt::RenderFrame& drawn, const bt::Mesh& mesh) {
        int count = 0;
        for (const bt::DrawBatch& batch : drawn.batches)
            if (batch.mesh == &mesh) count += batch.instanceCount;
        return count;
    }
};

TEST_F(ParticleFrameTest, ManyParticlesBatchIntoOneDrawCallPerEffectShape) {
    Burst(200, PrimitiveShape::Cube, {-2, 0, 0}).Play();
    Burst(100, PrimitiveShape::Cube, {2, 0, 0}).Play();
    bt::ParticleEffect& smoke = Burst(150, PrimitiveShape::Sphere, {0, 0, 2});
    smoke.fadeOut = 0.5f;
    bt::ParticleEffect& steam = Burst(50, PrimitiveShape::Sphere, {0, 0, -2});
    steam.colors = {{1, 1, 1, 0.6f}};
    smoke.Play();
    steam.Play();
    // Inside the smoke's cloud, a little nearer than its centre.
    AddPrimitive("Glass", PrimitiveShape::Cube, {0, 0, 1.8f}, {1, 1, 1, 0.5f});

    const bt::RenderFrame& drawn = Collect();
    const bt::RenderStats stats = drawn.Stats();
    EXPECT_EQ(stats.instances, 200 + 100 + 150 + 50 + 1);
    // Opaque cubes of both effects in one; each see-through effect in one run, the glass between.
    ASSERT_EQ(stats.drawCalls, 4);
    EXPECT_FALSE(drawn.batches[0].blended);
    EXPECT_EQ(drawn.batches[0].instanceCount, 300);
    EXPECT_EQ(drawn.batches[1].instanceCount, 150) << "the farther effect first";
    EXPECT_EQ(drawn.batches[2].mesh, &bt::PrimitiveMesh(PrimitiveShape::Cube));
    EXPECT_EQ(drawn.batches[3].instanceCount, 50);
    EXPECT_EQ(InstancesOf(drawn, bt::PrimitiveMesh(PrimitiveShape::Sphere)), 200);

    // Within its run, an effect's particles go from the farthest to the nearest.
    const bt::DrawBatch& run = drawn.batches[1];
    const Vector3 view = camera->GetTransform().Forward();
    float previous = 1e9f;
    for (int i = run.firstInstance; i < run.firstInstance + run.instanceCount; ++i) {
        const float depth = Vector3::Dot(PositionOf(drawn.instances[static_cast<size_t>(i)]) - CameraPosition, view);
        EXPECT_LE(depth, previous + 1e-4f);
        previous = depth;
    }
}

TEST_F(ParticleFrameTest, EachParticleIsPlacedTurnedSizedAndTintedThroughItsEffectsSpace) {
    bt::ParticleEffect& local = Burst(1, PrimitiveShape::Cube, {1, 0, 0}, 0.0f);
    local.GetTransform().SetLocalScale({2, 2, 2});
    local.proportions = {1, 0.1f, 0.5f};
    local.colors = {bt::Color::Green()};
    local.spin = {45, 45};
    bt::ParticleEffect& trail = Burst(1, PrimitiveShape::Sphere, {-1, 0, 0}, 0.0f);
    trail.space = bt::ParticleSpace::World;
    local.Play();
    trail.Play();
    trail.GetTransform().SetPosition({-3, 0, 0});

    const bt::RenderFrame& drawn = Collect();
    ASSERT_EQ(drawn.instances.size(), 2u);
    const bt::Particle& p = local.Particles().front();
    const bt::Matrix4x4 expected =
        local.GetTransform().LocalToWorld() * bt::Matrix4x4::TRS(p.position, p.rotation, p.size);
    EXPECT_EQ(drawn.instances[0].model, expected);
    EXPECT_EQ(drawn.instances[0].color, bt::Color::Green());
    EXPECT_TRUE(bt::Near(p.size, Vector3{0.2f, 0.02f, 0.1f}));
    EXPECT_TRUE(bt::Near(PositionOf(drawn.instances[1]), Vector3{-1, 0, 0})) << "world particles stay behind";
}

TEST_F(ParticleFrameTest, ParticlesOutsideTheViewAreLeftOutOneByOne) {
    bt::ParticleEffect& effect = Burst(2, PrimitiveShape::Cube, {0, 0, 0}, 0.0f);
    effect.Play();
    ASSERT_EQ(Collect().Stats().instances, 2);
    effect.GetTransform().SetPosition({40, 0, 0});
    EXPECT_EQ(Collect().Stats().instances, 0);
    effect.Stop();
    effect.Clear();
    EXPECT_EQ(Collect().Stats().instances, 0);
}

TEST_F(ParticleFrameTest, EverythingUnderAScreenCanvasIsLeftToTheCanvasPass) {
    bt::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<bt::Canvas>();
    // Back where the camera looks, so only the canvas keeps its elements out of the frame.
    canvas.GetTransform().SetPosition(Vector3::Zero());
    canvas.GetTransform().SetLocalScale(Vector3::One());
    bt::GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    bt::ParticleEffect& confetti = Burst(30, PrimitiveShape::Cube, {0, 0, 0}, 1.0f, &panel.GetTransform());
    AddPrimitive("Icon", PrimitiveShape::Sphere, {0, 0, 0}, bt::Color::Red(), Vector3::One(), &canvas.GetTransform());
    Burst(5, PrimitiveShape::Cube, {0, 0, 0}).Play();
    confetti.Play();
    ASSERT_NE(bt::Canvas::RootOf(confetti.GetGameObject()), nullptr);
    EXPECT_EQ(Collect().Stats().instances, 5) << "only the effect in the scene";

    confetti.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Collect().Stats().instances, 35);
}

}  // namespace
