/*
 * Takes its offset from the target on the first frame, then closes part of the remaining distance
 * on each update. Updates are registered even without a target; they return early while it is
 * missing or follow is off.
 */
#include "gameplay/player/CameraFollow.h"

#include <string>

#include "framework/Extend.h"
#include "framework/UpdateManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

void CameraFollow::OnFirstFrame() {
    if (UpdateManager* updates = UpdateManager::Instance()) updates->Regist(this, mode);
    const bt::GameObject* followed = target.Get();
    if (!followed) {
        std::string message = "CameraFollow on ";
        message.append(GetGameObject().Path()).append(": no target; the camera stays put");
        Extend::Error(message);
        return;
    }
    offset = GetTransform().Position() - followed->GetTransform().Position();
}

void CameraFollow::GameUpdate() {
    const bt::GameObject* followed = target.Get();
    if (!follow || !followed) return;
    bt::Transform& transform = GetTransform();
    const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
    const bt::Vector3 position = transform.Position();
    const bt::Vector3 goal = followed->GetTransform().Position() + offset;
    // With lerpSpeed 5 and a frame of 0.02 seconds, a tenth of the gap is closed; the clamp keeps
    // a long frame from overshooting.
    transform.SetPosition(position + (goal - position) * bt::Math::Clamp01(dt * lerpSpeed));
}
