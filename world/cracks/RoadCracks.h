#pragma once
// The cracks of a sand road: its lines open when the level loads with the road still sand, and close
// (the asphalt filling them) when the road turns to asphalt. A road restored as asphalt never shows
// them. It follows the road's type from before its first frame, after the road has read its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/cracks/CrackControl.h"
#include "world/roads/Road.h"

class RoadCracks : public bt::Component {
public:
    bt::Handle<Road> road;
    std::vector<bt::Handle<CrackControl>> cracks;

protected:
    void OnFirstFrame() override;

private:
    void Follow(RoadType type);
};
