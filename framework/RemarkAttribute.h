#pragma once
// Documents an enum value; nothing reads it while the game runs.
#include <string>
#include <utility>

class RemarkAttribute {
public:
    explicit RemarkAttribute(std::string remark) : Remark(std::move(remark)) {}

    std::string Remark;
};
