#pragma once
// The digging machine on the worker. Every physics step its trigger volume overlaps a dig area, it
// sinks the area's mesh around itself, pulses (at most 20 times a second) and spins its bit. It has
// to sit on the object of its trigger collider, which hears the contacts.
#include "gameplay/dig/BreakObjectBase.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class BreakMachine : public bt::Component {
public:
    // Vertices this far from the machine, horizontally, are pushed.
    static constexpr float DigRadius = 2.3f;
    static constexpr float PulseInterval = 0.05f;

    // The visible bit that spins.
    bt::Handle<bt::GameObject> nailRender;
    // Degrees per physics step.
    float rotateSpeed = 1.0f;
    // The area touched in the current step.
    bt::Handle<BreakObjectBase> area;

protected:
    void OnTriggerStaying(bt::Collider& other) override;
};
