/*
 * Describes the road to the type registry: first the enum's names, copied from RoadTypeNames, then
 * the component with its base, its fields by name and a data check. A field name here must match
 * the name used in the data.
 */
#include "world/roads/RoadTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "world/roads/Road.h"

void RegisterRoadTypes() {
    std::vector<bt::EnumInfo<RoadType>::Entry> names;
    for (const auto& [name, type] : RoadTypeNames) names.emplace_back(std::string(name), type);
    bt::EnumInfo<RoadType>::Register("RoadType", std::move(names));

    bt::TypeRegistry::Global()
        .Add<Road>()
        .Base<PlayerRoad>()
        .Field("plane", &Road::plane)
        .Field("paintAsphaltRoad", &Road::paintAsphaltRoad)
        .Field("materials", &Road::materials)
        .Field("nameLabel", &Road::nameLabel)
        .Field("finishValue", &Road::finishValue)
        .Field("targetTrans", &Road::targetTrans)
        .Check([](const Road& road, auto& problems) {
            // The same limit that GetFarestPos reports at run time, found here from the data
            // alone.
            if (road.targetTrans.size() < 2)
                problems.push_back({"targetTrans", "needs at least two points for the cars' turning point, has " +
                                                       std::to_string(road.targetTrans.size())});
        });
}
