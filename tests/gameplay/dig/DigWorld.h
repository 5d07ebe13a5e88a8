#pragma once
// A world for digging: the pieces fixtures' factory and worker, the dig fixtures' templates, mounds
// built in code for the deformer, and counts of what was thrown out.
#include <string_view>
#include <vector>

#include "framework/Layer.h"
#include "gameplay/dig/MeshDeformer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/time/Clock.h"
#include "tests/gameplay/PiecesWorld.h"

class DigWorld : public PiecesWorld {
protected:
    void SetUp() override {
        PiecesWorld::SetUp();
        LoadFactory();
        // Pools build the areas' copies through the current database, which has to know their meshes;
        // the factory keeps the piece templates it has read.
        bt::AssetDatabase::SetCurrent(&digAssets);
    }

    // Frames of one physics step each.
    void Steps(int count) { RunFrames(count, bt::Clock::FixedStep); }

    // A mound of these local vertices (and triangles) on the Dig layer, with its deformer set up.
    MeshDeformer& Mound(const std::vector<bt::Vector3>& vertices, const std::vector<int>& triangles = {},
                        bt::Vector3 position = {}, bt::Vector3 scale = bt::Vector3::One()) {
        bt::GameObject& object = world.CreateObject("Mound");
        object.SetLayer(Layer::Dig);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        bt::Mesh mesh;
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        object.AddComponent<bt::MeshFilter>().SetMesh(std::move(mesh));
        object.AddComponent<bt::MeshCollider>();
        MeshDeformer& deformer = object.AddComponent<MeshDeformer>();
        deformer.Init();
        return deformer;
    }
    // `count` vertices at `height`, stacked on one spot so they all sit right under a machine there.
    static std::vector<bt::Vector3> Pile(int count, float height, bt::Vector3 spot = {}) {
        return std::vector<bt::Vector3>(static_cast<size_t>(count), {spot.x, height, spot.z});
    }
    // The frame time seen by a call made now, as in a physics step.
    void StepTime() { RunFrames(1, bt::Clock::FixedStep); }

    // Active root objects of that name: pieces thrown out and not yet returned.
    int Thrown(std::string_view name) {
        int count = 0;
        for (bt::Transform* root : world.RootTransforms())
            count += root->Owner().Name() == name && root->Owner().ActiveSelf() ? 1 : 0;
        return count;
    }
    bt::GameObject* ThrownPiece(std::string_view name) {
        for (bt::Transform* root : world.RootTransforms())
            if (root->Owner().Name() == name && root->Owner().ActiveSelf()) return &root->Owner();
        return nullptr;
    }
    int LinesWith(std::string_view text) const {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    bt::AssetDatabase digAssets{BLACKTOP_SOURCE_DIR "/tests/fixtures/dig"};
};
