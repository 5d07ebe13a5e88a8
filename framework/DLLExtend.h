#pragma once
// The game's own code module as a catalogue: every registered class outside the engine, in the
// order the game registers them.
#include <string_view>

#include "platform/assets/TypeRegistry.h"

class DLLExtend {
public:
    DLLExtend() = delete;

    static constexpr std::string_view DLLName = "Blacktop";

    static bool InModule(const bt::TypeInfo& type);
    // The first class whose short name contains className (case-sensitive), or nullptr.
    static const bt::TypeInfo* GetConfigTypeByAssembley(std::string_view className);
};
