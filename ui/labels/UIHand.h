#pragma once
// A hand picture on the canvas that follows the pointer while it is on the screen.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectLayout.h"

class UIHand : public bt::Component {
public:
    bool enable = false;
    bt::Handle<bt::RectLayout> hand;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
