/*
 * Checks that a blob shadow's darkness falls in a straight line from its opacity at height zero to
 * nothing at its fade height, and is zero below the ground. The parameterised cases vary the
 * object's height alone, while the later tests change the fields directly or through a JSON
 * template. Each test builds its own object in the fixture's world.
 */
#include "platform/render/BlobShadow.h"

#include <nlohmann/json.hpp>

#include "tests/fixtures/PlatformTypesWorld.h"

namespace {

struct HeightCase {
    float height;
    float darkness;
};

class BlobShadowTest : public TestWorld, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BlobShadowTest, DarknessFadesAsItsObjectRises) {
    bt::GameObject& piece = world.CreateObject("Piece");
    piece.GetTransform().SetPosition({3, GetParam().height, -2});
    auto& shadow = piece.AddComponent<bt::BlobShadow>();
    shadow.opacity = 0.4f;
    shadow.fadeHeight = 2.0f;
    EXPECT_NEAR(shadow.Darkness(), GetParam().darkness, 1e-6f);
}

// Inside the fade the darkness is opacity * (1 - height / fadeHeight): at height 0.5 that is 0.4 *
// (1 - 0.5 / 2) = 0.3. The last three cases pin the edges: the fade height itself, a height above
// it and one just below zero give 0.
INSTANTIATE_TEST_SUITE_P(Heights, BlobShadowTest,
                         ::testing::Values(HeightCase{0.0f, 0.4f}, HeightCase{0.5f, 0.3f},
                                           HeightCase{1.0f, 0.2f}, HeightCase{1.999f, 0.4f * 0.0005f},
                                           HeightCase{2.0f, 0.0f}, HeightCase{5.0f, 0.0f},
                                           HeightCase{-0.01f, 0.0f}));

using BlobShadowFieldsTest = TestWorld;

TEST_F(BlobShadowFieldsTest, OddFieldsDrawNoDiscOrClampTheDarkness) {
    auto& shadow = world.CreateObject("Piece").AddComponent<bt::BlobShadow>();
    shadow.opacity = 3.0f;
    EXPECT_FLOAT_EQ(shadow.Darkness(), 1.0f) << "no darker than black";
    shadow.radius = 0.0f;
    EXPECT_EQ(shadow.Darkness(), 0.0f);
    // The radius goes back to a usable value first, so the zero expected next can only come from
    // the fade height.
    shadow.radius = 0.5f;
    shadow.fadeHeight = 0.0f;
    EXPECT_EQ(shadow.Darkness(), 0.0f);
}

using BlobShadowTypesTest = PlatformTypesWorld;

TEST_F(BlobShadowTypesTest, TemplatesSetEveryField) {
    bt::Template source{"Prefabs/Piece", "Piece.json", nlohmann::json::parse(R"({
        "name": "Piece",
        "components": [ { "type": "BlobShadow", "fields": { "radius": 0.3, "opacity": 0.2, "fadeHeight": 1.5 } } ]
    })")};
    bt::GameObject* piece = assets.Instantiate(source);
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    const auto* shadow = piece->GetComponent<bt::BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->radius, 0.3f);
    EXPECT_EQ(shadow->opacity, 0.2f);
    EXPECT_EQ(shadow->fadeHeight, 1.5f);
}

}  // namespace
