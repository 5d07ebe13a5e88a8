#pragma once
// A control that runs its listeners when it is clicked. A listener may destroy things at the end of
// the frame, but must not destroy the button itself at once.
#include <functional>

#include "platform/ui/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace bt {

class Button : public Selectable {
public:
    // `key` names the owner of the listener, for RemoveClickListeners.
    void AddClickListener(std::function<void()> listener, const void* key = nullptr) {
        onClick.Add(std::move(listener), key);
    }
    void RemoveClickListeners(const void* key) { onClick.Remove(key); }

    // What a press and a release on the button do: its listeners run, if it is interactable.
    void Click();

protected:
    void OnPointerClick() override { Click(); }

private:
    ListenerList<> onClick;
};

}  // namespace bt
