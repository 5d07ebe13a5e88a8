/*
 * Gives a type's registered name, or its number as text when it has none.
 */
#include "gameplay/pieces/StackObjectType.h"

#include "platform/assets/EnumInfo.h"

std::string StackObjectTypeName(StackObjectType type) {
    const std::string_view name = bt::EnumInfo<StackObjectType>::NameOf(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}
