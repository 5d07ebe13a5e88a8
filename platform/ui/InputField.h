#pragma once
// A one-line text entry. A click focuses it; while focused, typed text goes in, Backspace takes off the
// last character and Return ends the editing. What an input method is still composing is not text
// yet: the renderer shows it after the text, with the caret, while the field is focused. Pressing anywhere else ends it too. The end-edit
// listeners get the text whenever editing ends, except when the field is switched off while focused.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiCanvasTypes.h"

namespace bt {

class Input;

class InputField : public Selectable {
public:
    Handle<TextLabel> textLabel;  // shows the text
    Handle<Graphic> placeholder;  // shown only while the text is empty

    const std::string& Text() const { return text; }
    // The input method's uncommitted text while focused; empty otherwise.
    const std::string& Composition() const { return composition; }
    void SetText(std::string value);

    bool IsFocused() const;
    // Takes the keyboard and becomes the selected object, if it is interactable and an event
    // system is there to deliver the keys.
    void Focus();
    // Gives the keyboard back and tells the end-edit listeners; nothing when it is not focused.
    void EndEdit();

    void AddEndEditListener(std::function<void(const std::string&)> listener, const void* key = nullptr) {
        onEndEdit.Add(std::move(listener), key);
    }
    void RemoveEndEditListeners(const void* key) { onEndEdit.Remove(key); }
    // Return (or the keypad's Enter) ended the edit: after the end-edit listeners, with the text.
    void AddSubmitListener(std::function<void(const std::string&)> listener, const void* key = nullptr) {
        onSubmit.Add(std::move(listener), key);
    }

protected:
    void OnCreated() override { ShowText(); }
    void OnDisabled() override;
    void OnPointerClick() override { Focus(); }

private:
    friend class EventSystem;
    friend void ::RegisterUiCanvasTypes();

    void TakeKeyboard(const Input& input);
    void ShowText();

    std::string text;
    std::string composition;
    ListenerList<const std::string&> onEndEdit;
    ListenerList<const std::string&> onSubmit;
};

}  // namespace bt
