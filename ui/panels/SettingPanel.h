#pragma once
// A gear button that unfolds a haptics and a music button below it, each with a marker for "off";
// the music button turns the game's music off and on, stored, and effects stay on (no room for a third).
// A press that selects no control folds them again.
#include <initializer_list>
#include <string_view>

#include "framework/IUpdate.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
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

class SettingPanel : public SettingPanelProp, public IUpdate {
public:
    static constexpr std::string_view vibratorName = "VibratorEnable";
    static constexpr std::string_view musicName = "MusicEnable";

    // The two buttons are unfolded.
    bool setting = false;
    // Haptics shown as on: the haptics switch, and off wherever haptics cannot play.
    bool vibrator = true;
    // Music shown as on.
    bool music = true;
    bt::TweenHandle vibratorTween;
    bt::TweenHandle musicTween;

    // Starts folded, the two buttons off and back on the gear, the markers from the stored settings;
    // not shown at all on ad-sized screens.
    void Awake() override;
    // Folds the buttons at a press that selects no control.
    void GameUpdate() override;

    void ShowBtns();
    void HideBtns();

private:
    void ToggleSetting();
    void ToggleMusic();
    // The haptics button's own VibratorBtnUI switches and stores haptics; the panel follows.
    void FollowVibrator(bool enabled);
    // The images to fade with the buttons: both buttons, and the marker of each feature that is off.
    void ImgFade(float value);
    static void ImgFade(float value, std::initializer_list<bt::Image*> targets);
    bool PressBegan() const;
};

}  // namespace ZOLVEK::UIFramework
