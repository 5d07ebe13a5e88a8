#include "ui/framework/WinData.h"

#include <type_traits>

#include "platform/assets/EnumInfo.h"

namespace ZOLVEK::UIFramework {

namespace {

// An undeclared value (the zero of an empty WinData) prints as its number.
template <typename E>
std::string NameOf(E value) {
    const std::string_view name = bt::EnumInfo<E>::NameOf(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
}

}  // namespace

WinData::WinData(WinEnum winEnum, std::string path, WinType type)
    : winEnum(winEnum), path(std::move(path)), type(type) {
    const std::size_t slash = this->path.rfind('/');
    name = (slash == std::string::npos ? this->path : this->path.substr(slash + 1)) + "Panel";
}

std::string WinData::ToString() const {
    return NameOf(winEnum) + ": path => " + path + ", type => " + NameOf(type);
}

}  // namespace ZOLVEK::UIFramework
