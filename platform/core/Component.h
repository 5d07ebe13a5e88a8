#pragma once
// Base of every behaviour on a scene object. The world calls the hooks below; each defaults to
// nothing, so a component overrides only what it needs.
#include <cstddef>
#include <cstdint>

#include "platform/core/Object.h"

namespace bt {

class GameObject;
class Transform;
class Collider;
class ComponentClass;
struct KeyEvent;

// The hooks that walks over many components call; a class that overrides none of them is skipped.
enum class ComponentHook : std::uint8_t { Frame, PhysicsStep, AfterFrame, TriggerEntered, TriggerStaying, TriggerExited, Key };
constexpr std::size_t ComponentHookCount = static_cast<std::size_t>(ComponentHook::Key) + 1;  // Key is the last
constexpr std::uint32_t HookBit(ComponentHook hook) { return 1u << static_cast<unsigned>(hook); }

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // True from the moment destruction is asked for, also while it waits for the end of the frame.
    bool IsDestroying() const { return destroying; }
    // Its most derived class, for lookups by class (ComponentClass.h).
    ComponentClass& Class() const { return componentClass ? *componentClass : FindClass(); }

protected:
    // Once, when the component first lives on an active object (at once when added to one).
    virtual void OnCreated() {}
    // Each time it becomes enabled on an active object, right after OnCreated the first time.
    virtual void OnEnabled() {}
    // Once, at the start of the first frame it takes part in.
    virtual void OnFirstFrame() {}
    // The hooks below run for many components many times a frame. Their empty defaults tell the
    // component's class that it leaves them alone (ComponentHook), so walks skip it from then on.
    virtual void OnFrame();
    virtual void OnPhysicsStep();
    virtual void OnAfterFrame();
    virtual void OnDisabled() {}
    // When it is destroyed, if OnCreated ran.
    virtual void OnDestroying() {}
    virtual void OnTriggerEntered(Collider& other);
    virtual void OnTriggerStaying(Collider& other);
    virtual void OnTriggerExited(Collider& other);
    virtual void OnKey(const KeyEvent& event);

private:
    friend class GameObject;
    friend class World;
    friend class ComponentHooks;

    ComponentClass& FindClass() const;
    void LeftAlone(ComponentHook hook) const;

    GameObject* owner = nullptr;
    mutable ComponentClass* componentClass = nullptr;  // found at the first lookup, once constructed
    std::size_t orderIndex = 0;  // place in the world's creation-ordered list
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledHookRan = false;  // OnEnabled ran and OnDisabled has not yet answered it
    bool destroying = false;
};

// The physics facility delivers trigger contacts through this, since the hooks are protected.
class ComponentHooks {
public:
    static void TriggerEntered(Component& c, Collider& other) { c.OnTriggerEntered(other); }
    static void TriggerStaying(Component& c, Collider& other) { c.OnTriggerStaying(other); }
    static void TriggerExited(Component& c, Collider& other) { c.OnTriggerExited(other); }
};

}  // namespace bt
