/*
 * Enters NavAreaKind and the four navigation components in the global type registry, pairing each
 * name with an enum value or a member pointer. The enum goes in before NavArea, whose kind field
 * has that type. Only public settings are listed: an agent's path and speed are worked out while
 * it runs, and the setter's agent handle is looked up by the setter itself, so neither is
 * registered here.
 */
#include "platform/nav/NavTypes.h"

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavDestinationSetter.h"
#include "platform/nav/NavigationGraph.h"

void RegisterNavTypes() {
    using namespace bt;
    EnumInfo<NavAreaKind>::Register("NavAreaKind", {{"Walkable", NavAreaKind::Walkable},
                                                    {"Road", NavAreaKind::Road},
                                                    {"Obstacle", NavAreaKind::Obstacle}});
    TypeRegistry& types = TypeRegistry::Global();
    types.Add<NavigationGraph>()
        .Field("cellSize", &NavigationGraph::cellSize)
        .Field("obstacleLayers", &NavigationGraph::obstacleLayers);
    types.Add<NavArea>()
        .Field("kind", &NavArea::kind)
        .Field("center", &NavArea::center)
        .Field("size", &NavArea::size);
    types.Add<NavAgent>()
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("turningRate", &NavAgent::turningRate)
        .Field("arrivalRadius", &NavAgent::arrivalRadius)
        .Field("radius", &NavAgent::radius)
        .Field("repathDistance", &NavAgent::repathDistance)
        .Field("walkable", &NavAgent::walkable)
        .Field("road", &NavAgent::road);
    types.Add<NavDestinationSetter>().Field("target", &NavDestinationSetter::target);
}
