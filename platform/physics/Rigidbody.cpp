/*
 * Joins a body to its world's PhysicsSystem while it is enabled, and wakes it when its velocity is
 * set. CheckFields only warns about bad values; the header's accessors replace them at each use.
 */
#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace bt {

void Rigidbody::SetVelocity(const Vector3& value) {
    velocity = value;
    WakeUp();
}

void Rigidbody::WakeUp() {
    // A body already awake keeps its slowSteps count, and wokeUp marks real awakenings only.
    if (!sleeping) return;
    sleeping = false;
    wokeUp = true;
    slowSteps = 0;
}

void Rigidbody::OnEnabled() {
    CheckFields();
    if (auto* system = GetGameObject().GetWorld().GetSystem<PhysicsSystem>()) system->AddBody(*this);
}

void Rigidbody::OnDisabled() {
    if (auto* physics = GetGameObject().GetWorld().GetSystem<PhysicsSystem>()) physics->RemoveBody(*this);
}

void Rigidbody::CheckFields() const {
    const auto report = [this](const char* field, float value, const char* rule) {
        Log::Warning("Rigidbody on \"" + GetGameObject().Path() + "\": " + field + " " +
                     std::to_string(value) + " " + rule);
    };
    // Negated comparisons catch NaN too, which the accessors replace in the same way.
    if (!(mass > 0.0f)) report("mass", mass, "is not above 0; 1 is used");
    if (!(drag >= 0.0f)) report("drag", drag, "is below 0; 0 is used");
    if (!(bounciness >= 0.0f && bounciness <= 1.0f))
        report("bounciness", bounciness, "is outside 0 to 1; it is clamped");
    if (!(friction >= 0.0f)) report("friction", friction, "is below 0; 0 is used");
}

}  // namespace bt
