#pragma once
// Creates the game's plain classes from their catalogue entries, without naming them in code.
// Components are not made this way: they only exist on a scene object, so a component type
// creates nothing here.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/assets/TypeRegistry.h"

class ReflectionHelp {
public:
    ReflectionHelp() = delete;

    // The catalogue's own entry under the type's full name, when that class can be made alone.
    static const bt::TypeInfo* Creatable(const bt::TypeInfo* type) {
        const bt::TypeInfo* entry = type ? bt::TypeRegistry::Global().Find(type->fullName) : nullptr;
        return entry && entry->createPlain ? entry : nullptr;
    }
    // The new object, seen as its own most derived class.
    static std::shared_ptr<void> Create(const bt::TypeInfo* type) {
        const bt::TypeInfo* entry = Creatable(type);
        return entry ? entry->createPlain() : nullptr;
    }

    // nullptr when the class cannot be made or is not a T; nothing is made in that case.
    template <typename T>
    static std::shared_ptr<T> CreateInstance(const bt::TypeInfo* type) {
        const bt::TypeInfo* entry = Creatable(type);
        const bt::TypeInfo* wanted = bt::TypeRegistry::Global().Of<T>();
        if (!entry || !wanted || !entry->IsA(*wanted)) return nullptr;
        std::shared_ptr<void> object = entry->createPlain();
        return std::shared_ptr<T>(object, static_cast<T*>(entry->CastTo(object.get(), *wanted)));
    }

    // The class's full name, as log lines name an object: the catalogue's, else the compiler's.
    static std::string FullName(const std::type_info& type) {
        if (const bt::TypeInfo* info = bt::TypeRegistry::Global().Of(type)) return info->fullName;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
        return status == 0 ? std::string(name.get()) : std::string(type.name());
    }
};
