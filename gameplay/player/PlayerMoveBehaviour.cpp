/*
 * Moves the worker in two beats that share _moveDir and _animSpeed. Stick input is turned to the
 * camera's heading and blended into _moveDir, which also sets the facing and the walk animation.
 * The physics step then moves the object along _moveDir, scaled by Step and trimmed by
 * KeepOutOfWalls. Disabling clears both values, so the worker starts again from rest.
 */
#include "gameplay/player/PlayerMoveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "framework/JoyStickLink.h"
#include "framework/Layer.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {
// How fast the stick's direction and the worker's facing catch up, per second.
constexpr float Smoothing = 10.0f;
constexpr float StillThreshold = 0.1f;
constexpr float WalkBoost = 0.5f;
constexpr float WalkThreshold = 0.05f;
constexpr float TurnThreshold = 0.01f;
}  // namespace

void PlayerMoveBehaviour::OnJoyStickInput(bt::Vector2 inputDir) {
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    // At 60 frames a second about a sixth of the gap closes per call. The clamp stops a long frame
    // from overshooting: 0.2 s would otherwise give 2.
    const float blend = bt::Math::Clamp01(dt * Smoothing);
    const bt::Vector3 target =
        bt::Quaternion::Euler(0.0f, CameraYaw(), 0.0f) * bt::Vector3{inputDir.x, 0.0f, inputDir.y};
    _moveDir = _moveDir + (target - _moveDir) * blend;

    const float strength = _moveDir.Magnitude() / MaxInput;
    // A _moveDir of length 25 gives 0.5 and so 1.0 with the boost; one of length 4 gives 0.08 and
    // counts as standing still.
    _animSpeed = strength > StillThreshold ? strength + WalkBoost : 0.0f;
    ShowWalk();

    // A vector of almost no length has no direction to look along, so the last facing is kept.
    if (_moveDir.Magnitude() > TurnThreshold) {
        bt::Transform& transform = GetTransform();
        transform.SetRotation(
            bt::Quaternion::Slerp(transform.Rotation(), bt::Quaternion::LookRotation(_moveDir), blend));
    }
    if (_moveDir.Magnitude() > MaxInput) _moveDir = _moveDir.Normalized() * MaxInput;
}

void PlayerMoveBehaviour::OnCreated() {
    animator = GetGameObject().GetComponentInChildren<bt::Animator>(true);
    JoyStickLink& joyStick = JoyStickLink::Current();
    if (bt::GameObject* panel = joyStick.Panel()) panel->SetActive(true);
    bt::Handle<PlayerMoveBehaviour> self(this);
    joyStick.OnJoyStickInput(*this, [self](bt::Vector2 inputDir) {
        // A frozen worker neither walks nor turns.
        PlayerMoveBehaviour* move = self.Get();
        if (move && move->IsActiveAndEnabled()) move->OnJoyStickInput(inputDir);
    });
}

void PlayerMoveBehaviour::OnPhysicsStep() {
    // _animSpeed is either 0 or above 0.6, so this stops exactly the steps for which the stick
    // counted as still.
    if (_animSpeed <= WalkThreshold) return;
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    GetTransform().Translate(KeepOutOfWalls(_moveDir * Step(dt)));
}

void PlayerMoveBehaviour::OnDisabled() {
    _animSpeed = 0.0f;
    _moveDir = bt::Vector3::Zero();
    ShowWalk();
}

float PlayerMoveBehaviour::CameraYaw() {
    const bt::Camera* camera = bt::Camera::Main();
    return camera ? camera->GetTransform().LocalEulerAngles().y : 0.0f;
}

void PlayerMoveBehaviour::ShowWalk() const {
    if (bt::Animator* walk = animator.Get()) walk->SetFloat("Speed", _animSpeed);
}

float PlayerMoveBehaviour::Step(float dt) const {
    const bt::Transform& transform = GetTransform();
    bt::RaycastHit hit;
    // At speed 1 a dig area 3 units ahead leaves a tenth of the open-ground step, at 2 units
    // nothing, and at 1 unit the factor is -0.1, which moves the worker backwards.
    if (bt::Physics::Raycast(transform.Position(), transform.Forward(), hit, DigLookAhead, 1u << Layer::Dig))
        return (speed / 10.0f) * (hit.distance - DigStandOff) * (dt * SpeedOffset);
    return dt * SpeedOffset * speed;
}

bt::Vector3 PlayerMoveBehaviour::KeepOutOfWalls(bt::Vector3 move) const {
    bt::Vector3 normal;
    const float length = move.Magnitude();
    const float free = WallFreeLength(move, &normal);
    // A step of no length also leaves here, before the division by length. Past this point a wall
    // was hit, so normal is filled in.
    if (free >= length) return move;
    const bt::Vector3 direction = move / length;
    const bt::Vector3 reach = direction * free;
    // What is left goes along the wall, as far as nothing else is in the way.
    bt::Vector3 slide = move - reach;
    // Takes out the part that points into the wall: with a normal of (-1, 0, 0), a rest of (3, 0,
    // 4) becomes (0, 0, 4).
    slide = slide - normal * bt::Vector3::Dot(slide, normal);
    const float slideLength = slide.Magnitude();
    // Walking straight at the wall leaves nothing to slide, and the division below needs a length.
    if (slideLength <= 1e-6f) return reach;
    return reach + slide * (std::min(WallFreeLength(slide, nullptr), slideLength) / slideLength);
}

float PlayerMoveBehaviour::WallFreeLength(bt::Vector3 move, bt::Vector3* wallNormal) const {
    const float length = move.Magnitude();
    if (length <= 1e-6f) return length;
    const bt::Vector3 origin = GetTransform().Position() + bt::Vector3::Up() * WallRayHeight;
    const bt::Vector3 direction = move / length;
    bt::RaycastHit hit;
    // Far enough to see a wall met at a slant; one met at a graze lets the worker pass along it.
    if (!bt::Physics::Raycast(origin, direction, hit, length + WallLookAhead, 1u << Layer::Wall)) return length;
    if (wallNormal) *wallNormal = hit.normal;
    // The clearance is kept square to the wall, whatever the angle the worker comes in at.
    const float facing = std::abs(bt::Vector3::Dot(direction, hit.normal));
    // With a facing of 0.5 and a hit at 1.5, the worker may go 1.5 - 0.5 / 0.5 = 0.5. A worker
    // already too near gets 0 rather than a push back, and the floor on facing prevents a division
    // by zero.
    return std::clamp(hit.distance - WallClearance / std::max(facing, 1e-3f), 0.0f, length);
}

