#pragma once
// The world's active virtual cameras, in the order they became active. Kept as a frame system so
// it lives and dies with its world; it takes no part in the frame itself. Installed by the engine.
#include <vector>

#include "platform/core/FrameSystem.h"

namespace bt {

class VirtualCamera;

class VirtualCameras final : public FrameSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::VirtualCameras;
    VirtualCameras() : FrameSystem(Slot, FrameStage::None) { active.reserve(8); }

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // Highest priority; the latest activated among equals; nullptr when none is active.
    VirtualCamera* Highest() const;

private:
    // Cameras take themselves out when disabled or destroyed, so these never dangle.
    std::vector<VirtualCamera*> active;
};

}  // namespace bt
