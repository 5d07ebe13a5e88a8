/*
 * Builds objects from JSON templates and checks that their physics components carry the values the
 * text gave, that a bad value ends up in the asset database's error list, and that a copied object
 * simulates apart from its source. Each test goes through Build, which needs the platform types
 * registered first, and then reads the components or the errors the database gathered.
 */
#include <nlohmann/json.hpp>

#include "platform/PlatformTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/platform/physics/PhysicsTestWorld.h"

namespace {

class PhysicsTypesTest : public PhysicsTest {
protected:
    void SetUp() override { RegisterPlatformTypes(); }

    // The template lives only for this call, while the returned object is used after it. Malformed
    // JSON throws in parse, before anything is instantiated.
    bt::GameObject* Build(const char* text) {
        bt::Template source{"Prefabs/Chunk", "Chunk.json", nlohmann::json::parse(text)};
        return assets.Instantiate(source);
    }

    // The macro must be a string literal, since it is joined to the path at compile time.
    // GoogleTest makes a new fixture for each test, so errors from one never show up in another.
    bt::AssetDatabase assets{BLACKTOP_SOURCE_DIR "/tests/fixtures/assets"};
};

TEST_F(PhysicsTypesTest, TemplatesSetEveryPhysicsField) {
    bt::GameObject* chunk = Build(R"({
        "name": "Chunk",
        "components": [
            { "type": "Rigidbody", "fields": { "mass": 2, "useGravity": false, "isKinematic": true,
                                               "drag": 0.5, "bounciness": 0.7, "friction": 0.1 } },
            { "type": "SphereCollider", "fields": { "radius": 0.6, "isTrigger": true } }
        ],
        "children": [
            { "name": "Render", "components": [
                { "type": "BoxCollider", "fields": { "size": [1, 2, 3], "center": [0, 1, 0] } },
                { "type": "CapsuleCollider", "fields": { "radius": 0.2, "height": 1.5, "direction": "X" } },
                { "type": "MeshCollider" } ] }
        ]
    })");
    ASSERT_NE(chunk, nullptr);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    const auto* body = chunk->GetComponent<bt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->drag, 0.5f);
    // 0.7 has no exact binary form, so this holds only if loading rounds to the same float as the
    // literal.
    EXPECT_EQ(body->bounciness, 0.7f);
    EXPECT_EQ(body->friction, 0.1f);
    const auto* trigger = chunk->GetComponent<bt::SphereCollider>();
    EXPECT_EQ(trigger->radius, 0.6f);
    EXPECT_TRUE(trigger->isTrigger);

    bt::GameObject& render = chunk->GetTransform().Find("Render")->Owner();
    const auto* box = render.GetComponent<bt::BoxCollider>();
    EXPECT_EQ(box->size, (bt::Vector3{1, 2, 3}));
    EXPECT_EQ(box->center, (bt::Vector3{0, 1, 0}));
    const auto* capsule = render.GetComponent<bt::CapsuleCollider>();
    EXPECT_EQ(capsule->radius, 0.2f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, bt::CapsuleDirection::X);
    EXPECT_NE(render.GetComponent<bt::MeshCollider>(), nullptr);
    // The box sits on the child and the body on its parent, so the link has to reach up the
    // hierarchy.
    EXPECT_EQ(box->AttachedRigidbody(), body) << "registered once the tree came to life";
    // Render holds three colliders; the lookup by base type must give the first one listed.
    EXPECT_EQ(render.GetComponent<bt::Collider>(), box) << "a field typed Collider takes any shape";
}

TEST_F(PhysicsTypesTest, AnUnknownCapsuleDirectionIsReportedWithTheField) {
    Build(R"({ "name": "Chunk", "components": [
        { "type": "CapsuleCollider", "fields": { "direction": "W" } } ] })");
    ASSERT_FALSE(assets.Errors().empty());
    const std::string message = assets.Errors().front().ToString();
    EXPECT_NE(message.find("direction"), std::string::npos) << message;
    EXPECT_NE(message.find("one of X Y Z"), std::string::npos) << message;
}

TEST_F(PhysicsTypesTest, ACopiedChunkKeepsItsFieldsAndMovesOnItsOwn) {
    Ground();
    bt::GameObject* original = Build(R"({ "name": "Chunk", "transform": { "position": [0, 0.25, 0] },
        "components": [ { "type": "Rigidbody", "fields": { "bounciness": 0 } },
                        { "type": "SphereCollider", "fields": { "radius": 0.25 } } ] })");
    ASSERT_NE(original, nullptr);
    bt::GameObject* copy = bt::AssetDatabase::Copy(*original);
    ASSERT_NE(copy, nullptr);
    // The original already rests on the ground, its centre at 0.25 with radius 0.25. The copy's
    // lowest point starts at 3 - 0.25 = 2.75, and 5 units aside it falls clear of the original.
    copy->GetTransform().SetPosition({5, 3, 0});
    EXPECT_EQ(copy->GetComponent<bt::Rigidbody>()->bounciness, 0.0f);
    Steps(100);
    EXPECT_NEAR(copy->GetTransform().Position().y, 0.25f, 1e-3f);
    EXPECT_NEAR(original->GetTransform().Position().y, 0.25f, 1e-3f);
    EXPECT_EQ(original->GetTransform().Position().x, 0.0f);
}

}  // namespace
