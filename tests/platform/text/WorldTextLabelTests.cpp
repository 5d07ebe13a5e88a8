/*
 * Checks that a label built from a template keeps its markup text, its size and the alpha of its
 * colour, and that a fade tween drives that alpha. The first test parses JSON and instantiates it
 * through the fixture's assets, while the second adds the label in code and lets frames run.
 */
#include "platform/text/WorldTextLabel.h"

#include <nlohmann/json.hpp>

#include "platform/nav/NavigationGraph.h"
#include "platform/text/WorldTextTweens.h"
#include "tests/fixtures/PlatformTypesWorld.h"

namespace {

using bt::Color;

using WorldTextLabelTest = PlatformTypesWorld;

TEST_F(WorldTextLabelTest, TemplatesSetTheTextItsWorldSizeAndAColourWithAlpha) {
    bt::Template source{"Prefabs/Sign", "Sign.json", nlohmann::json::parse(R"({
        "name": "Sign",
        "components": [
            { "type": "WorldTextLabel",
              "fields": { "text": "<color=#FFEB04>Elm</color> Street", "fontSize": 1.5, "color": "#10203000" } },
            { "type": "NavigationGraph" }
        ]
    })")};
    bt::GameObject* sign = assets.Instantiate(source);
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front().ToString();
    const auto* label = sign->GetComponent<bt::WorldTextLabel>();
    EXPECT_EQ(label->text, "<color=#FFEB04>Elm</color> Street") << "markup is kept for the renderer";
    EXPECT_EQ(label->fontSize, 1.5f);
    // The last two hex digits of the colour are its alpha, so 00 reads back as 0.
    EXPECT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(sign->GetComponent<bt::NavigationGraph>()->ScanCount(), 0);
}

TEST_F(WorldTextLabelTest, AFadeReachesItsAlphaAndKeepsTheColour) {
    auto& label = world.CreateObject("Sign").AddComponent<bt::WorldTextLabel>();
    label.color = Color{1, 0.5f, 0, 0};
    bt::Tween::Fade(label, 1.0f, 0.5f).SetEase(bt::Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(label.Alpha(), 0.5f, 1e-4f);
    // The fade lasts 30 frames, so these 16 run one frame past its end.
    RunFrames(16);
    EXPECT_EQ(label.color, (Color{1, 0.5f, 0, 1}));
}

}  // namespace
