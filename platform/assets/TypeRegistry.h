#pragma once
// One registry of every component and plain class of the game: names, base, markers, factory and
// field descriptors. Template loading, copying of scene objects and the game's own type lookups
// all read it. Types are registered once at start-up by each folder's Register...Types().
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeName.h"

namespace bt {

class FieldReader;
class ObjectRemap;

// A marker attached to a type or a field; its value is whatever the marker's owner stores.
struct Marker {
    std::string name;
    std::any value;
};

struct FieldDescriptor {
    std::string name;
    std::string typeLabel;  // for messages: "float", "Vector3", "reference to Road"
    std::vector<Marker> markers;
    // `object` is the Component* of a component type, else a pointer to the plain type itself.
    // Reads `value` into the field of `object`; on a type mismatch reports through the reader.
    std::function<bool(void* object, const nlohmann::json& value, FieldReader& reader)> read;
    // Copies the field between two objects of the type, remapping references into the copy.
    std::function<void(const void* from, void* to, const ObjectRemap& remap)> copy;

    const Marker* FindMarker(std::string_view markerName) const;
};

struct TypeInfo {
    std::string shortName;
    std::string fullName;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    std::vector<Marker> markers;
    std::vector<FieldDescriptor> fields;  // this type's own; FindField walks the bases too
    // Empty for abstract types.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createPlain;

    const FieldDescriptor* FindField(std::string_view fieldName) const;
    const Marker* FindMarker(std::string_view markerName) const;
    bool IsA(const TypeInfo& other) const;
    // Own and inherited fields, bases first.
    void AllFields(std::vector<const FieldDescriptor*>& out) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <typename T>
    class Builder;
    // Registering a type twice keeps the first registration (start-up code may run per test).
    template <typename T>
    Builder<T> Add(std::string fullName = std::string(TypeName<T>()));

    // By full name ("ZOLVEK::Manager::GameManager") or short name ("GameManager").
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Of(const std::type_info& type) const;
    template <typename T>
    const TypeInfo* Of() const {
        return Of(typeid(T));
    }
    // The registration of a component's own (most derived) type.
    const TypeInfo* Of(const Component& component) const { return Of(typeid(component)); }
    // In registration order.
    const std::vector<const TypeInfo*>& All() const { return order; }

private:
    TypeInfo* Insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<const TypeInfo*> order;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace bt

#include "platform/assets/FieldCodec.h"

namespace bt {

template <typename T>
class TypeRegistry::Builder {
public:
    Builder(TypeRegistry& registry, TypeInfo* info, bool fresh) : registry(registry), info(info), fresh(fresh) {}

    template <typename B>
    Builder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (fresh) info->base = registry.Of<B>();
        return *this;
    }
    template <typename M>
    Builder& Field(std::string name, M T::*member, std::vector<Marker> markers = {}) {
        if (!fresh) return *this;
        FieldDescriptor field;
        field.name = std::move(name);
        field.typeLabel = FieldCodec<M>::Label();
        field.markers = std::move(markers);
        field.read = [member](void* object, const nlohmann::json& value, FieldReader& reader) {
            return FieldCodec<M>::Read(value, Typed(object)->*member, reader);
        };
        field.copy = [member](const void* from, void* to, const ObjectRemap& remap) {
            FieldCodec<M>::Copy(Typed(const_cast<void*>(from))->*member, Typed(to)->*member, remap);
        };
        info->fields.push_back(std::move(field));
        return *this;
    }
    Builder& Mark(std::string name, std::any value = {}) {
        if (fresh) info->markers.push_back({std::move(name), std::move(value)});
        return *this;
    }
    const TypeInfo& Info() const { return *info; }

private:
    static T* Typed(void* object) {
        if constexpr (std::is_base_of_v<Component, T>)
            return dynamic_cast<T*>(static_cast<Component*>(object));
        else
            return static_cast<T*>(object);
    }

    TypeRegistry& registry;
    TypeInfo* info;
    bool fresh;
};

template <typename T>
TypeRegistry::Builder<T> TypeRegistry::Add(std::string fullName) {
    if (auto it = byType.find(typeid(T)); it != byType.end()) return Builder<T>(*this, it->second, false);
    auto info = std::make_unique<TypeInfo>();
    info->fullName = std::move(fullName);
    info->shortName = std::string(ShortTypeName(info->fullName));
    info->type = typeid(T);
    info->isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->createPlain = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return Builder<T>(*this, Insert(std::move(info)), true);
}

}  // namespace bt
