#include "platform/core/ComponentClass.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace bt {

namespace {

struct ComponentClasses {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> byType;
    std::uint32_t askedCount = 0;
};

// Never destroyed: components of a world that ends after static destruction began still point at
// their class.
ComponentClasses& Classes() {
    static ComponentClasses* classes = new ComponentClasses;
    return *classes;
}

}  // namespace

ComponentClass& ComponentClass::Of(const std::type_info& type) {
    ComponentClasses& classes = Classes();
    std::unique_ptr<ComponentClass>& found = classes.byType[std::type_index(type)];
    if (!found) found.reset(new ComponentClass(static_cast<std::uint32_t>(classes.byType.size() - 1)));
    return *found;
}

std::uint32_t ComponentClass::NextAskedId() { return Classes().askedCount++; }

std::int32_t ComponentClass::Learn(Component& component, std::uint32_t asked, void* (*cast)(Component&)) {
    // Grown to every id handed out so far, so the classes asked for later do not regrow it one by one.
    const std::size_t wanted = std::max<std::size_t>(asked + 1, Classes().askedCount);
    if (offsets.size() < wanted) offsets.resize(wanted, Unknown);
    void* seen = cast(component);
    const std::int32_t offset =
        seen ? static_cast<std::int32_t>(static_cast<char*>(seen) - reinterpret_cast<char*>(&component)) : None;
    offsets[asked] = offset;
    return offset;
}

}  // namespace bt
