#pragma once
// Names of enum values, so data files write enums by name and code can list declared values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/Marker.h"

namespace bt {

template <typename E>
class EnumInfo {
public:
    struct Entry {
        // A constructor rather than a default member value: g++ 12 fails on the latter here.
        Entry(std::string name, E value, std::vector<Marker> markers = {})
            : name(std::move(name)), value(value), markers(std::move(markers)) {}
        std::string name;
        E value;
        std::vector<Marker> markers;  // attached to the value's declaration
    };

    // Declaration order is kept: code that picks "the i-th declared value" relies on it.
    static void Register(std::string typeName, std::vector<Entry> entries) {
        State().typeName = std::move(typeName);
        State().entries = std::move(entries);
    }
    static bool Registered() { return !State().entries.empty(); }
    static const std::string& TypeName() { return State().typeName; }
    static const std::vector<Entry>& Entries() { return State().entries; }

    static const Entry* Find(std::string_view name) {
        for (const Entry& e : State().entries)
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* Find(E value) {
        for (const Entry& e : State().entries)
            if (e.value == value) return &e;
        return nullptr;
    }
    static std::string_view NameOf(E value) {
        const Entry* entry = Find(value);
        return entry ? std::string_view(entry->name) : std::string_view();
    }

private:
    struct Data {
        std::string typeName;
        std::vector<Entry> entries;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace bt
