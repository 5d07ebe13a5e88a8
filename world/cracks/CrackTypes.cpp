/*
 * Describes the crack components to the type registry: the members exposed by name, and checks
 * that add to a list of field problems. The check for Crack is the same Problems method that
 * CrackControl runs on the first piece it lays, so both apply one set of rules.
 */
#include "world/cracks/CrackTypes.h"

#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "world/cracks/Crack.h"
#include "world/cracks/CrackControl.h"
#include "world/cracks/RoadCracks.h"

void RegisterCrackTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<Crack>()
        .Field("length", &Crack::length)
        .Field("blendShapeCount", &Crack::blendShapeCount)
        .Field("_crack", &Crack::_crack)
        .Field("_crackMask", &Crack::_crackMask)
        .Field("corners", &Crack::corners)
        .Check([](const Crack& crack, std::vector<bt::FieldProblem>& problems) { crack.Problems(problems); });
    types.Add<CrackControl>()
        .Field("crackPrefab", &CrackControl::crackPrefab)
        .Field("openValue", &CrackControl::openValue)
        .Field("speed", &CrackControl::speed)
        .Field("range", &CrackControl::range)
        .Check([](const CrackControl& control, std::vector<bt::FieldProblem>& problems) {
            if (!control.crackPrefab) problems.push_back({"crackPrefab", "is not set: the line has no piece to lay"});
            // Written as a negation so that NaN is refused as well. At speed 0 the first node
            // would stay at 0 and the opening would never finish.
            if (!(control.speed > 0.0f)) problems.push_back({"speed", "must be above 0, or the line never opens"});
        });
    // The road is the placing template's to set, like a lock's.
    types.Add<RoadCracks>().Field("road", &RoadCracks::road).Field("cracks", &RoadCracks::cracks);
}
