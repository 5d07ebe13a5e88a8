/*
 * Builds a JSON snapshot of the live worker from its position and the containers on its back,
 * changing nothing.
 */
#include "gameplay/player/WorkerReport.h"

#include "gameplay/player/Player.h"
#include "platform/core/Transform.h"

nlohmann::json WorkerReport() {
    const Player* worker = Player::Active();
    if (!worker) return nullptr;
    const bt::Vector3 position = worker->GetTransform().Position();
    // Starting from an empty object makes a worker without a back report {} instead of null.
    nlohmann::json report = {{"position", {position.x, position.y, position.z}},
                             {"carries", nlohmann::json::object()}};
    if (const ContainerController* back = worker->container.Get())
        for (const auto& [type, container] : back->containerMap)
            if (const ContainerObject* held = container.Get())
                report["carries"][StackObjectTypeName(type)] = held->container.Room();
    return report;
}
