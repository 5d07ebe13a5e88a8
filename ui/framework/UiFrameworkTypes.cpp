/*
 * Enters the window enums, with a remark on each value, and the UIComponent base in the
 * registries, then tells the Manager layer how to reach the UI. It has to run before panels are
 * built, because their binding relies on the UIComponent entry.
 */
#include "ui/framework/UiFrameworkTypes.h"

#include "framework/Manager/IUserInterface.h"
#include "framework/RemarkAttribute.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "ui/framework/UIComponent.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WinData.h"

namespace {

std::vector<bt::Marker> Remark(std::string text) {
    return {{"RemarkAttribute", RemarkAttribute(std::move(text))}};
}

}  // namespace

void RegisterUiFrameworkTypes() {
    using ZOLVEK::UIFramework::WinEnum;
    using ZOLVEK::UIFramework::WinType;
    bt::EnumInfo<WinEnum>::Register("WinEnum", {{"None", WinEnum::None, Remark("空")},
                                                {"Main", WinEnum::Main, Remark("主界面")},
                                                {"Pause", WinEnum::Pause, Remark("暂停界面")},
                                                {"Setting", WinEnum::Setting, Remark("设置界面")},
                                                {"Test", WinEnum::Test, Remark("测试")},
                                                {"Upgrade", WinEnum::Upgrade, Remark("升级")},
                                                {"Complete", WinEnum::Complete, Remark("成功")},
                                                {"Fail", WinEnum::Fail, Remark("失败")}});
    bt::EnumInfo<WinType>::Register(
        "WinType", {{"None", WinType::None, Remark("空")},
                    {"Normal", WinType::Normal, Remark("正常UI 隐藏游戏本体")},
                    {"Interlude", WinType::Interlude, Remark("过场 与游戏并存 并且可以操控（过场动画等）")},
                    {"Notify", WinType::Notify, Remark("过场 与游戏并存 屏幕一边通知")}});
    // BindFields looks this entry up and requires a panel's type to descend from it; without it
    // the controls would stay unbound.
    bt::TypeRegistry::Global().Add<ZOLVEK::UIFramework::UIComponent>();
    // A function is handed over, not the instance, so this line does not itself call Instance();
    // UIManager's constructor looks for "[UI]" in the current world.
    ZOLVEK::Manager::SetUserInterface(
        [] { return static_cast<ZOLVEK::Manager::IUserInterface*>(ZOLVEK::Manager::UIManager::Instance()); });
}
