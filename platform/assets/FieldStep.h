#pragma once
// The way from a component to a value inside it, each step a field or an element of a list. A
// reference read from data is kept as this way, not as an address, and written through it once
// its target exists: a list that is read again in the meantime leaves nothing dangling.
#include <cstddef>
#include <span>

namespace bt {

struct FieldDescriptor;

struct FieldStep {
    const FieldDescriptor* field = nullptr;  // nullptr: an element of the list the step before reached
    std::size_t element = 0;
};

using FieldSteps = std::span<const FieldStep>;

}  // namespace bt
