#pragma once
// Naming rules for panel children, kept as a data asset beside the panel templates: a child whose
// name contains one of a rule's texts is that rule's kind of control. Nothing reads them in play.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct UIControlRule {
    std::string controlName;
    std::vector<std::string> ruleNames;
};

struct UINode {
    UINode(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {}

    std::string name;
    std::string path;
};

class UIRule {
public:
    std::vector<UIControlRule> rules;

    // The control name of the first rule, in order, one of whose texts `name` contains.
    bool TryGetControlName(std::string_view name, std::string& controlName) const;
    // Every such rule's control name once, in rule order, in a list made afresh.
    bool TryGetControlName(std::string_view name, std::vector<std::string>& controlNames) const;
    // Children named with "@" take part in screen adaptation.
    static bool CheckMatchableControl(std::string_view name);
};
