/*
 * Checks the text side of the window types: the panel name derived from a path, the printed form
 * of WinData, and the remark attached to each enumerator. The name needs no registration, while
 * the other two cases register the framework types inside a scope of their own first. The expected
 * strings are exact, so renaming an enumerator or rewording a remark has to be matched here.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/AttributeHelp.h"
#include "framework/RemarkAttribute.h"
#include "platform/assets/TypeRegistry.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/framework/WinData.h"

namespace {

using ZOLVEK::UIFramework::WinData;
using ZOLVEK::UIFramework::WinEnum;
using ZOLVEK::UIFramework::WinType;

TEST(WinDataTest, NameIsThePartAfterTheLastSlashFollowedByPanel) {
    struct Case {
        const char* path;
        const char* name;
    };
    // "Main" has no slash, so the whole path is used. "UI/" and "" have nothing left after the
    // last slash, and the name shrinks to "Panel".
    const Case cases[] = {
        {"UI/Upgrade", "UpgradePanel"},  {"UI/Main", "MainPanel"}, {"Main", "MainPanel"},
        {"UI/Result/Fail", "FailPanel"}, {"UI/", "Panel"},         {"", "Panel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinData(WinEnum::Main, c.path, WinType::Normal).name, c.name) << c.path;
}

TEST(WinDataTest, ToStringNamesBothEnumeratorsAndThePath) {
    bt::TypeRegistry::Scope scope;
    RegisterUiFrameworkTypes();
    EXPECT_EQ(WinData(WinEnum::Upgrade, "UI/Upgrade", WinType::Normal).ToString(),
              "Upgrade: path => UI/Upgrade, type => Normal");
    EXPECT_EQ(WinData(WinEnum::None, "Notes", WinType::Notify).ToString(),
              "None: path => Notes, type => Notify");
    // None prints as a word above, so it is not the value 0. An enum holding 0 has no enumerator
    // to name and prints as the number.
    EXPECT_EQ(WinData().ToString(), "0: path => , type => 0") << "the empty data has undeclared zeros";
}

TEST(WinDataTest, EveryWindowValueCarriesItsRemark) {
    bt::TypeRegistry::Scope scope;
    RegisterUiFrameworkTypes();
    struct EnumCase {
        WinEnum value;
        const char* remark;
    };
    const EnumCase enums[] = {
        {WinEnum::None, "空"},          {WinEnum::Main, "主界面"}, {WinEnum::Pause, "暂停界面"},
        {WinEnum::Setting, "设置界面"}, {WinEnum::Test, "测试"},   {WinEnum::Upgrade, "升级"},
        {WinEnum::Complete, "成功"},    {WinEnum::Fail, "失败"},
    };
    for (const EnumCase& c : enums) {
        const RemarkAttribute* remark = AttributeHelp<RemarkAttribute>::GetAttribute(c.value);
        // Stops the test before the null pointer is read, and prints the number of the value that
        // has no remark.
        ASSERT_NE(remark, nullptr) << static_cast<int>(c.value);
        EXPECT_EQ(remark->Remark, c.remark);
    }
    struct TypeCase {
        WinType value;
        const char* remark;
    };
    // In English, Normal hides the game itself, Interlude runs beside the game and can be
    // controlled, as in a cutscene, and Notify is a notice at one side of the screen while the
    // game goes on.
    const TypeCase types[] = {
        {WinType::None, "空"},
        {WinType::Normal, "正常UI 隐藏游戏本体"},
        {WinType::Interlude, "过场 与游戏并存 并且可以操控（过场动画等）"},
        {WinType::Notify, "过场 与游戏并存 屏幕一边通知"},
    };
    for (const TypeCase& c : types) {
        const RemarkAttribute* remark = AttributeHelp<RemarkAttribute>::GetAttribute(c.value);
        ASSERT_NE(remark, nullptr) << static_cast<int>(c.value);
        EXPECT_EQ(remark->Remark, c.remark);
    }
}

}  // namespace
