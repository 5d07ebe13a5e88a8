#pragma once
// Makes its object move under physics: gravity, velocity, and bumping into solid colliders. The
// colliders on its object and below it (down to the next rigid body) move with it. Bodies slide
// and bounce but never turn: their rotation is whatever the transform is given. A body that has
// stayed slow for a moment falls asleep and costs nothing until something moves it again. A body
// that is disabled (or its object deactivated) loses its velocity, so a pooled piece starts still.
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace bt {

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // above 0; shares out the push when two bodies meet
    bool useGravity = true;
    // Moved only through its transform: pushes other bodies, is never pushed, keeps no velocity.
    bool isKinematic = false;
    float drag = 0.0f;  // at or above 0; velocity shrinks by 1 / (1 + drag * seconds)
    // 0 to 1: the share of the speed into a surface that comes back out of it.
    float bounciness = 0.2f;
    // At or above 0: how hard sliding along a surface is braked, as a share of the push into it.
    float friction = 0.5f;

    Vector3 Velocity() const { return velocity; }
    void SetVelocity(const Vector3& value);
    // An instantaneous change of velocity, whatever the mass.
    void AddVelocityChange(const Vector3& delta) { SetVelocity(velocity + delta); }
    bool IsSleeping() const { return sleeping; }
    void WakeUp();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsSystem;
    friend class ContactSolver;

    void CheckFields() const;
    // The fields as the simulation uses them, with the replacements CheckFields reports.
    float InverseMass() const { return mass > 0.0f ? 1.0f / mass : 1.0f; }
    float Drag() const { return drag > 0.0f ? drag : 0.0f; }
    float Bounce() const { return bounciness > 0.0f ? (bounciness < 1.0f ? bounciness : 1.0f) : 0.0f; }
    float Friction() const { return friction > 0.0f ? friction : 0.0f; }
    bool Simulated() const { return registered && !isKinematic && !sleeping; }

    Vector3 velocity;
    bool registered = false;
    bool sleeping = false;
    bool wokeUp = false;     // left its sleep since the last step: what rested on it wakes too
    bool justSlept = false;  // fell asleep in this step; restBounds still to be measured
    bool hadGravity = true;
    bool moved = false;    // kinematic: its transform changed since the last step
    int slowSteps = 0;     // consecutive steps below the sleep speed
    Vector3 stepStart;     // where the step found it
    Vector3 position;      // where the step has moved it so far
    Vector3 shapeOrigin;   // where its colliders' shapes of this step were taken
    Matrix4x4 lastMatrix;  // its world matrix as the last step left it, to notice moves from outside
    Bounds restBounds;     // around its solid colliders while it sleeps
};

}  // namespace bt
