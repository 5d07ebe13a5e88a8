/*
 * Walks the chain from a type to its bases to find, visit, read, write and copy fields, and to
 * bind methods to JSON arguments. Reading and writing go through VisitFields, which pairs each
 * field with a pointer to the type that declares it, since a base may sit at another address in
 * the object. BindMethod uses an ArgumentReader to collect what is wrong with the arguments, and
 * its call casts the object first where the method is inherited. The registry owns the type
 * records; the one in use is a shared pointer that Scope swaps.
 */
#include "platform/assets/TypeRegistry.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/parse/ReadLimits.h"

namespace bt {

const Marker* FieldDescriptor::FindMarker(std::string_view markerName) const {
    return bt::FindMarker(markers, markerName);
}

const Marker* TypeInfo::FindMarker(std::string_view markerName) const {
    return bt::FindMarker(markers, markerName);
}

// The type's own fields are searched before its bases', so a field that repeats an inherited name
// hides the base's.
const FieldDescriptor* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldDescriptor& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::AllFields(std::vector<const FieldDescriptor*>& out) const {
    if (base) base->AllFields(out);
    for (const FieldDescriptor& f : fields) out.push_back(&f);
}

// Climbs one base at a time, because each toBase knows only the step to its direct base. A null
// object gives nullptr.
void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
    for (const TypeInfo* t = this; t && object; t = t->base) {
        if (t == &target) return object;
        if (t->base) object = t->toBase(object);
    }
    return nullptr;
}

void TypeInfo::VisitFields(void* object,
                           const std::function<void(const FieldDescriptor&, void* owner)>& visit) const {
    if (base) base->VisitFields(toBase(object), visit);
    for (const FieldDescriptor& f : fields) visit(f, object);
}


// A failure does not stop the pass, so several problems can be reported at once; fields already
// read keep their new values even when the result is false.
bool TypeInfo::ReadFields(void* object, const nlohmann::json& fields, FieldReader& reader) const {
    if (!fields.is_object()) return reader.TypeMismatch("an object of " + shortName + " fields", fields), false;
    bool ok = true;
    for (const auto& [key, value] : fields.items()) {
        if (FindField(key)) continue;
        reader.Fail("unknown field \"" + Excerpt(key) + "\" of " + shortName);
        ok = false;
    }
    VisitFields(object, [&](const FieldDescriptor& field, void* owner) {
        auto it = fields.find(field.name);
        if (it == fields.end()) return;
        PrefixedFieldReader inner(reader, field.name + ": ");
        FieldStepScope step(reader, {&field});
        // The read stands before && ok so that an earlier failure does not skip it.
        ok = field.read(owner, *it, inner) && ok;
    });
    return ok;
}

nlohmann::json TypeInfo::WriteFields(const void* object) const {
    nlohmann::json out = nlohmann::json::object();
    VisitFields(const_cast<void*>(object),
                [&out](const FieldDescriptor& field, void* owner) { out[field.name] = field.write(owner); });
    return out;
}

void TypeInfo::CopyFields(const void* from, void* to, const ObjectRemap& remap) const {
    if (base) base->CopyFields(toBase(const_cast<void*>(from)), toBase(to), remap);
    for (const FieldDescriptor& f : fields) f.copy(from, to, remap);
}

namespace {

// Two parameters give "Name takes 2 values (a whole number, a text)"; none gives "Name takes 0
// values", without brackets.
std::string ParameterList(const MethodDescriptor& method) {
    const size_t count = method.parameterLabels.size();
    std::string text = method.name + " takes " + std::to_string(count) + (count == 1 ? " value" : " values");
    for (size_t i = 0; i < count; ++i) text += (i == 0 ? " (" : ", ") + method.parameterLabels[i];
    return count == 0 ? text : text + ")";
}

std::string MethodNames(const TypeInfo& type) {
    std::string names;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodDescriptor& m : t->methods) names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "none" : names;
}

}  // namespace

MethodCall TypeInfo::BindMethod(std::string_view name, const nlohmann::json& arguments, std::string& problem) const {
    const TypeInfo* owner = nullptr;
    const MethodDescriptor* method = nullptr;
    for (const TypeInfo* t = this; t && !method; t = t->base)
        for (const MethodDescriptor& m : t->methods)
            if (m.name == name) {
                // Kept apart from t, which has already moved on to the base when the outer loop
                // stops.
                owner = t;
                method = &m;
                break;
            }
    if (!method) {
        problem = shortName + " has no method \"" + std::string(name) + "\" (it has: " + MethodNames(*this) + ")";
        return {};
    }
    const nlohmann::json values = arguments.is_null() ? nlohmann::json::array() : arguments;
    // The count must match before bind runs, since bind indexes the array once per parameter
    // without checking its size.
    if (!values.is_array() || values.size() != method->parameterLabels.size()) {
        problem = ParameterList(*method) + ", got " + JsonExcerpt(values);
        return {};
    }
    ArgumentReader reader;
    MethodCall call = method->bind(values, reader);
    if (!call) {
        problem = method->name + ": " + reader.Problem();
        return {};
    }
    if (owner == this) return call;
    // The call holds plain pointers to both type records, so the registry that owns them must
    // outlive it.
    return [self = this, owner, call = std::move(call)](void* object) {
        void* seen = self->CastTo(object, *owner);
        return seen && call(seen);
    };
}

// Problems add up in one text: two bad arguments give "argument 1: ...; argument 2: ...".
void ArgumentReader::Fail(std::string message) {
    if (!problem.empty()) problem += "; ";
    problem += prefix + message;
}

void ArgumentReader::Reference(std::string path, std::string) {
    Fail("a reference (\"" + path + "\") cannot be an argument");
}

std::shared_ptr<const Template> ArgumentReader::LoadTemplate(std::string_view assetPath) {
    AssetDatabase* database = AssetDatabase::Current();
    return database ? database->LoadTemplate(assetPath, false) : nullptr;
}

void ArgumentReader::BeginArgument(std::size_t index) { prefix = "argument " + std::to_string(index + 1) + ": "; }

// Returns the pointer by reference so that Scope can replace it.
TypeRegistry*& TypeRegistry::InUse() {
    static TypeRegistry process;
    static TypeRegistry* inUse = &process;
    return inUse;
}

TypeRegistry& TypeRegistry::Global() { return *InUse(); }

// previous is read in the initializer list, before the body puts the new registry in its place.
TypeRegistry::Scope::Scope() : own(std::make_unique<TypeRegistry>()), previous(InUse()) {
    InUse() = own.get();
}

// The body runs before own is destroyed, so the pointer has moved off this registry by then.
TypeRegistry::Scope::~Scope() { InUse() = previous; }

// Each record has its own heap allocation, so pointers to it stay good while types grows.
TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    order.push_back(raw);
    byType[raw->type] = raw;
    byName.emplace(raw->fullName, raw);
    byName.emplace(raw->shortName, raw);  // a short name shared by two types resolves to the first
    return raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const std::type_info& type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace bt
