/*
 * Checks that a JSON template can build cameras, a rig and a virtual camera with their fields set.
 * The template is instantiated through the asset fixture, and the components are then read back
 * from the created objects by child name.
 */
#include <nlohmann/json.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "tests/fixtures/PlatformTypesWorld.h"

namespace {

using CameraTypesTest = PlatformTypesWorld;

// The references in ShopView are paths from its own object: up to Rig, then down to Target. Target
// comes after ShopView in the list, so a reference has to resolve to an object declared later.
TEST_F(CameraTypesTest, TemplatesSetEveryCameraField) {
    bt::Template source{"Prefabs/Rig", "Rig.json", nlohmann::json::parse(R"({
        "name": "Rig",
        "children": [
            { "name": "Main Camera", "components": [
                { "type": "Camera", "fields": { "fieldOfView": 40, "nearClipPlane": 1, "farClipPlane": 300,
                                                "orthographic": true, "orthographicSize": 8, "depth": -1 } },
                { "type": "CameraRig", "fields": { "blendTime": 0.8 } } ] },
            { "name": "ShopView", "components": [
                { "type": "VirtualCamera", "fields": { "priority": 30, "follow": { "ref": "../Target" },
                                                       "followOffset": [0, 4, -6], "lookAt": { "ref": "../Target" } } } ] },
            { "name": "Target" }
        ]
    })")};
    bt::GameObject* rig = assets.Instantiate(source);
    ASSERT_NE(rig, nullptr);
    // Stops here if a field or reference was rejected, showing the first error, before the lookups
    // below dereference what they find.
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    const auto* camera = rig->GetTransform().Find("Main Camera")->Owner().GetComponent<bt::Camera>();
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->nearClipPlane, 1.0f);
    EXPECT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_EQ(camera->depth, -1.0f);
    EXPECT_EQ(camera->GetGameObject().GetComponent<bt::CameraRig>()->blendTime, 0.8f);
    const auto* view = rig->GetTransform().Find("ShopView")->Owner().GetComponent<bt::VirtualCamera>();
    // Both references must point at this instance's own Target object, so they are compared by
    // address.
    bt::GameObject* target = &rig->GetTransform().Find("Target")->Owner();
    EXPECT_EQ(view->priority, 30);
    EXPECT_EQ(view->follow.Get(), target);
    EXPECT_EQ(view->followOffset, (bt::Vector3{0, 4, -6}));
    EXPECT_EQ(view->lookAt.Get(), target);
}

}  // namespace
