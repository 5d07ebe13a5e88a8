#pragma once
// A capacity in room units, taken from an upgrade; several containers may share one.
#include <limits>
#include <memory>

#include "gameplay/upgrades/UpgradeBase.h"
#include "gameplay/upgrades/UpgradeType.h"
#include "platform/core/Component.h"

class ContainerRoomLimit : public bt::Component {
public:
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    UpgradeType upgradeType = UpgradeType::None;
    std::shared_ptr<UpgradeBase> upgradeBase;

    // The upgrade's value, truncated; Unlimited for None and for an upgrade that could not be made.
    int Room() const;

protected:
    // Makes the upgrade class named like upgradeType.
    void OnCreated() override;
};
