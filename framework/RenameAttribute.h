#pragma once
// Field marker for the editor: the label under which it shows the field.
#include <string>
#include <utility>

class RenameAttribute {
public:
    explicit RenameAttribute(std::string name) : name(std::move(name)) {}

    std::string name;
};
