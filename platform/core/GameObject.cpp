/*
 * Keeps an object's components and its effective active state, and tells the world when either
 * changes. SetActive and a new parent both lead to RefreshActiveInHierarchy, which acts only on a
 * real change and passes it down the tree through SetHierarchyActive. The hooks its components may
 * use are cached as one mask.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ComponentClass.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bt {

GameObject::GameObject(World& world, std::string name) : world(world), transform(*this), name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("layer " + std::to_string(value) + " of \"" + Path() + "\" is outside 0 to 31");
        return;
    }
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) path = t->Owner().Name() + "/" + path;
    return path;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set first, as the component's GetTransform and SetEnabled dereference the owner unchecked.
    ref.owner = this;
    ref.Class();  // fully constructed now, so its class is the most derived one
    components.push_back(std::move(component));
    // HooksLearnt() starts at 1, so 0 never matches and the next MayUse rebuilds the mask.
    usedHooksLearnt = 0;
    world.ComponentAttached(ref);
    return ref;
}

void GameObject::LearnUsedHooks() const {
    usedHooks = 0;
    for (const auto& c : components) usedHooks |= c->Class().UsedHooks();
    usedHooksLearnt = ComponentClass::HooksLearnt();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    bool active = activeSelf && (!parent || parent->Owner().activeInHierarchy);
    if (active != activeInHierarchy) SetHierarchyActive(active);
}

void GameObject::SetHierarchyActive(bool active) {
    // Stored before the hooks run: a hook that switches the object back changes this flag, which
    // ends the outer walk.
    activeInHierarchy = active;
    // Index walks: a hook may add components to this object or children to its transform.
    for (size_t i = 0; i < components.size() && activeInHierarchy == active; ++i) {
        Component& c = *components[i];
        if (active)
            world.ActivateComponent(c);
        else
            world.DeactivateComponent(c);
    }
    // Children compare against the flag as it now stands, not against `active`.
    for (size_t i = 0; i < transform.children.size(); ++i) transform.children[i]->Owner().RefreshActiveInHierarchy();
}

}  // namespace bt
