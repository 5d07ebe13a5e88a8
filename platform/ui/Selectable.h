#pragma once
// A control the pointer can press and the event system can select: a button or an input field.
#include "platform/core/Component.h"

namespace bt {

class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag, every canvas group above it, and being active and enabled.
    bool IsInteractable() const;

protected:
    Selectable() = default;
    // A press and a release on it, while it is interactable.
    virtual void OnPointerClick() = 0;

private:
    friend class EventSystem;
};

}  // namespace bt
