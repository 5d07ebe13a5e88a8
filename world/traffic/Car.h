#pragma once
// A car: drives from a toll's start point to another toll's exit point, keeps its end toll's arm up
// while within 5 units of its final point and goes back to the pool on arrival. A first car drives
// through its path points first, calling onHalfAnim at each, with its virtual camera following.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "world/traffic/AIBase.h"

class Toll;

class Car : public AIBase {
public:
    using HalfAnimAction = std::function<void(Car&)>;

    bt::Handle<Toll> endToll;
    std::vector<bt::Vector3> animPath;
    bt::Handle<bt::GameObject> virCamera;
    bt::Vector3 offset;
    HalfAnimAction onHalfAnim;

    void Wake() override;
    void Recycle() override;
    void GameUpdate() override;

    void SetEndToll(Toll& toll);
    // positions[0] becomes the target, the rest the path; needs at least one position.
    void SetAnimPath(Toll& toll, HalfAnimAction halfAnim, const std::vector<bt::Vector3>& positions);
    bt::Vector3 renderPos() const;

protected:
    void OnCreated() override;
};
