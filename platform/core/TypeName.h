#pragma once
// Compile-time type names ("ZOLVEK::Manager::LevelManager"), read from the compiler's own
// signature text so no registration is needed.
#include <string_view>

namespace bt {

template <typename T>
constexpr std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
    std::string_view signature = __PRETTY_FUNCTION__;
    // clang: "... TypeName() [T = X]"; gcc: "... TypeName() [with T = X; std::string_view = ...]"
    std::size_t start = signature.find("T = ") + 4;
    std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

// "ZOLVEK::Manager::LevelManager" -> "LevelManager"
constexpr std::string_view ShortTypeName(std::string_view fullName) {
    std::size_t templateStart = fullName.find('<');
    std::string_view head = fullName.substr(0, templateStart);
    std::size_t colon = head.rfind("::");
    return colon == std::string_view::npos ? fullName : fullName.substr(colon + 2);
}

template <typename T>
constexpr std::string_view ShortTypeName() {
    return ShortTypeName(TypeName<T>());
}

}  // namespace bt
