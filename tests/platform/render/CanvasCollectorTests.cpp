/*
 * Builds small canvases of images, labels, an input field and particles, then checks the quads,
 * draws and vertex colours the collector makes of them. Controls go under the fixture's canvas,
 * and one call runs a frame of the world before it gathers the sprites, so changes made by a test
 * take effect through the normal update. Most checks count quads: one for a plain image, one for
 * each visible glyph, one for a caret and one for a particle. Draw order is read from the order of
 * draws and vertices.
 */
#include "platform/render/CanvasCollector.h"

#include "platform/particles/ParticleEffect.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/CanvasTestWorld.h"

namespace {

using bt::Rect;
using bt::SpriteTexture;

class CanvasCollectorTest : public CanvasTestWorld {
protected:
    void SetUp() override {
        CanvasTestWorld::SetUp();
        // A skip in SetUp keeps the test body from running. Without a font the glyph counts below
        // could not hold, so the whole fixture is skipped, even for tests without text.
        if (bt::FontStack::Default().Empty()) GTEST_SKIP() << "no font installed";
    }

    // The order matters: the frame lets the world settle and consumes scripted input, then the
    // atlas starts its frame before the collector asks it for glyphs. The result refers to the one
    // shared layer, so a later call refills what an earlier reference sees.
    const bt::SpriteLayer& Collect() {
        RunFrames(1);
        atlas.BeginFrame();
        collector.Collect(world, layer);
        return layer;
    }
    bt::TextLabel& Label(const char* name, const char* text, bt::GameObject* parent = nullptr) {
        auto& label = MakeControl<bt::TextLabel>(name, parent ? *parent : *canvas, Rect::MinMaxRect(0, 0, 400, 60));
        label.SetText(text);
        return label;
    }

    bt::GlyphAtlas atlas;
    // Members are built in declaration order, so the atlas has to stay declared above the
    // collector that receives it.
    bt::CanvasCollector collector{atlas, world.GetSystem<bt::CanvasSystem>()};
    bt::SpriteLayer layer;
};

TEST_F(CanvasCollectorTest, QuadsInARowWithTheSameTextureShareADraw) {
    MakeControl<bt::Image>("A", *canvas, Rect::MinMaxRect(0, 0, 10, 10));
    MakeControl<bt::Image>("B", *canvas, Rect::MinMaxRect(20, 0, 30, 10));
    Label("Text", "abc");
    // C has the same texture as A and B but comes after the text. Joining it to their draw would
    // put it beneath the glyphs, so it costs a third draw: 2 + 3 + 1 = 6 quads.
    MakeControl<bt::Image>("C", *canvas, Rect::MinMaxRect(40, 0, 50, 10));
    const bt::SpriteLayer& frame = Collect();
    ASSERT_EQ(frame.draws.size(), 3u);
    EXPECT_EQ(frame.draws[0].texture, SpriteTexture::White);
    EXPECT_EQ(frame.draws[0].quadCount, 2);
    EXPECT_EQ(frame.draws[1].texture, SpriteTexture::Glyphs);
    EXPECT_EQ(frame.draws[1].quadCount, 3);
    EXPECT_EQ(frame.draws[2].quadCount, 1);
    EXPECT_EQ(frame.QuadCount(), 6);
}

TEST_F(CanvasCollectorTest, WhatIsHiddenOrFullyFadedDrawsNothing) {
    MakeControl<bt::Image>("Off", *canvas, Rect::MinMaxRect(0, 0, 10, 10)).GetGameObject().SetActive(false);
    MakeControl<bt::Image>("Disabled", *canvas, Rect::MinMaxRect(0, 0, 10, 10)).SetEnabled(false);
    MakeControl<bt::Image>("Clear", *canvas, Rect::MinMaxRect(0, 0, 10, 10)).SetAlpha(0.0f);
    bt::GameObject& group = MakeElement("Group", *canvas, Rect::MinMaxRect(0, 0, 100, 100));
    group.AddComponent<bt::CanvasGroup>().alpha = 0.0f;
    Label("InGroup", "abc", &group);
    Label("Empty", "");
    EXPECT_EQ(Collect().QuadCount(), 0);

    // Raising the group's alpha brings back the three glyphs of "abc" and nothing else, which
    // shows that the other elements were hidden for reasons of their own.
    group.GetComponent<bt::CanvasGroup>()->alpha = 0.5f;
    const bt::SpriteLayer& frame = Collect();
    ASSERT_EQ(frame.QuadCount(), 3);
    EXPECT_FLOAT_EQ(frame.vertices.front().color.a, 0.5f) << "the group's alpha reaches the glyphs";
}

TEST_F(CanvasCollectorTest, ANestedCanvasOverridingSortingDrawsOverLaterElementsInItsParentsFade) {
    bt::GameObject& panel = MakeElement("Panel", *canvas, Rect::MinMaxRect(0, 0, 400, 400));
    panel.AddComponent<bt::CanvasGroup>().alpha = 0.5f;
    bt::Image& dialog = MakeControl<bt::Image>("Dialog", panel, Rect::MinMaxRect(0, 0, 100, 100));
    dialog.color = {1, 0, 0, 1};
    auto& layer = dialog.GetGameObject().AddComponent<bt::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 1;
    // Made last on the parent canvas, this image would normally cover the dialog. The dialog's
    // sorting order of 1 moves it behind in time and so on top, yet its alpha still comes out as 1
    // * 0.5 from the panel's group.
    MakeControl<bt::Image>("Later", *canvas, Rect::MinMaxRect(0, 0, 50, 50)).color = {0, 0, 1, 1};

    const bt::SpriteLayer& frame = Collect();
    ASSERT_EQ(frame.QuadCount(), 2);
    const bt::SpriteVertex& last = frame.vertices.back();
    EXPECT_FLOAT_EQ(last.color.r, 1.0f) << "the dialog comes last, over what was made after it";
    EXPECT_FLOAT_EQ(last.color.a, 0.5f) << "and fades with the group above it";
}

TEST_F(CanvasCollectorTest, AFocusedFieldShowsTheInputMethodsCompositionAndACaret) {
    auto& field = MakeControl<bt::InputField>("Field", *canvas, Rect::MinMaxRect(0, 100, 400, 160));
    field.GetGameObject().AddComponent<bt::Image>();
    field.textLabel = &Label("Text", "", &field.GetGameObject());
    // The tap lands in the middle of the field, which spans 0 to 400 across and 100 to 160 down
    // the other axis. Focus has to come before typing.
    Tap({200, 130});
    ASSERT_TRUE(field.IsFocused());
    Type("ab");
    script.Next([](bt::Input& input) { input.SetComposition("lu"); });
    EXPECT_EQ(Collect().QuadCount(), 1 + 2 + 2 + 1) << "the field, its text, the composition and the caret";
    EXPECT_EQ(field.Text(), "ab") << "a composition is not text yet";

    // Committing the text replaces the two composed letters with one character, so the count falls
    // from six quads to five: the field, three glyphs and the caret.
    script.Next([](bt::Input& input) { input.TypeText("路"); });
    EXPECT_EQ(Collect().QuadCount(), 1 + 3 + 1);
    field.EndEdit();
    EXPECT_EQ(Collect().QuadCount(), 1 + 3) << "no caret once editing ends";
}

TEST_F(CanvasCollectorTest, ParticlesOnTheCanvasAreCardsInScreenPixels) {
    bt::GameObject& holder = MakeElement("Confetti", *canvas, Rect::MinMaxRect(390, 290, 410, 310));
    auto& confetti = holder.AddComponent<bt::ParticleEffect>();
    confetti.burstCount = 5;
    // With no speed and equal start and end sizes, the cards stay where they were born and keep
    // their size, so the frame's elapsed time cannot disturb the positions below.
    confetti.startSpeed = {0, 0};
    confetti.startSize = confetti.endSize = 10.0f;
    confetti.proportions = {2.0f, 1.0f, 0.1f};  // a card 20 by 10 facing the screen
    confetti.colors = {bt::Color{1, 0, 0, 1}};
    confetti.Play();
    const bt::SpriteLayer& frame = Collect();
    ASSERT_EQ(frame.QuadCount(), 5);
    EXPECT_EQ(frame.draws.front().texture, SpriteTexture::White);
    for (int quad = 0; quad < 5; ++quad) {
        // Four vertices make a quad, and the first and third are opposite corners: their mean is
        // its centre and their difference its size, 10 * 2 by 10 * 1.
        const bt::Vector3 a = frame.vertices[quad * 4].position, c = frame.vertices[quad * 4 + 2].position;
        EXPECT_NEAR((a + c).x * 0.5f, 400.0f, 0.01f) << "born at the effect, which stands at the centre";
        EXPECT_NEAR(c.x - a.x, 20.0f, 0.01f);
        EXPECT_NEAR(c.y - a.y, 10.0f, 0.01f);
        EXPECT_EQ(frame.vertices[quad * 4].color, (bt::Color{1, 0, 0, 1}));
    }
}

}  // namespace
