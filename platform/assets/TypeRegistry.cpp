#include "platform/assets/TypeRegistry.h"

namespace bt {

namespace {
const Marker* FindIn(const std::vector<Marker>& markers, std::string_view name) {
    for (const Marker& m : markers)
        if (m.name == name) return &m;
    return nullptr;
}
}  // namespace

const Marker* FieldDescriptor::FindMarker(std::string_view markerName) const {
    return FindIn(markers, markerName);
}

const Marker* TypeInfo::FindMarker(std::string_view markerName) const { return FindIn(markers, markerName); }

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

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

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
