/*
 * Checks text entry from the pointer press that focuses a field to the listeners told when the
 * edit ends. Typed text and keys reach the field while it has focus, and each change shows in the
 * label and switches the placeholder off or on. Return ends the edit and submits it, and a press
 * elsewhere ends it without submitting. Switching the field off drops the focus and tells no
 * end-edit listener. The fixture records both kinds of notice in lists, so tests can check their
 * number and text.
 */
#include "platform/ui/InputField.h"

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/ui/CanvasTestWorld.h"

namespace {

using bt::Rect;
using bt::Vector2;

class InputFieldTest : public CanvasTestWorld {
protected:
    void SetUp() override {
        CanvasTestWorld::SetUp();
        field = &MakeControl<bt::InputField>("NameInput", *canvas, Rect::MinMaxRect(100, 300, 500, 350));
        // Covers the field's whole rect, so a press at kOnField finds a graphic there even while
        // label and placeholder are empty or hidden.
        field->GetGameObject().AddComponent<bt::Image>();
        label = &MakeControl<bt::TextLabel>("Text", field->GetGameObject(), Rect::MinMaxRect(110, 305, 490, 345));
        hint = &MakeControl<bt::TextLabel>("Placeholder", field->GetGameObject(),
                                           Rect::MinMaxRect(110, 305, 490, 345));
        hint->SetText("Name your road");
        field->textLabel = label;
        field->placeholder = hint;
        button = &MakeControl<bt::Button>("NameBtn", *canvas, Rect::MinMaxRect(100, 100, 300, 200));
        button->GetGameObject().AddComponent<bt::Image>();
        field->AddEndEditListener([this](const std::string& text) { ended.push_back(text); });
        field->AddSubmitListener([this](const std::string& text) { submitted.push_back(text); });
    }

    static constexpr Vector2 kOnField{300, 325};
    static constexpr Vector2 kOnButton{200, 150};
    static constexpr Vector2 kOnNothing{700, 500};

    bt::InputField* field = nullptr;
    bt::TextLabel* label = nullptr;
    bt::TextLabel* hint = nullptr;
    bt::Button* button = nullptr;
    // Return adds to this list as well as to `submitted`; a press elsewhere adds here alone.
    std::vector<std::string> ended;
    std::vector<std::string> submitted;  // edits ended by Return
};

TEST_F(InputFieldTest, AClickFocusesItAndTypedTextGoesInAndShows) {
    // Typed before the click, so this text must be dropped and must not turn up once the field is
    // focused.
    Type("lost");
    EXPECT_EQ(field->Text(), "") << "not focused yet";
    Tap(kOnField);
    ASSERT_TRUE(field->IsFocused());

    Type("Main ");
    Type("St");
    EXPECT_EQ(field->Text(), "Main St");
    EXPECT_EQ(label->text, "Main St");
    EXPECT_FALSE(hint->Enabled()) << "the placeholder hides once there is text";
}

TEST_F(InputFieldTest, BackspaceTakesOffOneCharacterWhateverItsLength) {
    Tap(kOnField);
    // In UTF-8 these characters take one, two and three bytes. Removing a single byte would leave
    // a broken character behind.
    Type("añ路");
    PressKey(bt::Key::Backspace);
    EXPECT_EQ(field->Text(), "añ");
    PressKey(bt::Key::Backspace);
    EXPECT_EQ(field->Text(), "a");
    PressKey(bt::Key::Backspace);
    // The field is already empty here, so this extra key press must do nothing.
    PressKey(bt::Key::Backspace);
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(hint->Enabled());
}

TEST_F(InputFieldTest, ControlCharactersInTypedTextAreLeftOut) {
    Tap(kOnField);
    // 0x7f lies above the printable ASCII range, so a test for codes below the space would let it
    // through.
    Type("a\nb\tc\x7f");
    EXPECT_EQ(field->Text(), "abc");
}

TEST_F(InputFieldTest, ReturnEndsEditingAndSubmitsTheText) {
    Tap(kOnField);
    Type("Elm");
    PressKey(bt::Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Elm"});
    EXPECT_EQ(submitted, std::vector<std::string>{"Elm"});
    // The field keeps its text after the edit, so a second Return would submit "Elm" again if
    // focus were not checked.
    PressKey(bt::Key::Return);
    EXPECT_EQ(submitted.size(), 1u) << "an unfocused field submits nothing";
    Type("x");
    EXPECT_EQ(field->Text(), "Elm") << "no keyboard once editing ended";
}

TEST_F(InputFieldTest, PressingAnywhereElseEndsEditing) {
    Tap(kOnField);
    Type("Oak");
    Press(kOnNothing);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Oak"});
    EXPECT_TRUE(submitted.empty()) << "leaving the field is not a submit";
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, AButtonClickedAfterTypingStillReadsTheText) {
    std::string named;
    button->AddClickListener([&] { named = field->Text(); });
    Tap(kOnField);
    Type("Pine");
    // The press takes the focus and ends the edit, and the click follows on the release. By then
    // the field must still hold its text.
    Tap(kOnButton);
    EXPECT_EQ(ended, std::vector<std::string>{"Pine"});
    EXPECT_EQ(named, "Pine");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->interactable = false;
    Tap(kOnField);
    Type("x");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->Text(), "");
}

TEST_F(InputFieldTest, SwitchedOffWhileFocusedItLetsGoWithoutEndingTheEdit) {
    Tap(kOnField);
    // No frame runs after this, so the focus has to go as part of the deactivation.
    field->GetGameObject().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, SetTextShowsAtOnceAndClearingBringsThePlaceholderBack) {
    // Works without focus and without a frame: the label and placeholder are brought up to date
    // inside the call.
    field->SetText("Birch");
    EXPECT_EQ(label->text, "Birch");
    EXPECT_FALSE(hint->Enabled());
    field->SetText("");
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(hint->Enabled());
}

}  // namespace
