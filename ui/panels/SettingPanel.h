#pragma once
// A gear button that unfolds a haptics and a music button below it, each with a marker for "off".
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class SettingPanelProp : public UIComponent {
public:
    bt::Handle<bt::Image> SettingBtn_VibratorBtn_VDisableImg;
    bt::Handle<bt::Button> SettingBtn_VibratorBtn;
    bt::Handle<bt::Image> SettingBtn_MusicBtn_MDisableImg;
    bt::Handle<bt::Button> SettingBtn_MusicBtn;
    bt::Handle<bt::Button> SettingBtn;
    bt::Handle<bt::Image> SettingBtn_VibratorImg;
    bt::Handle<bt::Image> SettingBtn_MusicImg;
};

class SettingPanel : public SettingPanelProp {
public:
    // Starts folded, the two buttons off and back on the gear; not shown at all on ad-sized screens.
    void Awake() override;
};

}  // namespace ZOLVEK::UIFramework
