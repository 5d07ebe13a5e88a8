/*
 * Checks how UIRule turns an object's name into control names by looking for each rule's texts
 * inside that name. One overload stops at the first matching rule and the other collects the
 * matching rules in order; both return whether anything was found and overwrite what the caller
 * passed in. The test for "@" needs no rules and is static.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/UIRule.h"

namespace {

UIRule Rules() {
    UIRule rule;
    // "Btn" belongs to both Button and Tap, so one name can match two rules. Tap comes last, which
    // means the single lookup gives Button while the list gives both.
    rule.rules = {
        {"Button", {"Btn", "Button"}}, {"Text", {"Txt", "Label"}}, {"Image", {"Img"}}, {"Tap", {"Btn"}}};
    return rule;
}

TEST(UIRuleTest, TheFirstRuleInOrderWithATextInsideTheNameGivesTheControlName) {
    struct Case {
        const char* name;
        bool found;
        const char* control;
    };
    const Case cases[] = {
        {"BuyBtn", true, "Button"},   {"TitleLabel", true, "Text"},
        {"ImgTxt", true, "Text"},                          // rule order, not where the text sits in the name
        {"BtnLabel", true, "Button"},                      // several rules match; the first wins
        {"Background", false, ""},    {"btn", false, ""},  // case matters
    };
    const UIRule rule = Rules();
    for (const Case& c : cases) {
        // Starts with a value no rule gives, so that a failed lookup has to clear it: "Background"
        // must leave "" and not "stale".
        std::string control = "stale";
        EXPECT_EQ(rule.TryGetControlName(c.name, control), c.found) << c.name;
        EXPECT_EQ(control, c.control) << c.name;
    }
}

TEST(UIRuleTest, TheListTakesEveryMatchingRuleOnceInRuleOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {"BtnLabel", {"Button", "Text", "Tap"}},
        {"ButtonBtn", {"Button", "Tap"}},  // two texts of one rule still give it once
        {"ImgIcon", {"Image"}},
        {"Background", {}},
    };
    const UIRule rule = Rules();
    for (const Case& c : cases) {
        // The old entry must vanish even when nothing matches, so the list is replaced and not
        // appended to.
        std::vector<std::string> controls = {"stale"};
        EXPECT_EQ(rule.TryGetControlName(c.name, controls), !c.controls.empty()) << c.name;
        EXPECT_EQ(controls, c.controls) << c.name;
    }
}

TEST(UIRuleTest, NoRulesFindNothingAndAnEmptyTextIsInsideEveryName) {
    std::string control;
    std::vector<std::string> controls;
    EXPECT_FALSE(UIRule().TryGetControlName("BuyBtn", control));
    EXPECT_FALSE(UIRule().TryGetControlName("BuyBtn", controls));

    UIRule catchAll;
    // An empty text is found at the start of any string, so such a rule matches whatever the name
    // is. Rules placed after it would never win the single lookup.
    catchAll.rules = {{"Any", {""}}};
    EXPECT_TRUE(catchAll.TryGetControlName("Whatever", control));
    EXPECT_EQ(control, "Any");
}

TEST(UIRuleTest, ANameWithAnAtSignIsMatchable) {
    struct Case {
        const char* name;
        bool matchable;
    };
    const Case cases[] = {{"@Title", true}, {"Top@", true}, {"Title", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(UIRule::CheckMatchableControl(c.name), c.matchable) << c.name;
}

}  // namespace
