#include "framework/DLLExtend.h"

#include <string_view>

bool DLLExtend::InModule(const bt::TypeInfo& type) {
    // The engine keeps all of its classes in namespace bt. Its compiled name says so on every
    // compiler we build with ("N2bt..."), unlike the printed full name, which g++ shortens there.
    return !std::string_view(type.type.name()).starts_with("N2bt");
}

const bt::TypeInfo* DLLExtend::GetConfigTypeByAssembley(std::string_view className) {
    for (const bt::TypeInfo* type : bt::TypeRegistry::Global().All())
        if (InModule(*type) && type->shortName.find(className) != std::string::npos) return type;
    return nullptr;
}
