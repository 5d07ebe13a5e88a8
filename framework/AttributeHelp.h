#pragma once
// Finds the game's classes by an attribute attached to them, and the attributes of enum values.
// An attribute is a marker whose value is the attribute object; a class carries only the markers
// given at its own registration, so markers of its bases do not count.
#include <any>
#include <iostream>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/DLLExtend.h"
#include "framework/ReflectionHelp.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"

template <typename T>
class AttributeHelp {
public:
    AttributeHelp() = delete;

    // Public classes of the game carrying a T, in registration order.
    static std::vector<const bt::TypeInfo*> Handle() {
        std::vector<const bt::TypeInfo*> found;
        for (const bt::TypeInfo* type : bt::TypeRegistry::Global().All())
            if (type->isPublic && DLLExtend::InModule(*type) && IsMyAttribute(type->markers))
                found.push_back(type);
        return found;
    }
    static bool IsMyAttribute(const std::vector<bt::Marker>& attributes) { return Find(attributes) != nullptr; }
    // A new plain object of the class, nullptr when it cannot be made.
    static std::shared_ptr<void> Type2Obj(const bt::TypeInfo* type) { return ReflectionHelp::Create(type); }
    // nullptr when the value carries no T, and also when it is not a declared value of E, which is
    // printed since it means a number was cast to E somewhere.
    template <typename E>
    static const T* GetAttribute(E value) {
        static_assert(std::is_enum_v<E>);
        const auto* entry = bt::EnumInfo<E>::Find(value);
        if (!entry) {
            std::cout << "AttributeHelp: " << static_cast<long long>(value) << " is not a declared value of "
                      << bt::TypeName<E>() << '\n';
            return nullptr;
        }
        return Find(entry->markers);
    }
    static const T* Of(const bt::TypeInfo& type) { return Find(type.markers); }

private:
    static const T* Find(const std::vector<bt::Marker>& markers) {
        for (const bt::Marker& marker : markers)
            if (const T* attribute = std::any_cast<T>(&marker.value)) return attribute;
        return nullptr;
    }
};
