/*
 * Handles the parts of field reading, writing and copying that need no templates: float arrays,
 * records and object references. The record functions look up the TypeInfo for a type_info in the
 * global registry and pass it untyped pointers, so the object behind each pointer must really be
 * of that type.
 */
#include "platform/assets/FieldCodec.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/log/Log.h"

namespace bt {

bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount) {
    // Checking the size first bounds the writes below: out needs room for maxCount floats. A bad
    // element returns false with the earlier ones already written.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::optional<float> value = FiniteFloat(v[i]);
        if (!value) return false;
        out[i] = *value;
    }
    return true;
}

bool ReadRecord(const std::type_info& type, const nlohmann::json& v, void* object, FieldReader& reader) {
    const TypeInfo* info = TypeRegistry::Global().Of(type);
    if (!info) {
        reader.Fail(std::string("record type ") + type.name() + " is not registered");
        return false;
    }
    return info->ReadFields(object, v, reader);
}

nlohmann::json WriteRecord(const std::type_info& type, const void* object) {
    const TypeInfo* info = TypeRegistry::Global().Of(type);
    if (info) return info->WriteFields(object);
    Log::Error(std::string("cannot write a ") + type.name() + ": the type is not registered");
    return nullptr;
}

bool CopyRecord(const std::type_info& type, const void* from, void* to, const ObjectRemap& remap) {
    const TypeInfo* info = TypeRegistry::Global().Of(type);
    if (info) info->CopyFields(from, to, remap);
    return info != nullptr;
}

bool AssignRecordReference(const std::type_info& type, void* object, FieldSteps steps, Object& target) {
    const TypeInfo* info = TypeRegistry::Global().Of(type);
    if (!info || steps.empty()) return false;
    bool assigned = false;
    info->VisitFields(object, [&](const FieldDescriptor& field, void* owner) {
        // Fields match by descriptor address, so a step must point at the registered descriptor,
        // not a copy. The field gets the remaining steps: {field, element 2} passes on {element
        // 2}.
        if (&field == steps.front().field) assigned = field.assignReference(owner, steps.subspan(1), target);
    });
    return assigned;
}

nlohmann::json WriteReference(const Object* target, std::string_view fallbackTypeName) {
    // A null target fails both casts and is written as null.
    auto* component = dynamic_cast<const Component*>(target);
    auto* object = component ? &component->GetGameObject() : dynamic_cast<const GameObject*>(target);
    if (!object) return nullptr;
    std::string path = "/";
    path += object->Path();
    if (component) {
        const TypeInfo* own = TypeRegistry::Global().Of(*component);
        path += '#';
        // An unregistered component takes the caller's name, which for a Handle is its declared
        // type.
        path += own ? std::string_view(own->shortName) : fallbackTypeName;
    }
    return {{"ref", path}};
}

}  // namespace bt
