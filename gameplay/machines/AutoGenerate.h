#pragma once
// A source that puts a new piece into a container at a fixed interval while it is enabled, the
// first on the frame after it is enabled. A piece its full container refuses goes back to its pool.
#include "framework/IUpdate.h"
#include "gameplay/containers/ContainerObject.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AutoGenerate : public bt::Component, public IUpdate {
public:
    StackObjectType stackObjectType = StackObjectType::Money;
    // Where new pieces go.
    bt::Handle<ContainerObject> containerObject;
    // Seconds between two pieces.
    float interval = 1.0f;
    float lastUpdateTime = 0.0f;

    void GameUpdate() override;

protected:
    void OnEnabled() override;
    // While the game shuts down the dispatcher may be gone; asking for it would make a new one.
    void OnDisabled() override;

private:
    float Now() const;
};
