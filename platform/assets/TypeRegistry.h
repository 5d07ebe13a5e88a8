#pragma once
// One registry of every component and plain class of the game: names, base, markers, factory and
// field descriptors. Template loading, copying of scene objects and the game's own type lookups
// all read it. Types are registered once at start-up by each folder's Register...Types(); a test
// may register into a registry of its own scope instead (TypeRegistry::Scope).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldStep.h"
#include "platform/assets/Marker.h"
#include "platform/core/Component.h"
#include "platform/core/TypeName.h"

namespace bt {

class FieldReader;
class GameObject;
class Object;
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
    // Writes a reference read earlier, now resolved to `target`, into the field of `object` at
    // `steps` inside it (an element of a list, a field of a record); false when the target is of
    // the wrong kind.
    std::function<bool(void* object, FieldSteps steps, Object& target)> assignReference;
    // Only for fields holding a Handle to a component: takes `source`'s component of that kind
    // (or empties the field) and says whether there was one.
    std::function<bool(void* object, GameObject& source)> assignComponent;

    const Marker* FindMarker(std::string_view markerName) const;
};

// What a component's data check found wrong: the field (empty for the whole component) and why.
struct FieldProblem {
    std::string field;
    std::string message;
};

// A registered method bound to its arguments: call it with an object of the method's type. False,
// and nothing called, when the object is of another type.
using MethodCall = std::function<bool(void* object)>;

class ArgumentReader;

struct MethodDescriptor {
    std::string name;
    std::vector<std::string> parameterLabels;  // for messages: "a whole number", "a text"
    // Reads `arguments`, a JSON array of exactly one value per parameter, into a call; empty when
    // a value does not fit, with the reason told to the reader.
    std::function<MethodCall(const nlohmann::json& arguments, ArgumentReader& reader)> bind;
};

struct TypeInfo {
    std::string shortName;
    std::string fullName;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    bool isPublic = true;  // internal helpers are skipped by the game's catalogue lookups
    std::vector<Marker> markers;
    std::vector<FieldDescriptor> fields;    // this type's own; FindField walks the bases too
    std::vector<MethodDescriptor> methods;  // this type's own; BindMethod looks in the bases too
    // Empty for abstract types.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createPlain;  // points at the object of this very type
    // Turns a pointer to this type into one to `base`; set by Builder::Base.
    std::function<void*(void*)> toBase;
    // Checks of a built component's data that its fields alone cannot tell (a needed reference
    // left empty, too few points): asset checks report each problem. Bases' checks run too.
    std::vector<std::function<void(const Component&, std::vector<FieldProblem>&)>> checks;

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
    // The method `name`, own or inherited, with `arguments` (a JSON array, or null for none) read
    // for its parameters, called on pointers to this type (the Component* for components). Empty,
    // with the reason in `problem`, when there is no such method or the arguments do not fit.
    MethodCall BindMethod(std::string_view name, const nlohmann::json& arguments, std::string& problem) const;
};

class TypeRegistry {
public:
    // The registry in use: the innermost live Scope's, else the process's own.
    static TypeRegistry& Global();

    // Puts an empty registry in use for its lifetime and the one before back in use after it, so
    // a test knows only the types it registers and leaves none behind for the next test. Scopes
    // nest and end in the reverse order of their start.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<TypeRegistry> own;
        TypeRegistry* previous;
    };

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
    static TypeRegistry*& InUse();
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

// Reads the arguments of a method being bound. References are refused: nothing would resolve them.
class ArgumentReader final : public FieldReader {
public:
    void Fail(std::string message) override;
    void Reference(std::string path, std::string wanted) override;
    std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath) override;

    // Problems found from now on are told as being about this argument (counted from 0).
    void BeginArgument(std::size_t index);
    bool Failed() const { return !problem.empty(); }
    const std::string& Problem() const { return problem; }

private:
    std::string prefix;
    std::string problem;
};

template <typename M>
struct MethodTraits;
template <typename C, typename R, typename... A>
struct MethodTraits<R (C::*)(A...)> {
    static_assert(((!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>) && ...),
                  "bound arguments are read once and shared by every call, so no parameter may change them");
    using Arguments = std::tuple<std::remove_cvref_t<A>...>;
};
template <typename C, typename R, typename... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};

template <typename Arguments>
std::vector<std::string> ParameterLabels() {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<std::string>{FieldCodec<std::tuple_element_t<I, Arguments>>::Label()...};
    }(std::make_index_sequence<std::tuple_size_v<Arguments>>());
}

// Every value is read, so one report names every argument that is wrong.
template <typename Arguments>
bool ReadArguments(const nlohmann::json& arguments, Arguments& values, ArgumentReader& reader) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((reader.BeginArgument(I),
          FieldCodec<std::tuple_element_t<I, Arguments>>::Read(arguments[I], std::get<I>(values), reader)),
         ...);
    }(std::make_index_sequence<std::tuple_size_v<Arguments>>());
    return !reader.Failed();
}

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
        field.assignReference = [member](void* object, FieldSteps steps, Object& target) {
            return AssignReference(Typed(object)->*member, steps, target);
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
    // A method that data may name, such as a debug key's binding. Parameters are read from JSON
    // like fields of their type; the return value is dropped.
    template <typename M>
        requires std::is_member_function_pointer_v<M>
    Builder& Method(std::string name, M method) {
        if (!fresh) return *this;
        using Arguments = typename MethodTraits<M>::Arguments;
        MethodDescriptor descriptor;
        descriptor.name = std::move(name);
        descriptor.parameterLabels = ParameterLabels<Arguments>();
        descriptor.bind = [method](const nlohmann::json& arguments, ArgumentReader& reader) -> MethodCall {
            Arguments values;
            if (!ReadArguments(arguments, values, reader)) return {};
            return [method, values](void* object) {
                T* typed = Typed(object);
                if (!typed) return false;
                std::apply([typed, method](const auto&... value) { (typed->*method)(value...); }, values);
                return true;
            };
        };
        info->methods.push_back(std::move(descriptor));
        return *this;
    }
    // See TypeInfo::checks.
    template <typename F>
    Builder& Check(F check) {
        static_assert(std::is_base_of_v<Component, T>, "only components are built and checked");
        if (fresh)
            info->checks.push_back([check](const Component& component, std::vector<FieldProblem>& problems) {
                if (const auto* typed = dynamic_cast<const T*>(&component)) check(*typed, problems);
            });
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
