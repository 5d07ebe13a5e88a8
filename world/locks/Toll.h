#pragma once
// A toll gate at a road's end: it grows into place when its road finishes and joins the scene
// manager's tolls, where cars start (born) and end (die). Each car that leaves for the town lifts
// its barrier arm and, once the arm is up, drops a coin into the toll's money container. A toll
// without born or die is a data error: it stays inert, reported once.
#include "gameplay/containers/ContainerObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "world/locks/LockObject.h"

class Toll : public LockObject {
public:
    bt::Handle<bt::GameObject> render;
    bt::Handle<bt::BoxCollider> boxCollider;
    bt::Handle<ContainerObject> container;
    bt::Handle<bt::GameObject> trap;
    bt::Vector3 upAngle{-90.0f, 0.0f, 0.0f};
    bt::Handle<bt::GameObject> born;
    bt::Handle<bt::GameObject> die;
    bt::TweenHandle upTween;
    bt::TweenHandle downTween;

    void UnLock(bool unlock) override;
    // Lifts the arm (again, from where it is) and lowers it over 3 s once up; toCity also drops a
    // coin at the car start point. A call within 0.3 s of the last cancels that one's coin.
    void TrapAnim(bool toCity);
    // Whether it has joined the traffic.
    bool Unlocked() const { return unlocked; }
    bool HasRoute() const { return born && die; }

private:
    bool unlocked = false;
    bool reported = false;
};
