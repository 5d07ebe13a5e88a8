#pragma once
// A label in the world that rides along with an object at the distance it had at creation, without
// taking over its rotation, and refreshes its text each physics step.
#include "framework/IUpdate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/text/WorldTextLabel.h"

class WorldUI : public bt::Component, public IUpdate {
public:
    bt::Vector3 offset;
    // Set in the scene.
    bt::Handle<bt::GameObject> follow;
    // The first text label among the label's children (its own object included), found at creation.
    bt::Handle<bt::WorldTextLabel> text;

    void GameUpdate() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroying() override;
    virtual void Text() = 0;
};
