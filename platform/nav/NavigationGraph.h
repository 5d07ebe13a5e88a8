#pragma once
// The walkable layout that agents find their paths through. It is rebuilt with Scan whenever the
// layout changes, which is after each level load. The graph itself arrives with the agents; until
// then a scan only counts itself, so the runner and tests can see that the level asked for one.
#include "platform/core/Component.h"

namespace bt {

class NavigationGraph : public Component {
public:
    void Scan() { ++scanCount; }
    int ScanCount() const { return scanCount; }

private:
    int scanCount = 0;
};

}  // namespace bt
