#pragma once
// A level's worth of physics, at any size: loose chunks (a body, a pick-up trigger and a solid model
// each) on the ground in a grid, among 50 trigger volumes and 4 mounds. The same layout is built for
// Bullet in PhysicsPeerBench, so the two are measured on one scene.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Clock.h"

namespace bench {

struct ChunkLayout {
    static constexpr int VolumeCount = 50;
    static constexpr int MoundCount = 4;
    static constexpr int ChunkLayer = 8;
    static constexpr int DigLayer = 10;
    static constexpr float Spacing = 1.2f;
    static constexpr float PickUpRadius = 0.6f;
    static constexpr float ModelSize = 0.5f;  // a box this wide, or a sphere of half of it
    static constexpr int StepsToSettle = 200;  // everything lands and falls asleep
    static constexpr int StepsPerThrow = 150;

    int chunks;
    int columns;
    int rows;

    explicit ChunkLayout(int chunks)
        : chunks(chunks),
          columns(std::max(25, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(chunks)))))),
          rows((chunks + columns - 1) / columns) {}

    // A grid with the volumes scattered among the chunks; 500 chunks make 25 x 20 over 30 x 24 units.
    bt::Vector3 Spot(int i) const {
        return {static_cast<float>(i % columns) * Spacing - static_cast<float>(columns) * Spacing * 0.5f, 0.5f,
                static_cast<float>(i / columns) * Spacing - static_cast<float>(rows) * Spacing * 0.5f};
    }
    // Wide enough for the whole grid.
    float GroundSize() const {
        return std::max(200.0f, static_cast<float>(std::max(columns, rows)) * Spacing + 40.0f);
    }
    static bt::Vector3 VolumeSpot(int i) {
        return {static_cast<float>(i % 10) * 6 - 27, 1, static_cast<float>(i / 10) * 6 - 12};
    }
    static bt::Vector3 MoundSpot(int i) { return {static_cast<float>(i) * 15 - 22, 1, 20}; }
    static bt::Vector3 ThrowVelocity(int i) { return {0.5f, 8.0f, static_cast<float>(i % 5) * 0.2f}; }
    bool ModelIsBox(int i) const { return i % 2 == 0; }
    // Low across the field, the way the worker looks ahead.
    static constexpr bt::Vector3 RayOrigin{-20, 0.2f, -5};
    static constexpr bt::Vector3 RayDirection{1, 0, 0.3f};
    static constexpr float RayLength = 40.0f;
};

class ChunkField {
public:
    explicit ChunkField(int chunkCount = 500) : layout(chunkCount) {
        bt::GameObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        const float groundSize = layout.GroundSize();
        ground.AddComponent<bt::BoxCollider>().size = {groundSize, 1, groundSize};
        for (int i = 0; i < ChunkLayout::VolumeCount; ++i) {
            bt::GameObject& volume = world.CreateObject("Volume");
            volume.GetTransform().SetPosition(ChunkLayout::VolumeSpot(i));
            auto& box = volume.AddComponent<bt::BoxCollider>();
            box.size = {4, 2, 4};
            box.isTrigger = true;
        }
        for (int i = 0; i < ChunkLayout::MoundCount; ++i) {
            bt::GameObject& mound = world.CreateObject("Mound");
            mound.SetLayer(ChunkLayout::DigLayer);
            mound.GetTransform().SetPosition(ChunkLayout::MoundSpot(i));
            mound.AddComponent<bt::BoxCollider>().size = {6, 2, 6};
        }
        chunks.reserve(static_cast<size_t>(chunkCount));
        for (int i = 0; i < chunkCount; ++i) {
            bt::GameObject& chunk = world.CreateObject("Chunk");
            chunk.GetTransform().SetPosition(layout.Spot(i));
            bt::Rigidbody& body = chunk.AddComponent<bt::Rigidbody>();
            auto& pickUp = chunk.AddComponent<bt::SphereCollider>();
            pickUp.radius = ChunkLayout::PickUpRadius;
            pickUp.isTrigger = true;
            bt::GameObject& model = world.CreateObject("Render", &chunk.GetTransform());
            model.SetLayer(ChunkLayout::ChunkLayer);
            if (layout.ModelIsBox(i))
                model.AddComponent<bt::BoxCollider>().size = bt::Vector3::One() * ChunkLayout::ModelSize;
            else
                model.AddComponent<bt::SphereCollider>().radius = ChunkLayout::ModelSize * 0.5f;
            chunks.push_back(&body);
        }
        Steps(ChunkLayout::StepsToSettle);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) physics.PhysicsStep(bt::Clock::FixedStep);
    }
    // Every chunk back up at its spot and thrown, as dig areas throw them.
    void ThrowAll() {
        for (int i = 0; i < layout.chunks; ++i) {
            chunks[static_cast<size_t>(i)]->GetTransform().SetPosition(layout.Spot(i) + bt::Vector3{0, 2, 0});
            chunks[static_cast<size_t>(i)]->SetVelocity(ChunkLayout::ThrowVelocity(i));
        }
    }
    int TriggerContacts() const { return physics.TriggerContactCount(); }
    int Sleeping() const {
        int count = 0;
        for (const bt::Rigidbody* body : chunks) count += body->IsSleeping() ? 1 : 0;
        return count;
    }
    bool Raycast(std::uint32_t mask) {
        bt::RaycastHit hit;
        return physics.Raycast(ChunkLayout::RayOrigin, ChunkLayout::RayDirection, ChunkLayout::RayLength, mask,
                               bt::TriggerHits::Ignore, hit);
    }

private:
    ChunkLayout layout;
    bt::World world;
    bt::Engine engine{world};
    bt::PhysicsSystem& physics = *world.GetSystem<bt::PhysicsSystem>();
    std::vector<bt::Rigidbody*> chunks;
};

}  // namespace bench
