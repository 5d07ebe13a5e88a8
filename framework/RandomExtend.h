#pragma once
// Random picks among an enum's declared values, drawn from the game's one seeded source.
#include <string>
#include <type_traits>

#include "platform/assets/EnumInfo.h"
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"

class RandomExtend {
public:
    RandomExtend() = delete;

    template <typename T>
    requires std::is_enum_v<T>
    static T RandomEnum() { return RandomEnum<T>(0, static_cast<int>(bt::EnumInfo<T>::Entries().size())); }

    // A declared value at an index in [begin, end), in declaration order; an end below begin means
    // "up to the last one". Bounds outside the declared values are logged and pulled inside.
    template <typename T>
    requires std::is_enum_v<T>
    static T RandomEnum(int begin, int end) {
        const auto& entries = bt::EnumInfo<T>::Entries();
        const int count = static_cast<int>(entries.size());
        if (count == 0) {
            std::string text = "RandomExtend::RandomEnum: enum ";
            bt::Log::Error(text.append(bt::TypeName<T>()).append(" has no registered values"));
            return T{};
        }
        if (end < begin) end = count;
        if (begin < 0 || begin >= count || end > count) {
            std::string text = "RandomExtend::RandomEnum: indices [";
            text.append(std::to_string(begin)).append(", ").append(std::to_string(end));
            text.append(") lie outside the ").append(std::to_string(count)).append(" values of ");
            bt::Log::Error(text.append(bt::TypeName<T>()));
            begin = bt::Math::Clamp(begin, 0, count - 1);
            end = bt::Math::Clamp(end, begin, count);
        }
        return entries[static_cast<size_t>(bt::Random::Shared().Range(begin, end))].value;
    }
};
