#pragma once
// Component lookups by class without dynamic_cast. Each class a component is made as gets a small
// id (its ComponentClass) when the component is attached; each class a lookup asks for (the class
// itself, a base, an interface it implements) gets a small id of its own at its first lookup. A
// class keeps, by that id, where the asked-for class sits inside it, or that it has none: the first
// lookup of a pair asks dynamic_cast once and every later one reads the table. Nothing is declared
// per class, so a new component class is looked up as fast as the others without a word about it.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace bt {

class ComponentClass {
public:
    // The class whose most derived type is `type` (made at its first sight, then kept for good).
    static ComponentClass& Of(const std::type_info& type);

    // Small, dense ids from 0: a table indexed by them stays as long as there are classes.
    std::uint32_t Id() const { return id; }

    // False once the base's empty hook ran for a component of this class: the class does not
    // override it (no override calls the base's), so walks need not call it again.
    bool Uses(ComponentHook hook) const { return (UsedHooks() & HookBit(hook)) != 0; }
    // By HookBit.
    std::uint32_t UsedHooks() const { return ~leftAlone; }
    void LeavesAlone(ComponentHook hook) {
        if (leftAlone & HookBit(hook)) return;
        leftAlone |= HookBit(hook);
        ++hooksLearnt;
    }
    // Grows whenever a class is found to leave a hook alone: what was worked out from Uses before
    // may claim too much since.
    static std::uint64_t HooksLearnt() { return hooksLearnt; }

    // `component`, which is of this class, seen as a T, or nullptr when it is none.
    template <typename T>
    T* Cast(Component& component) {
        using Target = std::remove_cv_t<T>;
        const std::uint32_t asked = AskedId<Target>();
        std::int32_t offset = asked < offsets.size() ? offsets[asked] : Unknown;
        if (offset == Unknown) offset = Learn(component, asked, &DynamicCast<Target>);
        if (offset == None) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
    }

private:
    static constexpr std::int32_t Unknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t None = Unknown + 1;

    explicit ComponentClass(std::uint32_t id) : id(id) {}

    template <typename T>
    static std::uint32_t AskedId() {
        static const std::uint32_t asked = NextAskedId();
        return asked;
    }
    template <typename T>
    static void* DynamicCast(Component& component) {
        return dynamic_cast<T*>(&component);
    }
    static std::uint32_t NextAskedId();
    std::int32_t Learn(Component& component, std::uint32_t asked, void* (*cast)(Component&));

    std::uint32_t id;
    std::uint32_t leftAlone = 0;  // by HookBit
    static inline std::uint64_t hooksLearnt = 1;
    std::vector<std::int32_t> offsets;  // by asked-for id; Unknown until first asked
};

// `component` as a T (a component class, a base or an interface of it), or nullptr.
template <typename T>
T* ComponentAs(Component& component) {
    return component.Class().Cast<T>(component);
}
template <typename T>
const T* ComponentAs(const Component& component) {
    return component.Class().Cast<const T>(const_cast<Component&>(component));
}

// What a walk decided once for each component class (the kind of thing a collector draws it as),
// so it asks about a class only the first time it meets one.
template <typename V>
class ComponentClassMemo {
public:
    template <typename Decide>
    V Get(const Component& component, Decide decide) {
        const std::uint32_t id = component.Class().Id();
        if (id < known.size() && known[id]) return values[id];
        return Learn(id, decide(component));
    }

private:
    V Learn(std::uint32_t id, V value) {
        if (id >= known.size()) {
            known.resize(id + 1, 0);
            values.resize(id + 1);
        }
        values[id] = value;
        known[id] = 1;
        return value;
    }

    std::vector<std::uint8_t> known;
    std::vector<V> values;
};

}  // namespace bt
