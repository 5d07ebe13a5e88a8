#pragma once
// A test world stepped one physics step per frame, helpers that place colliders and bodies, and a
// component that writes down the trigger calls its object gets.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Clock.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/platform/math/MathTestSupport.h"

// "entered Other", "staying Other", "exited Other", in the order they came.
class TriggerLog : public bt::Component {
public:
    std::vector<std::string> calls;

    int Count(std::string_view call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), std::string(call)));
    }

protected:
    void OnTriggerEntered(bt::Collider& other) override { Write("entered ", other); }
    void OnTriggerStaying(bt::Collider& other) override { Write("staying ", other); }
    void OnTriggerExited(bt::Collider& other) override { Write("exited ", other); }

private:
    void Write(const char* call, bt::Collider& other) {
        calls.push_back(call + other.GetGameObject().Name());
    }
};

class PhysicsTest : public TestWorld {
protected:
    // Frames of one fixed step each, so a frame count is a step count.
    void Steps(int count) { RunFrames(count, bt::Clock::FixedStep); }

    bt::GameObject& Place(std::string name, bt::Vector3 position, int layer = 0) {
        bt::GameObject& object = world.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    bt::BoxCollider& Box(bt::GameObject& object, bt::Vector3 size, bool trigger = false) {
        auto& box = object.AddComponent<bt::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    bt::SphereCollider& Sphere(bt::GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<bt::SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }
    bt::Rigidbody& Body(bt::GameObject& object, bool kinematic = false) {
        auto& body = object.AddComponent<bt::Rigidbody>();
        body.isKinematic = kinematic;
        return body;
    }
    // A wide static slab whose top face is at height top.
    bt::GameObject& Ground(float top = 0.0f) {
        bt::GameObject& ground = Place("Ground", {0, top - 0.5f, 0});
        Box(ground, {200, 1, 200});
        return ground;
    }

    bt::PhysicsSystem& System() { return *world.GetSystem<bt::PhysicsSystem>(); }
};
