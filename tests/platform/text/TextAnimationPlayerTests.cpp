/*
 * Checks what the animation player does with tagged text: it takes out the animation tags, hands
 * the rest to a text display on its object and counts the letters left. RecordingDisplay stands in
 * for the label and keeps the last text and the number of calls. Without a display the player logs
 * an error-free animation's missing target and carries on.
 */
#include "platform/text/TextAnimationPlayer.h"

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/text/ITextDisplay.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// Any component can show the player's text; this one only keeps what it was handed.
class RecordingDisplay : public bt::Component, public bt::ITextDisplay {
public:
    void SetText(std::string value) override {
        shown = std::move(value);
        ++calls;
    }
    std::string shown;
    int calls = 0;
};

using TextAnimationPlayerTest = TestWorld;

TEST_F(TextAnimationPlayerTest, HandsItsDisplayTheTextWithoutAnimationTagsAndKeepsOtherMarkup) {
    struct Case {
        const char* tagged;
        const char* shown;
        int letters;
    };
    // Colour markup passes through but is not counted, so the second case has 3 letters. The stray
    // closing tag counts in full: 1 + 7 + 1 = 9.
    const Case cases[] = {
        {"<bounce>ab</bounce>", "ab", 2},
        {"<incr><color=#FF0000>go</color></incr>!", "<color=#FF0000>go</color>!", 3},
        {"a</incr>b", "a</incr>b", 9},  // a closing tag with nothing open is text
        {"", "", 0},
    };
    bt::GameObject& object = world.CreateObject("Banner");
    auto& display = object.AddComponent<RecordingDisplay>();
    auto& player = object.AddComponent<bt::TextAnimationPlayer>();
    // One player shows all the texts, so each must fully replace the one before.
    for (const Case& c : cases) {
        player.ShowText(c.tagged);
        EXPECT_EQ(display.shown, c.shown) << c.tagged;
        EXPECT_EQ(player.LetterCount(), c.letters) << c.tagged;
        EXPECT_EQ(player.TaggedText(), c.tagged);
    }
    // One call for each text, the empty one included.
    EXPECT_EQ(display.calls, 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextAnimationPlayerTest, WithoutADisplayItTellsTheObjectAndTheTextAndStillAnimates) {
    auto& player = world.CreateObject("Root").AddComponent<bt::TextAnimationPlayer>();
    player.ShowText("<incr>hi</incr>");
    EXPECT_TRUE(log.Contains(
        "TextAnimationPlayer on Root: no text display (a TextLabel) to show \"<incr>hi</incr>\""));
    EXPECT_EQ(player.LetterCount(), 2);
    // No frame has run since ShowText, so the second letter is still waiting its turn.
    EXPECT_FALSE(player.LetterVisible(1));
}

}  // namespace
