/*
 * Sorts child names into control kinds by case-sensitive substring tests against an ordered rule
 * list. Both lookups clear their output when nothing matches, so a caller's old value never
 * survives a miss.
 */
#include "ui/framework/UIRule.h"

#include <algorithm>

namespace {

// An empty text is inside every name, as with any substring test.
bool Matches(const UIControlRule& rule, std::string_view name) {
    return std::any_of(rule.ruleNames.begin(), rule.ruleNames.end(),
                       [name](const std::string& text) { return name.find(text) != std::string_view::npos; });
}

}  // namespace

bool UIRule::TryGetControlName(std::string_view name, std::string& controlName) const {
    for (const UIControlRule& rule : rules) {
        // Rule order decides: with "btn" for Button ahead of "txt" for Label, the name "btn_txt"
        // gives Button here, while the list overload returns both.
        if (!Matches(rule, name)) continue;
        controlName = rule.controlName;
        return true;
    }
    controlName.clear();
    return false;
}

bool UIRule::TryGetControlName(std::string_view name, std::vector<std::string>& controlNames) const {
    controlNames.clear();
    for (const UIControlRule& rule : rules)
        if (Matches(rule, name)) controlNames.push_back(rule.controlName);
    return !controlNames.empty();
}

bool UIRule::CheckMatchableControl(std::string_view name) {
    return name.find('@') != std::string_view::npos;
}
