/*
 * Ties a road's crack lines to its type by listening to `roadType` and passing each new value to
 * Follow, which opens or closes the lines.
 */
#include "world/cracks/RoadCracks.h"

#include "framework/Changeable.h"
#include "framework/Extend.h"
#include "platform/core/GameObject.h"

void RoadCracks::OnFirstFrame() {
    Road* followed = road.Get();
    if (!followed) {
        Extend::Error("RoadCracks on " + GetGameObject().Path() + ": road is not set, so its cracks never open");
        return;
    }
    followed->roadType.Regist(Changeable<RoadType>::Listener::Keyed(
        this, [self = bt::Handle<RoadCracks>(this)](RoadType, RoadType after) {
            if (RoadCracks* live = self.Get()) live->Follow(after);
        }));
}

void RoadCracks::Follow(RoadType type) {
    for (const auto& handle : cracks) {
        CrackControl* line = handle.Get();
        if (!line) continue;
        const CrackControl::Phase phase = line->GetPhase();
        // Only a closed line is opened, so a repeated sand value does not restart one already
        // open. Other road types leave the lines as they are.
        if (type == RoadType::SandRoad && phase == CrackControl::Phase::Closed) line->Open(false);
        if (type == RoadType::AsphaltRoad && phase != CrackControl::Phase::Closed) line->Close();
    }
}
