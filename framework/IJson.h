#pragma once
// Something that keeps one data object in a JSON file: where the file is, and the object.
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/TypeRegistry.h"

// The data object together with its registered class, so it can be written and filled field by
// field without its type being known here.
struct JsonData {
    std::shared_ptr<void> object;  // points at an object of `type` exactly
    const bt::TypeInfo* type = nullptr;

    template <typename T>
    static JsonData Of(std::shared_ptr<T> object) {
        return {std::move(object), bt::TypeRegistry::Global().Of<T>()};
    }
    explicit operator bool() const { return object && type; }
};

class IJson {
public:
    virtual ~IJson() = default;

    virtual std::string Path() const = 0;
    virtual JsonData Data() const = 0;
    virtual void SetData(JsonData data) = 0;
};
