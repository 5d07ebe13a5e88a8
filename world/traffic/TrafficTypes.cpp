/*
 * Describes the traffic components to the global type registry: their named fields, their base
 * types and a validity check for agents.
 */
#include "world/traffic/TrafficTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "world/traffic/AIBahaviour.h"
#include "world/traffic/AIBase.h"
#include "world/traffic/Car.h"
#include "world/traffic/CarBehaviour.h"
#include "world/traffic/Wheel.h"

void RegisterTrafficTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<AIBase>()
        .Field("target", &AIBase::target)
        .Field("renders", &AIBase::renders)
        .Field("reachDistance", &AIBase::reachDistance)
        .Check([](const AIBase& agent, auto& problems) {
            // Both tests run, so an agent with no target and no looks reports two problems.
            if (!agent.target.IsSet()) problems.push_back({"target", "is not set: the agent has nothing to head for"});
            if (agent.renders.empty()) problems.push_back({"renders", "lists no look"});
        });
    types.Add<AIBahaviour>().Base<AIBase>().Field("waitTime", &AIBahaviour::waitTime);
    types.Add<Car>().Base<AIBase>().Field("virCamera", &Car::virCamera);
    // Has no fields to list, since the tween is built in Wheel::OnCreated.
    types.Add<Wheel>();
    types.Add<CarBehaviour>().Field("wheels", &CarBehaviour::wheels).Field("smokes", &CarBehaviour::smokes);
}
