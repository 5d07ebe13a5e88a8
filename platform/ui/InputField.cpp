/*
 * Edits a string from the frame's typed text and keys, and keeps the label and the placeholder
 * showing it. Focus is not stored here but in the current event system, so Focus, EndEdit and
 * OnDisabled all go through that.
 */
#include "platform/ui/InputField.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace bt {
namespace {

// Removes one UTF-8 code point: first the trailing bytes of the form 10xxxxxx, then the lead byte.
// For C3 A9 that takes off A9, then C3.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::SetText(std::string value) {
    text = std::move(value);
    ShowText();
}

void InputField::ShowText() {
    if (TextLabel* label = textLabel.Get()) label->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

bool InputField::IsFocused() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->FocusedField() == this;
}

void InputField::Focus() {
    EventSystem* events = EventSystem::Current();
    if (!events || !IsInteractable() || events->FocusedField() == this) return;
    // Selecting comes first: it makes the previously focused field end its edit, which works only
    // while that field still holds the focus.
    events->SetSelectedGameObject(&GetGameObject());
    events->focused = this;
}

void InputField::EndEdit() {
    EventSystem* events = EventSystem::Current();
    if (!events || events->FocusedField() != this) return;
    // The focus goes before the listeners run, so a listener calling EndEdit again gets an early
    // return, not a second round.
    events->focused.Reset();
    composition.clear();
    // A copy: a listener may change the text while the others still read it.
    const std::string finished = text;
    onEndEdit.Invoke(finished);
}

void InputField::OnDisabled() {
    EventSystem* events = EventSystem::Current();
    if (events && events->FocusedField() == this) events->focused.Reset();
    composition.clear();
}

void InputField::TakeKeyboard(const Input& input) {
    if (input.CompositionText() != composition) composition.assign(input.CompositionText());
    // Typed text goes in before the keys are looked at, so a Backspace of the same frame removes
    // the last character just typed.
    const size_t before = text.size();
    // Control characters come as keys, not as text.
    for (char c : input.TypedText())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text.push_back(c);
    bool changed = text.size() != before;
    bool ended = false;
    for (const KeyEvent& event : input.KeyEvents()) {
        if (!event.down) continue;
        if (event.key == Key::Backspace && !text.empty()) {
            RemoveLastCharacter(text);
            changed = true;
        } else if (event.key == Key::Return || event.key == Key::KeypadEnter) {
            ended = true;
        }
    }
    if (changed) ShowText();
    if (!ended || !IsFocused()) return;
    EndEdit();
    // Copied after EndEdit, so submit listeners get any text that an end-edit listener has put in.
    const std::string submitted = text;
    onSubmit.Invoke(submitted);
}

}  // namespace bt
