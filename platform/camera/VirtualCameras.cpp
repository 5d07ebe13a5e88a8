/*
 * Keeps an ordered list of active cameras and scans it for the one to show.
 */
#include "platform/camera/VirtualCameras.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"

namespace bt {

void VirtualCameras::Add(VirtualCamera& camera) {
    // Removing first prevents duplicates and moves a camera added again to the end, making it the
    // latest.
    Remove(camera);
    active.push_back(&camera);
}

void VirtualCameras::Remove(VirtualCamera& camera) {
    active.erase(std::remove(active.begin(), active.end(), &camera), active.end());
}

VirtualCamera* VirtualCameras::Highest() const {
    VirtualCamera* best = nullptr;
    // Equal priority replaces the earlier find: 10, 20, 20 gives the third.
    for (VirtualCamera* camera : active)
        if (!best || camera->priority >= best->priority) best = camera;
    return best;
}

}  // namespace bt
