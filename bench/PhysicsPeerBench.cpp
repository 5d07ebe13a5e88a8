// Our physics against Bullet (here only as a yardstick) on the same chunk field, from 100 to 10,000
// chunks: steps at rest, steps while thrown, and ray casts. Each run builds our scene, times it,
// builds Bullet's and times the same work, and reports both and their ratio (below 1: ours is the
// cheaper). Bullet's side gets what the game would ask of it: pick-up spheres as objects without
// contact response that follow their bodies while these are awake, and every step a walk over the
// contacts of triggers, as our trigger hooks are told of them.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/ChunkField.h"
#include "platform/physics/Physics.h"

namespace {

using bench::ChunkField;
using bench::ChunkLayout;

// Group bits for Bullet's broadphase filter: two objects are paired only if each one's mask holds
// the other's group. Chunks meet everything. Pick-up spheres meet chunks, the ground and each
// other, but not the trigger volumes, whose mask is PeerSolid alone, nor the mounds, which their
// own mask leaves out.
constexpr int PeerSolid = 1;
constexpr int PeerTrigger = 2;
constexpr int PeerMound = 4;

btVector3 ToBullet(const bt::Vector3& v) {
    return {v.x, v.y, v.z};
}

class BulletChunkField {
public:
    explicit BulletChunkField(int chunkCount) : layout(chunkCount) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);  // our static colliders are not measured again either
        const float half = layout.GroundSize() * 0.5f;
        // Bullet boxes take half extents: 0.5 up and down around a centre at y = -0.5 puts the top
        // of the ground at y = 0.
        groundShape = std::make_unique<btBoxShape>(btVector3(half, 0.5f, half));
        AddStatic(*groundShape, {0, -0.5f, 0}, PeerSolid, false);
        for (int i = 0; i < ChunkLayout::VolumeCount; ++i)
            AddStatic(volumeShape, ToBullet(ChunkLayout::VolumeSpot(i)), PeerTrigger, true);
        for (int i = 0; i < ChunkLayout::MoundCount; ++i)
            AddStatic(moundShape, ToBullet(ChunkLayout::MoundSpot(i)), PeerMound, false);
        bodies.reserve(static_cast<size_t>(chunkCount));
        pickUps.reserve(static_cast<size_t>(chunkCount));
        for (int i = 0; i < chunkCount; ++i) {
            // The bodies share two model shapes, which they point to but do not own.
            btCollisionShape& shape = layout.ModelIsBox(i) ? static_cast<btCollisionShape&>(modelBox) : modelSphere;
            btVector3 inertia;
            shape.calculateLocalInertia(1.0f, inertia);
            // No motion state is given, so the body's own world transform is the only record of
            // its place, and ThrowAll can set it directly.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
            info.m_restitution = 0.2f;
            info.m_friction = 0.5f;
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(ToBullet(layout.Spot(i)));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0.0f);  // ours slide but never turn
            world.addRigidBody(body.get(), PeerSolid, PeerSolid | PeerTrigger | PeerMound);
            auto pickUp = std::make_unique<btCollisionObject>();
            pickUp->setCollisionShape(&pickUpShape);
            pickUp->setWorldTransform(body->getWorldTransform());
            // Contacts with the sphere are still found, but they push nothing. Kinematic means its
            // place is set from outside, by FollowBodies, and not by the solver.
            pickUp->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addCollisionObject(pickUp.get(), PeerTrigger, PeerSolid | PeerTrigger);
            bodies.push_back(std::move(body));
            pickUps.push_back(std::move(pickUp));
        }
        Steps(ChunkLayout::StepsToSettle);
    }

    // The world keeps raw pointers, and the three lists are destroyed before it because they are
    // declared after it. Everything must therefore be taken out here, while the objects still
    // live.
    ~BulletChunkField() {
        for (auto& pickUp : pickUps) world.removeCollisionObject(pickUp.get());
        for (auto& body : bodies) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // With zero as the maximum of substeps, Bullet takes the given time as one single
            // step, so each call simulates exactly one FixedStep and carries no remainder over.
            world.stepSimulation(bt::Clock::FixedStep, 0);
            // Must come after the step, which has just moved the bodies. The spheres' new places
            // are tested for contacts in the next step, so the count below still belongs to the
            // places before this move.
            FollowBodies();
            touching = TriggerContacts();
        }
    }
    // Puts every chunk two units above its spot in the layout, whatever heap it lay in, so each
    // throw starts from the same positions and velocities.
    void ThrowAll() {
        for (int i = 0; i < layout.chunks; ++i) {
            btRigidBody& body = *bodies[static_cast<size_t>(i)];
            btTransform at;
            at.setIdentity();
            at.setOrigin(ToBullet(layout.Spot(i) + bt::Vector3{0, 2, 0}));
            body.setWorldTransform(at);
            body.setLinearVelocity(ToBullet(ChunkLayout::ThrowVelocity(i)));
            // Setting a transform or a velocity does not wake a sleeping body in Bullet. Without
            // this, chunks that had settled would stay where they were put.
            body.activate(true);
        }
        // Needs the bodies awake, since it moves only the spheres of active ones. It brings the
        // spheres along before the next step looks for contacts.
        FollowBodies();
    }
    bool Raycast(int mask) {
        const btVector3 from = ToBullet(ChunkLayout::RayOrigin);
        // The direction is normalized first, so RayLength is a true distance whatever the length
        // of RayDirection.
        const btVector3 to =
            from + ToBullet(ChunkLayout::RayDirection.Normalized()) * btScalar(ChunkLayout::RayLength);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        // Bullet's ray test checks both ways, as for pairs. Every object in this world has
        // PeerSolid in its mask, so with this group the `mask` argument alone decides what can be
        // hit.
        closest.m_collisionFilterGroup = PeerSolid;
        closest.m_collisionFilterMask = mask;
        world.rayTest(from, to, closest);
        return closest.hasHit();
    }
    int Touching() const { return touching; }
    int Sleeping() const {
        int count = 0;
        for (const auto& body : bodies) count += body->isActive() ? 0 : 1;
        return count;
    }

private:
    // The world and the object only point to what they use: `statics` owns the object, and the
    // shape must be a member that outlives it. A trigger gets a mask of PeerSolid alone, so just
    // chunks are paired with it.
    void AddStatic(btCollisionShape& shape, const btVector3& at, int group, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        btTransform place;
        place.setIdentity();
        place.setOrigin(at);
        object->setWorldTransform(place);
        if (trigger) object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Nothing wakes it: pairs with sleeping bodies are left alone, as ours leaves settled pairs.
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), group, trigger ? PeerSolid : PeerSolid | PeerTrigger);
        statics.push_back(std::move(object));
    }
    // The pick-up spheres go where their bodies went, and sleep with them.
    void FollowBodies() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const btRigidBody& body = *bodies[i];
            btCollisionObject& pickUp = *pickUps[i];
            if (body.isActive()) {
                pickUp.setWorldTransform(body.getWorldTransform());
                // Refreshes the sphere's box in the broadphase at once, so pairs are sought at its
                // new place.
                world.updateSingleAabb(&pickUp);
            }
            // Copied for sleeping bodies too, outside the condition, or a sphere would stay awake
            // after its body fell asleep.
            pickUp.setActivationState(body.getActivationState());
        }
    }
    int TriggerContacts() {
        int count = 0;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            // A manifold can outlive the touch while the two bounding boxes still overlap, so
            // empty ones are passed over. One side without contact response is enough to make it a
            // trigger contact.
            if (m.getNumContacts() > 0 && (!m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse()))
                ++count;
        }
        return count;
    }

    ChunkLayout layout;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes the addresses of the four members above, so it must stay below them: members are built
    // in declaration order and destroyed in reverse.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Built in the constructor, because its size depends on the chunk count; the shapes below have
    // fixed sizes.
    std::unique_ptr<btBoxShape> groundShape;
    btBoxShape volumeShape{{2, 1, 2}};
    btBoxShape moundShape{{3, 1, 3}};
    btBoxShape modelBox{btVector3(1, 1, 1) * ChunkLayout::ModelSize * 0.5f};
    btSphereShape modelSphere{ChunkLayout::ModelSize * 0.5f};
    btSphereShape pickUpShape{ChunkLayout::PickUpRadius};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> pickUps;
    int touching = 0;
};

// Sums over all calls of Time, so the cost of one step or cast is the total divided by `count`.
struct Cost {
    double seconds = 0;
    std::size_t allocations = 0;
    std::int64_t count = 0;
};

// Passes the index to `work`, so a caller can do something extra on the first round. The
// allocation counter is read before the clock starts and after it stops, which keeps those reads
// out of the time.
template <typename Work>
void Time(Cost& cost, std::int64_t count, Work work) {
    const std::size_t before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < count; ++i) work(i);
    cost.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.allocations += bench::AllocationCount() - before;
    cost.count += count;
}

// Seconds become microseconds per unit: 200 steps in 0.1 s give 0.1 * 1e6 / 200 = 500. If Bullet
// needs 1000 for the same step, the ratio is 0.5. Both counts must be above zero.
void Report(benchmark::State& state, const char* unit, const Cost& ours, const Cost& theirs) {
    const auto count = static_cast<double>(ours.count);
    state.counters[std::string("ours_us/") + unit] = ours.seconds * 1e6 / count;
    state.counters[std::string("bullet_us/") + unit] = theirs.seconds * 1e6 / static_cast<double>(theirs.count);
    state.counters[std::string("ours_allocs/") + unit] = static_cast<double>(ours.allocations) / count;
    state.counters["ratio"] = (ours.seconds / count) / (theirs.seconds / static_cast<double>(theirs.count));
}

// The inner block destroys our field before Bullet's is built, so the two never share memory or
// caches as live scenes. Building and settling fall outside Time but inside the benchmark loop, so
// the library's own time column includes them and the counters do not.
void BM_PhysicsPeerAtRest(benchmark::State& state) {
    constexpr std::int64_t Steps = 200;
    const int chunks = static_cast<int>(state.range(0));
    Cost ours, theirs;
    for (auto _ : state) {
        {
            ChunkField field(chunks);
            state.counters["ours_sleeping"] = field.Sleeping();
            Time(ours, Steps, [&](std::int64_t) { field.Steps(1); });
        }
        BulletChunkField field(chunks);
        state.counters["bullet_sleeping"] = field.Sleeping();
        Time(theirs, Steps, [&](std::int64_t) { field.Steps(1); });
    }
    Report(state, "step", ours, theirs);
}

// A whole throw, from the toss to the heap falling asleep again, averaged over its steps.
void BM_PhysicsPeerThrown(benchmark::State& state) {
    constexpr int Steps = ChunkLayout::StepsPerThrow;
    const int chunks = static_cast<int>(state.range(0));
    Cost ours, theirs;
    for (auto _ : state) {
        {
            ChunkField field(chunks);
            field.ThrowAll();
            field.Steps(Steps);  // the first throw grows every list to its peak
            Time(ours, Steps, [&](std::int64_t step) {
                // The toss happens inside the timed work, so its cost is spread over the steps of
                // the throw.
                if (step == 0) field.ThrowAll();
                field.Steps(1);
            });
        }
        BulletChunkField field(chunks);
        // Bullet gets the same untimed first throw as our field, so neither side pays for growing
        // its lists in the timed one.
        field.ThrowAll();
        field.Steps(Steps);
        Time(theirs, Steps, [&](std::int64_t step) {
            if (step == 0) field.ThrowAll();
            field.Steps(1);
        });
    }
    Report(state, "step", ours, theirs);
}

// Colliders: two per chunk and 55 that stay; 5,000 chunks make about 10,000.
void BM_PhysicsPeerRaycast(benchmark::State& state) {
    constexpr std::int64_t Casts = 20000;
    const int chunks = static_cast<int>(state.range(0));
    Cost ours, theirs;
    int hits = 0;
    for (auto _ : state) {
        {
            ChunkField field(chunks);
            Time(ours, Casts, [&](std::int64_t) { hits += field.Raycast(bt::Physics::AllLayers) ? 1 : 0; });
        }
        BulletChunkField field(chunks);
        // The mask leaves out PeerTrigger, so the ray passes through volumes and pick-up spheres
        // and can end only on chunks, ground or mounds.
        Time(theirs, Casts, [&](std::int64_t) { hits += field.Raycast(PeerSolid | PeerMound) ? 1 : 0; });
    }
    // Makes the hit count observable, so the compiler cannot drop the casts as unused work.
    benchmark::DoNotOptimize(hits);
    // The last 1 is the ground. With 100 chunks this gives 200 + 55 = 255.
    state.counters["colliders"] = 2 * chunks + ChunkLayout::VolumeCount + ChunkLayout::MoundCount + 1;
    Report(state, "cast", ours, theirs);
}

// One iteration per size, since each one builds and settles two whole scenes. The averaging comes
// from the fixed counts of steps and casts inside the benchmarks.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int chunks : {100, 500, 1000, 5000, 10000}) b->Arg(chunks);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PhysicsPeerAtRest)->Apply(Sizes);
BENCHMARK(BM_PhysicsPeerThrown)->Apply(Sizes);
BENCHMARK(BM_PhysicsPeerRaycast)->Apply(Sizes);

}  // namespace
