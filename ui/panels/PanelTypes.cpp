/*
 * Enters the panels, the upgrade button and their control fields in the global type registry. The
 * Register functions share one pattern: the Prop class gets UIComponent as its base and a
 * UIControl path for each handle, then the behaviour class is added on top of it, with a Win mark
 * if it is a window. The paths tie the handles to nodes of the panel's template, so a node renamed
 * there needs its path changed here. RegisterPanelTypes runs them in turn and finally connects the
 * upgrades to their panel.
 */
#include "ui/panels/PanelTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "ui/framework/UIControlAttribute.h"
#include "ui/haptics/HapticsUiTypes.h"
#include "ui/framework/WinAttribute.h"
#include "ui/panels/CompletePanel.h"
#include "ui/panels/FailPanel.h"
#include "ui/panels/MainPanel.h"
#include "ui/panels/SettingPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/UpgradeButton.h"
#include "ui/panels/UpgradePanel.h"

namespace {

using namespace ZOLVEK::UIFramework;

// CompleteTxt and CompleteTxtAnimatorPlayer share one path, because the label and the player that
// animates it sit on the same node. Count and FlyRect lie under DollorBg, so renaming that node
// changes three paths.
void RegisterCompletePanel(bt::TypeRegistry& types) {
    using P = CompletePanelProp;
    types.Add<P>()
        .Base<UIComponent>()
        .Field("TopTxt", &P::TopTxt, UIControl("Top/TopTxt"))
        .Field("CompleteTxt", &P::CompleteTxt, UIControl("CompleteBtn/CompleteTxt"))
        .Field("CompleteBtn", &P::CompleteBtn, UIControl("CompleteBtn", true))
        .Field("ShinningRect", &P::ShinningRect, UIControl("@ShinningRect", true))
        .Field("Count", &P::Count, UIControl("@CompleteRect/DollorBg/Count"))
        .Field("FlyRect", &P::FlyRect, UIControl("@CompleteRect/DollorBg/FlyRect"))
        .Field("DollorBg", &P::DollorBg, UIControl("@CompleteRect/DollorBg"))
        .Field("CompleteRect", &P::CompleteRect, UIControl("@CompleteRect", true))
        .Field("CompleteTxtAnimatorPlayer", &P::CompleteTxtAnimatorPlayer,
               UIControl("CompleteBtn/CompleteTxt"))
        .Field("dollarbillFountain", &P::dollarbillFountain, UIControl("@CompleteRect/DollarbillFountain"));
    // The windows of this registry carry the orders 1 to 5, one apiece.
    types.Add<CompletePanel>().Base<P>().Mark(
        Win(WinOrder{1}, WinEnum::Complete, "UI/Complete", WinType::Normal));
}

// FailBtn occurs in three paths: the button itself, its caption and the player that animates the
// caption. Renaming the node means changing them together.
void RegisterFailPanel(bt::TypeRegistry& types) {
    using P = FailPanelProp;
    types.Add<P>()
        .Base<UIComponent>()
        .Field("TopTxt", &P::TopTxt, UIControl("Top/TopTxt"))
        .Field("FailTxt", &P::FailTxt, UIControl("FailBtn/FailTxt"))
        .Field("FailBtn", &P::FailBtn, UIControl("FailBtn", true))
        .Field("FailTextAnimatorPlayer", &P::FailTextAnimatorPlayer, UIControl("FailBtn/FailTxt"));
    types.Add<FailPanel>().Base<P>().Mark(Win(WinOrder{2}, WinEnum::Fail, "UI/Fail", WinType::Normal));
}

// Dollar and Count are children of DollarBg, so the 0.7 scale the panel gives DollarBg on ad
// screens shrinks icon and number together. The name button and input likewise sit under
// RoadNamespace and vanish with it at scale 0.
void RegisterMainPanel(bt::TypeRegistry& types) {
    using P = MainPanelProp;
    types.Add<P>()
        .Base<UIComponent>()
        .Field("Dollar", &P::Dollar, UIControl("DollarBg/Dollar"))
        .Field("Count", &P::Count, UIControl("DollarBg/Count"))
        .Field("DollarBg", &P::DollarBg, UIControl("DollarBg"))
        .Field("TapText", &P::TapText, UIControl("TapText"))
        .Field("TapTextAnimatorPlayer", &P::TapTextAnimatorPlayer, UIControl("TapText"))
        .Field("RoadNamespace", &P::RoadNamespace, UIControl("RoadNamespace"))
        .Field("RoadNameBtn", &P::RoadNameBtn, UIControl("RoadNamespace/NameBtn"))
        .Field("RoadNameInput", &P::RoadNameInput, UIControl("RoadNamespace/NameInput"))
        .Field("ConfettiBlastRainbow", &P::ConfettiBlastRainbow, UIControl("ConfettiBlastRainbow"));
    types.Add<MainPanel>().Base<P>().Mark(Win(WinOrder{3}, WinEnum::Main, "UI/Main", WinType::Normal));
}

// Field names mirror their paths, with an underscore for each slash, except for two:
// SettingBtn_VibratorImg and SettingBtn_MusicImg point at the VibratorBtn and MusicBtn nodes,
// because they are the pictures of the buttons themselves, which the panel fades.
void RegisterSettingPanel(bt::TypeRegistry& types) {
    using P = SettingPanelProp;
    types.Add<P>()
        .Base<UIComponent>()
        .Field("SettingBtn_VibratorBtn_VDisableImg", &P::SettingBtn_VibratorBtn_VDisableImg,
               UIControl("SettingBtn/VibratorBtn/VDisableImg"))
        .Field("SettingBtn_VibratorBtn", &P::SettingBtn_VibratorBtn, UIControl("SettingBtn/VibratorBtn"))
        .Field("SettingBtn_MusicBtn_MDisableImg", &P::SettingBtn_MusicBtn_MDisableImg,
               UIControl("SettingBtn/MusicBtn/MDisableImg"))
        .Field("SettingBtn_MusicBtn", &P::SettingBtn_MusicBtn, UIControl("SettingBtn/MusicBtn"))
        .Field("SettingBtn", &P::SettingBtn, UIControl("SettingBtn"))
        .Field("SettingBtn_VibratorImg", &P::SettingBtn_VibratorImg, UIControl("SettingBtn/VibratorBtn"))
        .Field("SettingBtn_MusicImg", &P::SettingBtn_MusicImg, UIControl("SettingBtn/MusicBtn"));
    types.Add<SettingPanel>().Base<P>().Mark(
        Win(WinOrder{4}, WinEnum::Setting, "UI/Setting", WinType::Normal));
}

// ButtonRoot and BtnsCanvasGroup reach the same node, Buttons, through separate handles.
void RegisterUpgradePanel(bt::TypeRegistry& types) {
    using P = UpgradePanelProp;
    types.Add<P>()
        .Base<UIComponent>()
        .Field("ButtonRoot", &P::ButtonRoot, UIControl("Buttons", true))
        .Field("BtnsCanvasGroup", &P::BtnsCanvasGroup, UIControl("Buttons"))
        .Field("Rect", &P::Rect, UIControl(""));
    types.Add<UpgradePanel>().Base<P>().Mark(
        Win(WinOrder{5}, WinEnum::Upgrade, "UI/Upgrade", WinType::Normal));
}

// Not a window: each upgrade builds its own inside the upgrade panel.
void RegisterUpgradeButton(bt::TypeRegistry& types) {
    using P = UpgradeButtonProp;
    // UpGradeButton and UpgradeBg share one path as well; Cost is the inner of two nested nodes of
    // that name.
    types.Add<P>()
        .Base<UIComponent>()
        .Field("UpGradeButton", &P::UpGradeButton, UIControl(""))
        .Field("UpgradeBg", &P::UpgradeBg, UIControl(""))
        .Field("TopBg", &P::TopBg, UIControl("TopBg"))
        .Field("Name", &P::Name, UIControl("Name"))
        .Field("Level", &P::Level, UIControl("Level"))
        .Field("Cost", &P::Cost, UIControl("Cost/Cost"));
    types.Add<UpgradeButton>().Base<P>();
}

}  // namespace

void RegisterPanelTypes() {
    // The settings panel's haptics button is one.
    RegisterHapticsUiTypes();
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    RegisterCompletePanel(types);
    RegisterFailPanel(types);
    RegisterMainPanel(types);
    RegisterSettingPanel(types);
    RegisterUpgradePanel(types);
    RegisterUpgradeButton(types);
    // Each upgrade's button request reaches the upgrade panel through this; the panel is found when
    // the request comes, once the panels are built.
    UpgradeBase::SetButtonRegistrar([](UpgradeBase& upgrade) {
        // The lambda captures nothing and looks the panel up per request, so it holds no pointer
        // that could go stale when the panels are rebuilt. A request that finds no panel is
        // dropped.
        if (auto* panel = ZOLVEK::Manager::UIManager::Instance()->Get<UpgradePanel>())
            panel->RegistUpgradeButton(upgrade);
    });
}
