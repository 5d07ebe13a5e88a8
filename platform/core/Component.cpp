/*
 * Passes changes of the enabled flag on to the world, and gives the hooks defaults whose single
 * call marks the whole component class as ignoring that hook.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

// typeid sees the most derived type only once construction is over; a call from a base constructor
// would cache the class still being built.
ComponentClass& Component::FindClass() const {
    componentClass = &ComponentClass::Of(typeid(*this));
    return *componentClass;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The new flag is kept even when the world is not told: disabling a component on an inactive
    // object just stores false.
    if (!owner->ActiveInHierarchy() || !created || destroying) return;
    World& world = owner->GetWorld();
    if (value)
        world.ActivateComponent(*this);
    else
        world.DeactivateComponent(*this);
}

void Component::LeftAlone(ComponentHook hook) const { Class().LeavesAlone(hook); }

void Component::OnFrame() { LeftAlone(ComponentHook::Frame); }
void Component::OnPhysicsStep() { LeftAlone(ComponentHook::PhysicsStep); }
void Component::OnAfterFrame() { LeftAlone(ComponentHook::AfterFrame); }
void Component::OnTriggerEntered(Collider& /*other*/) { LeftAlone(ComponentHook::TriggerEntered); }
void Component::OnTriggerStaying(Collider& /*other*/) { LeftAlone(ComponentHook::TriggerStaying); }
void Component::OnTriggerExited(Collider& /*other*/) { LeftAlone(ComponentHook::TriggerExited); }
void Component::OnKey(const KeyEvent& /*event*/) { LeftAlone(ComponentHook::Key); }

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroying && owner->ActiveInHierarchy();
}

}  // namespace bt
