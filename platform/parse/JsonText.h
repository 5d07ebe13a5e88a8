#pragma once
// Outside JSON read safely: nesting past kMaxJsonDepth is refused before any value is built (the
// library's printing, copying and comparing recurse), numbers are taken only when the field can
// hold them, and a bad value is quoted as a short excerpt.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bt {

// The value, or a discarded value and why in `problem` ("nested deeper than 64 levels at line 3",
// "not valid JSON").
nlohmann::json ParseJsonText(std::string_view text, std::string& problem);

// A short excerpt of the value as JSON, for messages.
std::string JsonExcerpt(const nlohmann::json& value);

// Numbers a float holds: finite, within float range. Nothing for anything else.
std::optional<float> FiniteFloat(const nlohmann::json& value);
// Whole numbers an int holds. Nothing for anything else, 1e20 and 3.5 included.
std::optional<int> WholeInt(const nlohmann::json& value);

}  // namespace bt
