#pragma once
// Turns the joystick into smoothed movement seen from the main camera, and slows the worker in
// front of a dig area, pushing it back when it comes closer than two units. The worker is a
// kinematic body, so walls (the Wall layer) stop it by a ray ahead of each step; it slides along them.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class PlayerMoveBehaviour : public bt::Component {
public:
    // Distance per second per unit of _moveDir at speed 1: at most 50 * 0.07 = 3.5 units a second.
    static constexpr float SpeedOffset = 0.07f;
    // The joystick's useful reach in canvas units, and so the longest _moveDir.
    static constexpr float MaxInput = 50.0f;
    // Units ahead at which a dig area starts to slow the worker; closer than half of it pushes back.
    static constexpr float DigLookAhead = 4.0f;
    static constexpr float DigStandOff = 2.0f;
    // How near the worker's centre comes to a wall, and the height its rays look from.
    static constexpr float WallClearance = 0.5f;
    static constexpr float WallRayHeight = 0.5f;
    static constexpr float WallLookAhead = 2.5f;

    // World space, at most MaxInput long.
    bt::Vector3 _moveDir;
    // 0 while barely pushed, else |_moveDir| / MaxInput + 0.5; the walk runs above 0.05.
    float _animSpeed = 0.0f;
    // Halved while the worker paints.
    float speed = 1.0f;
    // The model's walk reads _animSpeed as its "Speed"; found below this object at creation.
    bt::Handle<bt::Animator> animator;

    // The joystick's offset in canvas units, each frame.
    void OnJoyStickInput(bt::Vector2 inputDir);

protected:
    // Shows the joystick and listens to it.
    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnDisabled() override;

private:
    // The main camera's turn about the vertical axis; 0 without a main camera.
    static float CameraYaw();
    void ShowWalk() const;
    // Per unit of _moveDir over dt, slowed or reversed by a dig area ahead.
    float Step(float dt) const;
    // `move` without what would take the worker into a wall: cut short, or slid along the wall.
    bt::Vector3 KeepOutOfWalls(bt::Vector3 move) const;
    // The length of `move` the worker can go before it comes within WallClearance of a wall.
    float WallFreeLength(bt::Vector3 move, bt::Vector3* wallNormal) const;
};
