#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace bt {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

ComponentClass& Component::FindClass() const {
    componentClass = &ComponentClass::Of(typeid(*this));
    return *componentClass;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner->ActiveInHierarchy() || !created || destroying) return;
    World& world = owner->GetWorld();
    if (value)
        world.ActivateComponent(*this);
    else
        world.DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroying && owner->ActiveInHierarchy();
}

}  // namespace bt
