#pragma once
// Names of enum values, so data files write enums by name and code can list declared values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bt {

template <typename E>
class EnumInfo {
public:
    struct Entry {
        std::string name;
        E value;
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
    static std::string_view NameOf(E value) {
        for (const Entry& e : State().entries)
            if (e.value == value) return e.name;
        return {};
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
