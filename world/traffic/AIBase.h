#pragma once
// An agent of the traffic, taken from the object pool: a target marker that its logic places and
// a look object (drawn from `renders` on every wake, kept when the same look comes up again) whose
// navigation agent steers toward the marker. The logic itself runs in GameUpdate.
#include <vector>

#include "framework/IUpdate.h"
#include "framework/Manager/IPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class AIBase : public bt::Component, public IPool, public IUpdate {
public:
    bt::Handle<bt::GameObject> target;
    std::vector<bt::TemplateRef> renders;
    float reachDistance = 0.5f;

    void Wake() override;
    // Leaves the update dispatch, so an agent parked in its pool is not stepped.
    void Recycle() override;

    bool IsReachTargetPoint() const;
    bt::GameObject* Render() const { return render.Get(); }
    void MoveTarget(bt::Vector3 position);

protected:
    // Logs "<Type> on <path>: <problem>" as an error.
    void ReportData(const char* type, const char* problem) const;

    bt::Handle<bt::GameObject> render;
};
