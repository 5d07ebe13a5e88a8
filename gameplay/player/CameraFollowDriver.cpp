/*
 * Eases cameraTrans towards followTarget plus followOffset from one of three engine callbacks.
 * Each callback compares followMode with its own value, so a given mode moves the camera in just
 * one of them. The offset is not taken at start: it is the stored value until GetFollowOffset is
 * called.
 */
#include "gameplay/player/CameraFollowDriver.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

void CameraFollowDriver::GetFollowOffset() {
    const bt::GameObject* camera = cameraTrans.Get();
    const bt::GameObject* followed = followTarget.Get();
    if (!camera || !followed) return;
    followOffset = camera->GetTransform().Position() - followed->GetTransform().Position();
}

void CameraFollowDriver::FollowTarget() {
    bt::GameObject* camera = cameraTrans.Get();
    const bt::GameObject* followed = followTarget.Get();
    if (!camera || !followed) return;
    bt::Transform& transform = camera->GetTransform();
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    const bt::Vector3 position = transform.Position();
    const bt::Vector3 goal = followed->GetTransform().Position() + followOffset;
    // With followSpeed 5, a step of 0.2 seconds or more lands exactly on the goal.
    transform.SetPosition(position + (goal - position) * bt::Math::Clamp01(followSpeed * dt));
}

void CameraFollowDriver::OnCreated() {
    // Filled in at creation because FollowTarget does nothing without a camera.
    if (!cameraTrans) cameraTrans = &GetGameObject();
}

void CameraFollowDriver::OnFrame() {
    if (followMode == CameraFollowMode::Update) FollowTarget();
}

void CameraFollowDriver::OnPhysicsStep() {
    if (followMode == CameraFollowMode::FixedUpdate) FollowTarget();
}

void CameraFollowDriver::OnAfterFrame() {
    if (followMode == CameraFollowMode::LateUpdate) FollowTarget();
}
