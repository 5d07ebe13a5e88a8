#pragma once
// A test world with a main camera looking down at the origin, helpers that place primitives, and
// the render-scene walk to read what a frame would draw.
#include <string>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/geometry/Primitive.h"
#include "platform/render/FrameCollector.h"
#include "tests/fixtures/TestWorld.h"

class RenderTest : public TestWorld {
protected:
    using TestWorld::TestWorld;

    // The camera stands 10 up and 10 back, tilted 45 degrees down onto the origin.
    static constexpr bt::Vector3 CameraPosition{0, 10, -10};

    void SetUp() override {
        world.GetScreen().SetSize(200, 200);
        bt::GameObject& holder = world.CreateObject("Main Camera");
        holder.SetTag(std::string(bt::Camera::MainCameraTag));
        holder.GetTransform().SetPosition(CameraPosition);
        holder.GetTransform().SetEulerAngles({45, 0, 0});
        camera = &holder.AddComponent<bt::Camera>();
    }

    bt::Primitive& AddPrimitive(std::string name, bt::PrimitiveShape shape, bt::Vector3 position,
                                bt::Color color = bt::Color::White(), bt::Vector3 scale = bt::Vector3::One(),
                                bt::Transform* parent = nullptr) {
        bt::GameObject& object = world.CreateObject(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& primitive = object.AddComponent<bt::Primitive>();
        primitive.shape = shape;
        primitive.color = color;
        return primitive;
    }

    const bt::RenderFrame& Collect() {
        collector.Collect(world, look, frame);
        return frame;
    }
    // Where the instance stands in the world.
    static bt::Vector3 PositionOf(const bt::DrawInstance& instance) { return instance.model.GetPosition(); }

    bt::Camera* camera = nullptr;
    bt::SceneLook look;
    bt::FrameCollector collector;
    bt::RenderFrame frame;
};
