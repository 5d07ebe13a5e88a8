#pragma once
// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace bt {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return world; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);  // 0 to 31; anything else is logged and ignored

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Survives level changes: World::ClearLevel() keeps it.
    bool SurvivesLevelChange() const { return survivesLevelChange; }
    void SetSurvivesLevelChange(bool value) { survivesLevelChange = value; }
    bool IsDestroying() const { return destroying; }

    // "a/b/c" from the root of the hierarchy, for messages and lookups.
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds an already constructed component (factories of the type registry use this).
    Component& Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->destroying)
                if (T* typed = ComponentAs<T>(*c)) return typed;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (!c->destroying)
                if (T* typed = ComponentAs<T>(*c)) out.push_back(typed);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.Children())
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform; t; t = t->Parent())
            if (T* found = t->Owner().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // False when no component on it overrides `hook`; kept until its components or what is known
    // of their classes change, so a trigger contact nobody on either side hears costs next to nothing.
    bool MayUse(ComponentHook hook) const {
        if (usedHooksLearnt != ComponentClass::HooksLearnt()) LearnUsedHooks();
        return (usedHooks & HookBit(hook)) != 0;
    }

private:
    friend class World;
    friend class Transform;

    void RefreshActiveInHierarchy();
    void LearnUsedHooks() const;
    void SetHierarchyActive(bool active);

    World& world;
    Transform transform;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool survivesLevelChange = false;
    bool destroying = false;
    std::vector<std::unique_ptr<Component>> components;
    mutable std::uint32_t usedHooks = 0;       // by HookBit, for MayUse
    mutable std::uint64_t usedHooksLearnt = 0;  // ComponentClass::HooksLearnt() then; 0: to work out
};

}  // namespace bt
