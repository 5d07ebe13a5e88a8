/*
 * Connects a lock to its road by turning each change of the road's type into an UnLock call, which
 * derived classes answer in their own way.
 */
#include "world/locks/LockObject.h"

#include "framework/Extend.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void LockObject::LockStart() {
    Road* followed = road.Get();
    if (!followed) {
        ReportData("LockObject", "road is not set, so it never unlocks");
        return;
    }
    // Any type other than AsphaltRoad arrives as UnLock(false).
    followed->roadType.Regist(Changeable<RoadType>::Listener::Keyed(
        this, [self = bt::Handle<LockObject>(this)](RoadType, RoadType after) {
            if (LockObject* live = self.Get()) live->UnLock(after == RoadType::AsphaltRoad);
        }));
}

void LockObject::ReportData(const char* type, const std::string& problem) const {
    std::string text(type);
    Extend::Error(text.append(" on ").append(GetGameObject().Path()).append(": ").append(problem));
}

bool LockObject::PastRestore() const {
    // Exactly 1.0 still counts as restoring.
    return GetGameObject().GetWorld().GetClock().Time() > 1.0f;
}
