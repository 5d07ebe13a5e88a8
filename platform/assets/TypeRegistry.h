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

#include "platform/assets/Marker.h"
#include "platform/core/Component.h"
#include "platform/core/TypeName.h"

namespace bt {

class FieldReader;
class GameObject;
class ObjectRemap;

struct FieldDescriptor {
    std::string name;
    std::string typeLabel;  // for messages: "float", "Vector3", "reference to Road"
    std::vector<Marker> markers;
    // `object` is the Component* of a component type, else a pointer to the plain type itself.
    // Reads `value` into the field of `object`; on a type mismatch reports through the reader.
    std::function<bool(void* object, const nlohmann::json& value, FieldReader& reader)> read;
    // Copies the field between two objects of the type, remapping references into the copy.
    std::function<void(const void* from, void* to, const ObjectRemap& remap)> copy;
    // The field's value in the form `read` takes back; references give their target's path.
    std::function<nlohmann::json(const void* object)> write;
    // Only for fields holding a Handle to a component: takes `source`'s component of that kind
    // (or empties the field) and says whether there was one.
    std::function<bool(void* object, GameObject& source)> assignComponent;

    const Marker* FindMarker(std::string_view markerName) const;
};

struct TypeInfo {
    std::string shortName;
    std::string fullName;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    bool isPublic = true;  // internal helpers are skipped by the game's catalogue lookups
    std::vector<Marker> markers;
    std::vector<FieldDescriptor> fields;  // this type's own; FindField walks the bases too
    // Empty for abstract types.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createPlain;  // points at the object of this very type
    // Turns a pointer to this type into one to `base`; set by Builder::Base.
    std::function<void*(void*)> toBase;

    const FieldDescriptor* FindField(std::string_view fieldName) const;
    const Marker* FindMarker(std::string_view markerName) const;
    bool IsA(const TypeInfo& other) const;
    // Own and inherited fields, bases first.
    void AllFields(std::vector<const FieldDescriptor*>& out) const;
    // `object` points at this type (the Component* for components); the result points at the
    // same object seen as `target`, or is nullptr when `target` is not this type or a base of it.
    void* CastTo(void* object, const TypeInfo& target) const;
    // Own and inherited fields, bases first, each with the pointer its `read`, `write` and
    // `assignComponent` take.
    void VisitFields(void* object, const std::function<void(const FieldDescriptor&, void* owner)>& visit) const;
    // `fields` is a JSON object keyed by field name: fields it leaves out keep their values, names
    // it has that the type lacks are reported. False when anything was wrong.
    bool ReadFields(void* object, const nlohmann::json& fields, FieldReader& reader) const;
    nlohmann::json WriteFields(const void* object) const;
    void CopyFields(const void* from, void* to, const ObjectRemap& remap) const;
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

template <typename M>
struct IsComponentHandle : std::false_type {};
template <typename C>
struct IsComponentHandle<Handle<C>> : std::bool_constant<std::is_base_of_v<Component, C>> {
    using Target = C;
};

template <typename T>
class TypeRegistry::Builder {
public:
    Builder(TypeRegistry& registry, TypeInfo* info, bool fresh) : registry(registry), info(info), fresh(fresh) {}

    template <typename B>
    Builder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        static_assert(std::is_base_of_v<Component, B> == std::is_base_of_v<Component, T>,
                      "components and plain classes do not mix in one chain of bases");
        if (!fresh) return *this;
        info->base = registry.Of<B>();
        if constexpr (std::is_base_of_v<Component, T>)
            info->toBase = [](void* object) { return object; };  // both sides are the Component*
        else
            info->toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        return *this;
    }
    // Left out of the game's catalogue lookups.
    Builder& Internal() {
        if (fresh) info->isPublic = false;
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
        field.write = [member](const void* object) {
            return FieldCodec<M>::Write(Typed(const_cast<void*>(object))->*member);
        };
        if constexpr (IsComponentHandle<M>::value) {
            field.assignComponent = [member](void* object, GameObject& source) {
                auto* found = source.GetComponent<typename IsComponentHandle<M>::Target>();
                Typed(object)->*member = found;
                return found != nullptr;
            };
        }
        info->fields.push_back(std::move(field));
        return *this;
    }
    Builder& Mark(std::string name, std::any value = {}) {
        if (fresh) info->markers.push_back({std::move(name), std::move(value)});
        return *this;
    }
    Builder& Mark(Marker marker) { return Mark(std::move(marker.name), std::move(marker.value)); }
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
