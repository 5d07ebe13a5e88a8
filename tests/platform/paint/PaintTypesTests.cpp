/*
 * Checks that the paint components can be built from a JSON template by type name, with their
 * fields and enabled flag carried over. The template is parsed in place, instantiated through the
 * asset database and read back from the resulting children.
 */
#include <nlohmann/json.hpp>

#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintCoverageCounter.h"
#include "platform/paint/PaintSurface.h"
#include "tests/fixtures/PlatformTypesWorld.h"

namespace {

using PaintTypesTest = PlatformTypesWorld;

TEST_F(PaintTypesTest, TemplatesSetEveryPaintFieldAndTheEnabledFlag) {
    bt::Template source{"Prefabs/Road", "Road.json", nlohmann::json::parse(R"({
        "name": "Road",
        "children": [
            { "name": "Asphalt", "components": [
                { "type": "PaintSurface", "fields": { "size": [4, 20], "cellSize": 0.25 } },
                { "type": "PaintCoverageCounter", "enabled": false } ] },
            { "name": "Brush", "components": [
                { "type": "PaintBrush", "fields": { "radius": 0.8, "reach": 0.3 } } ] }
        ]
    })")};
    bt::GameObject* road = assets.Instantiate(source);
    ASSERT_NE(road, nullptr);
    // Errors are checked before the children are looked up, so a field that fails to load is named
    // in the failure.
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    const bt::GameObject& layer = road->GetTransform().Find("Asphalt")->Owner();
    const auto* surface = layer.GetComponent<bt::PaintSurface>();
    EXPECT_EQ(surface->size, (bt::Vector2{4, 20}));
    EXPECT_EQ(surface->cellSize, 0.25f);
    // The grid follows the loaded values: 4 / 0.25 = 16 columns and 20 / 0.25 = 80 rows.
    EXPECT_EQ(surface->CellCount(), 16 * 80);
    EXPECT_FALSE(layer.GetComponent<bt::PaintCoverageCounter>()->Enabled());
    const auto* brush = road->GetTransform().Find("Brush")->Owner().GetComponent<bt::PaintBrush>();
    EXPECT_EQ(brush->radius, 0.8f);
    EXPECT_EQ(brush->reach, 0.3f);
}

}  // namespace
