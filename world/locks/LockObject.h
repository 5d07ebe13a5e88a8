#pragma once
// Something of the level tied to one road: locked while the road is sand, unlocked once it is
// asphalt. It registers on the road's type before its first frame, which puts it into its road's
// state at once, and hears the road finish later.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/roads/Road.h"

class LockObject : public bt::Component {
public:
    bt::Handle<Road> road;

    virtual void UnLock(bool unlock) = 0;

protected:
    void OnFirstFrame() override { LockStart(); }
    virtual void LockStart();
    // Logs "<Type> on <path>: <problem>" as an error.
    void ReportData(const char* type, const std::string& problem) const;
    // Whether the game has run for more than a second: a later unlock is a road finished in play,
    // an earlier one a level restored from the stored settings.
    bool PastRestore() const;
};
