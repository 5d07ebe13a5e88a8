#pragma once
// How each kind of field is read from template data, written back to JSON and copied between
// objects.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/DataAssetLoader.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/FieldStep.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/input/Key.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/parse/JsonText.h"
#include "platform/parse/ReadLimits.h"

namespace bt {

// What a codec needs from whoever is reading: error reports, deferred references, templates.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual void Fail(std::string message) = 0;
    // The value being read refers to the object at `path` (relative to the object holding the
    // field), of kind `wanted`; a reader that builds trees writes it there once the whole tree
    // exists, through the steps it was told of.
    virtual void Reference(std::string path, std::string wanted) = 0;
    virtual std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath) = 0;
    // Where in its field the value being read lies: fields of records, elements of lists.
    virtual void Enter(FieldStep) {}
    virtual void Leave() {}

    void TypeMismatch(std::string_view expected, const nlohmann::json& got) {
        Fail("expected " + std::string(expected) + ", got " + JsonExcerpt(got));
    }
};

// Puts a prefix (the field's name, the file of a data asset) in front of every problem it passes on.
class PrefixedFieldReader final : public FieldReader {
public:
    PrefixedFieldReader(FieldReader& inner, std::string prefix) : inner(inner), prefix(std::move(prefix)) {}
    void Fail(std::string message) override { inner.Fail(prefix + message); }
    void Reference(std::string path, std::string wanted) override {
        inner.Reference(std::move(path), std::move(wanted));
    }
    void Enter(FieldStep step) override { inner.Enter(step); }
    void Leave() override { inner.Leave(); }
    std::shared_ptr<const Template> LoadTemplate(std::string_view assetPath) override {
        return inner.LoadTemplate(assetPath);
    }

private:
    FieldReader& inner;
    std::string prefix;
};

// Tells the reader of a step for as long as the value inside it is read.
class FieldStepScope {
public:
    FieldStepScope(FieldReader& reader, FieldStep step) : reader(reader) { reader.Enter(step); }
    ~FieldStepScope() { reader.Leave(); }
    FieldStepScope(const FieldStepScope&) = delete;
    FieldStepScope& operator=(const FieldStepScope&) = delete;

private:
    FieldReader& reader;
};

template <typename M, typename Enable = void>
struct FieldCodec;

// Writes `target` into the reference `steps` lead to inside `value` (none: `value` is the
// reference). False when the target is of the wrong kind or nothing is there any more.
template <typename M>
bool AssignReference(M& value, FieldSteps steps, Object& target) {
    if constexpr (requires { FieldCodec<M>::Assign(value, steps, target); })
        return FieldCodec<M>::Assign(value, steps, target);
    else
        return false;
}

// Maps objects of a copied tree to their copies; anything outside the tree maps to itself.
class ObjectRemap {
public:
    virtual ~ObjectRemap() = default;
    virtual Object* Map(Object* original) const = 0;
};

// Nested classes are records: registered plain classes, written as objects of their registered
// fields. A record read leaves fields it does not mention as they were.
bool ReadRecord(const std::type_info& type, const nlohmann::json& v, void* object, FieldReader& reader);
nlohmann::json WriteRecord(const std::type_info& type, const void* object);
// False when the type is not registered, so the caller copies it whole.
bool CopyRecord(const std::type_info& type, const void* from, void* to, const ObjectRemap& remap);
// `steps` start with one of the record's fields.
bool AssignRecordReference(const std::type_info& type, void* object, FieldSteps steps, Object& target);

// {"ref": "/root/path#Type"} from the scene's roots, or null.
nlohmann::json WriteReference(const Object* target, std::string_view fallbackTypeName);

template <typename M, typename Enable>
struct FieldCodec {
    static_assert(std::is_class_v<M> && !std::is_base_of_v<Object, M>, "no codec for this kind of field");
    static std::string Label() { return "an object of " + std::string(ShortTypeName<M>()) + " fields"; }
    static bool Read(const nlohmann::json& v, M& out, FieldReader& reader) {
        return ReadRecord(typeid(M), v, &out, reader);
    }
    static nlohmann::json Write(const M& value) { return WriteRecord(typeid(M), &value); }
    static void Copy(const M& from, M& to, const ObjectRemap& remap) {
        if (!CopyRecord(typeid(M), &from, &to, remap)) to = from;
    }
    static bool Assign(M& value, FieldSteps steps, Object& target) {
        return AssignRecordReference(typeid(M), &value, steps, target);
    }
};

template <typename M>
struct PlainCopy {
    static void Copy(const M& from, M& to, const ObjectRemap&) { to = from; }
};

// Numbers, booleans and texts are JSON values of their own.
template <typename M>
struct PlainValue : PlainCopy<M> {
    static nlohmann::json Write(const M& value) { return value; }
};

template <>
struct FieldCodec<bool> : PlainValue<bool> {
    static std::string Label() { return "a boolean"; }
    static bool Read(const nlohmann::json& v, bool& out, FieldReader& reader) {
        if (!v.is_boolean()) return reader.TypeMismatch(Label(), v), false;
        out = v.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> : PlainValue<int> {
    static std::string Label() { return "a whole number"; }
    static bool Read(const nlohmann::json& v, int& out, FieldReader& reader) {
        const std::optional<int> value = WholeInt(v);
        const bool whole = v.is_number_integer() || (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>());
        if (!value && whole) return reader.TypeMismatch("a whole number an int holds", v), false;
        if (!value) return reader.TypeMismatch(Label(), v), false;
        out = *value;
        return true;
    }
};

template <>
struct FieldCodec<float> : PlainValue<float> {
    static std::string Label() { return "a number"; }
    static bool Read(const nlohmann::json& v, float& out, FieldReader& reader) {
        const std::optional<float> value = FiniteFloat(v);
        if (!value && v.is_number()) return reader.TypeMismatch("a finite number a float holds", v), false;
        if (!value) return reader.TypeMismatch(Label(), v), false;
        out = *value;
        return true;
    }
};

template <>
struct FieldCodec<std::string> : PlainValue<std::string> {
    static std::string Label() { return "a text"; }
    static bool Read(const nlohmann::json& v, std::string& out, FieldReader& reader) {
        if (!v.is_string()) return reader.TypeMismatch(Label(), v), false;
        out = v.get<std::string>();
        return true;
    }
};

// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b] or [r, g, b, a], each one
// a float holds.
bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount);

template <typename V, size_t N>
struct FloatArrayCodec : PlainCopy<V> {
    static std::string Label() { return "an array of " + std::to_string(N) + " numbers"; }
    static bool Read(const nlohmann::json& v, V& out, FieldReader& reader) {
        float values[N];
        if (!ReadFloats(v, values, N, N)) return reader.TypeMismatch(Label(), v), false;
        out = FromArray(values);
        return true;
    }
    static nlohmann::json Write(const V& v) {
        if constexpr (N == 2) return {v.x, v.y};
        if constexpr (N == 3) return {v.x, v.y, v.z};
        if constexpr (N == 4) return {v.x, v.y, v.z, v.w};
    }
    static V FromArray(const float* f) {
        if constexpr (N == 2) return V{f[0], f[1]};
        if constexpr (N == 3) return V{f[0], f[1], f[2]};
        if constexpr (N == 4) return V{f[0], f[1], f[2], f[3]};
    }
};
template <>
struct FieldCodec<Vector2> : FloatArrayCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : FloatArrayCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : FloatArrayCodec<Vector4, 4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static std::string Label() { return "Euler angles [x, y, z] in degrees"; }
    static bool Read(const nlohmann::json& v, Quaternion& out, FieldReader& reader) {
        float e[3];
        if (!ReadFloats(v, e, 3, 3)) return reader.TypeMismatch(Label(), v), false;
        out = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
    static nlohmann::json Write(const Quaternion& q) {
        Vector3 e = q.EulerAngles();
        return {e.x, e.y, e.z};
    }
};

// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static std::string Label() { return "a colour ([r, g, b(, a)] or \"#RRGGBB\")"; }
    static bool Read(const nlohmann::json& v, Color& out, FieldReader& reader) {
        if (v.is_string()) {
            if (Color::FromHex(v.get<std::string>(), out)) return true;
            return reader.TypeMismatch(Label(), v), false;
        }
        float c[4] = {0, 0, 0, 1};
        if (!ReadFloats(v, c, 3, 4)) return reader.TypeMismatch(Label(), v), false;
        out = Color{c[0], c[1], c[2], c[3]};
        return true;
    }
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static std::string Label() {
        std::string label = "one of";
        for (const auto& e : EnumInfo<E>::Entries()) label += " " + e.name;
        return label;
    }
    static bool Read(const nlohmann::json& v, E& out, FieldReader& reader) {
        const auto* entry = v.is_string() ? EnumInfo<E>::Find(v.get<std::string>()) : nullptr;
        if (!entry) return reader.TypeMismatch(Label(), v), false;
        out = entry->value;
        return true;
    }
    // An undeclared value has no name; its number is kept so the mistake shows when read back.
    static nlohmann::json Write(E value) {
        if (const auto* entry = EnumInfo<E>::Find(value)) return entry->name;
        return static_cast<std::underlying_type_t<E>>(value);
    }
};

// Keys by name: "1", "a", "f1", "space", as KeyFromName reads them.
template <>
struct FieldCodec<Key> : PlainCopy<Key> {
    static std::string Label() { return "a key name (\"1\", \"a\", \"f1\", \"space\", ...)"; }
    static bool Read(const nlohmann::json& v, Key& out, FieldReader& reader) {
        const std::optional<Key> key = v.is_string() ? KeyFromName(v.get<std::string>()) : std::nullopt;
        if (!key) return reader.TypeMismatch(Label(), v), false;
        out = *key;
        return true;
    }
    static nlohmann::json Write(Key key) { return KeyName(key); }
};

// Kept as written, for values whose meaning only their user knows (arguments of a bound method).
template <>
struct FieldCodec<nlohmann::json> : PlainValue<nlohmann::json> {
    static std::string Label() { return "any value"; }
    static bool Read(const nlohmann::json& v, nlohmann::json& out, FieldReader&) {
        out = v;
        return true;
    }
};

// {"ref": "../Other/Path#Type"} or null. A component reference without "#Type" takes the
// first component of the wanted kind on that object.
template <typename T>
struct FieldCodec<Handle<T>> {
    static std::string Label() { return "a reference {\"ref\": \"path#Type\"} to " + std::string(ShortTypeName<T>()); }
    static bool Read(const nlohmann::json& v, Handle<T>& out, FieldReader& reader) {
        if (v.is_null()) {
            out.Reset();
            return true;
        }
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) return reader.TypeMismatch(Label(), v), false;
        out.Reset();
        reader.Reference(v["ref"].get<std::string>(), std::string(ShortTypeName<T>()));
        return true;
    }
    static bool Assign(Handle<T>& out, FieldSteps steps, Object& target) {
        if (!steps.empty()) return false;
        T* typed = dynamic_cast<T*>(&target);
        if constexpr (!std::is_same_v<T, GameObject>) {
            if (!typed)
                if (auto* object = dynamic_cast<GameObject*>(&target)) typed = object->GetComponent<T>();
        }
        out = typed;
        return typed != nullptr;
    }
    static nlohmann::json Write(const Handle<T>& value) { return WriteReference(value.Get(), ShortTypeName<T>()); }
    static void Copy(const Handle<T>& from, Handle<T>& to, const ObjectRemap& remap) {
        to = static_cast<T*>(remap.Map(from.Get()));
    }
};

template <typename M>
struct FieldCodec<std::vector<M>> {
    static std::string Label() { return "a list of " + FieldCodec<M>::Label(); }
    static bool Read(const nlohmann::json& v, std::vector<M>& out, FieldReader& reader) {
        if (!v.is_array()) return reader.TypeMismatch(Label(), v), false;
        out.assign(v.size(), M{});
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            FieldStepScope element(reader, {nullptr, i});
            ok = FieldCodec<M>::Read(v[i], out[i], reader) && ok;
        }
        return ok;
    }
    static bool Assign(std::vector<M>& values, FieldSteps steps, Object& target) {
        if (steps.empty() || steps.front().field || steps.front().element >= values.size()) return false;
        return AssignReference(values[steps.front().element], steps.subspan(1), target);
    }
    static nlohmann::json Write(const std::vector<M>& values) {
        nlohmann::json list = nlohmann::json::array();
        for (const M& value : values) list.push_back(FieldCodec<M>::Write(value));
        return list;
    }
    static void Copy(const std::vector<M>& from, std::vector<M>& to, const ObjectRemap& remap) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<M>::Copy(from[i], to[i], remap);
    }
};

// A value that may be left unset; null unsets it.
template <typename M>
struct FieldCodec<std::optional<M>> {
    static std::string Label() { return FieldCodec<M>::Label() + " or null"; }
    static bool Read(const nlohmann::json& v, std::optional<M>& out, FieldReader& reader) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        M value{};
        if (!FieldCodec<M>::Read(v, value, reader)) return false;
        out = value;
        return true;
    }
    static nlohmann::json Write(const std::optional<M>& value) {
        return value ? FieldCodec<M>::Write(*value) : nlohmann::json();
    }
    static void Copy(const std::optional<M>& from, std::optional<M>& to, const ObjectRemap&) { to = from; }
    static bool Assign(std::optional<M>& value, FieldSteps steps, Object& target) {
        return value && AssignReference(*value, steps, target);
    }
};

template <>
struct FieldCodec<TemplateRef> : PlainCopy<TemplateRef> {
    static std::string Label() { return "a template asset path"; }
    static bool Read(const nlohmann::json& v, TemplateRef& out, FieldReader& reader) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) return reader.TypeMismatch(Label(), v), false;
        out.path = v.get<std::string>();
        out.asset = reader.LoadTemplate(out.path);
        if (!out.asset) reader.Fail("missing asset \"" + Excerpt(out.path) + "\"");
        return out.asset != nullptr;
    }
    static nlohmann::json Write(const TemplateRef& value) {
        return value.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(value.path);
    }
};

// The loaded data assets of one type, by the file they came from. The entry keeps its file alive,
// so a file's address is never reused for another.
template <typename T>
class DataAssetCache {
public:
    static std::shared_ptr<const T> Get(const std::shared_ptr<const Template>& file, FieldReader& reader) {
        Entries& entries = Table();
        if (auto it = entries.find(file.get()); it != entries.end()) return it->second.asset;
        PrefixedFieldReader inFile(reader, file->assetPath + " (" + file->file + "): ");
        std::shared_ptr<const T> asset = DataAssetLoader<T>::Load(*file, inFile);
        if (asset) entries.emplace(file.get(), Entry{file, asset});
        return asset;
    }
    // The asset path `asset` was loaded from; nullptr for one made in code.
    static const std::string* PathOf(const T& asset) {
        for (const auto& [file, entry] : Table())
            if (entry.asset.get() == &asset) return &entry.file->assetPath;
        return nullptr;
    }

private:
    struct Entry {
        std::shared_ptr<const Template> file;
        std::shared_ptr<const T> asset;
    };
    using Entries = std::map<const Template*, Entry>;
    static Entries& Table() {
        static Entries entries;
        return entries;
    }
};

template <typename T>
struct FieldCodec<std::shared_ptr<const T>> : PlainCopy<std::shared_ptr<const T>> {
    static std::string Label() { return "an asset path"; }
    static bool Read(const nlohmann::json& v, std::shared_ptr<const T>& out, FieldReader& reader) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) return reader.TypeMismatch(Label(), v), false;
        const std::string path = v.get<std::string>();
        std::shared_ptr<const Template> file = reader.LoadTemplate(path);
        if (!file) return reader.Fail("missing asset \"" + Excerpt(path) + "\""), false;
        out = DataAssetCache<T>::Get(file, reader);
        return out != nullptr;
    }
    static nlohmann::json Write(const std::shared_ptr<const T>& value) {
        const std::string* path = value ? DataAssetCache<T>::PathOf(*value) : nullptr;
        return path ? nlohmann::json(*path) : nlohmann::json(nullptr);
    }
};

}  // namespace bt
