#pragma once
// The upgrade panel lives in ui/, where world may not reach: the panel attaches here when it is
// built, and the repair shop shows it through this link. Without a panel, showing does nothing.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class UpgradePanelLink {
public:
    // The one link of the world; a statics reset empties it.
    static UpgradePanelLink& Current();

    // By the panel, whose scene object is `owner`: the link forgets it once that is destroyed.
    void Attach(bt::GameObject& owner, std::function<void()> show);
    // False when no panel is attached.
    bool Show() const;

private:
    bt::Handle<bt::GameObject> owner;
    std::function<void()> show;
};
