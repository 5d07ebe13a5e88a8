#pragma once
// Saves and loads the data object of an IJson as a JSON object of its registered fields.
// Problems are logged naming the file; a file that cannot be read changes nothing.
#include <memory>
#include <string_view>

#include "framework/IJson.h"

class JsonHelp {
public:
    JsonHelp() = delete;

    static void Save(const IJson& target);
    // A new T filled from the file (fields the file leaves out keep T's defaults), or nullptr.
    template <typename T>
    static std::shared_ptr<T> Read(const IJson& target) {
        auto data = std::make_shared<T>();
        return Fill(target, JsonData::Of(data), "cyan") ? data : nullptr;
    }
    // Fills the target's own data object; fields the file leaves out keep their values.
    static void ReadOverWrite(IJson& target);

private:
    static bool Fill(const IJson& target, const JsonData& data, std::string_view missingColour);
};
