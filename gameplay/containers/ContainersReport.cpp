/*
 * Walks the transform tree depth first from each root and gathers the piece counts into one JSON
 * object.
 */
#include "gameplay/containers/ContainersReport.h"

#include <vector>

#include "gameplay/containers/ContainerObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
void Collect(const bt::Transform& node, nlohmann::json& report) {
    std::vector<ContainerObject*> found;
    node.Owner().GetComponents<ContainerObject>(found);
    for (const ContainerObject* container : found)
        if (container->save && !container->ID.empty()) report[container->ID] = container->container.Room();
    // Children are visited whether or not this node has a container.
    for (const bt::Transform* child : node.Children()) Collect(*child, report);
}
}  // namespace

nlohmann::json ContainersReport(bt::World& world) {
    // Made an object explicitly: a default json value is null, and a world without saved
    // containers should give {}.
    nlohmann::json report = nlohmann::json::object();
    for (const bt::Transform* root : world.RootTransforms()) Collect(*root, report);
    return report;
}
