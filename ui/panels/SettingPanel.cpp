/*
 * Folds and unfolds the haptics and music buttons under a gear and keeps the music choice. The
 * flag setting tells which way the menu is: ToggleSetting flips it from the gear, GameUpdate
 * clears it on a press elsewhere, and ShowBtns or HideBtns animates to match. Music is stored and
 * switched here, whereas the haptics choice belongs to VibratorManager and arrives through
 * FollowVibrator.
 */
#include "ui/panels/SettingPanel.h"

#include "framework/DeviceInfo.h"
#include "framework/PlayerPrefsHelp.h"
#include "framework/UpdateManager.h"
#include "framework/VibratorManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTweens.h"

namespace ZOLVEK::UIFramework {

namespace {

constexpr float SettingMoveSeconds = 0.3f;
// Offsets from the gear, the parent of both buttons: unfolded they stand 80 units apart, and
// folded they rest at 0.
constexpr float VibratorUnfoldedY = -80.0f;
constexpr float MusicUnfoldedY = -160.0f;

void Fold(bt::Button* button) {
    if (!button) return;
    button->GetGameObject().SetActive(false);
    button->GetTransform().SetLocalPosition(bt::Vector3::Zero());
}

void ShowMarker(bt::Image* marker, bool featureOn) {
    if (marker) marker->GetGameObject().SetActive(!featureOn);
}

}  // namespace

void SettingPanel::Awake() {
    UIComponent::Awake();
    UpdateManager::Instance()->Regist(this, UpdateMode::Update);
    if (bt::Button* gear = SettingBtn.Get()) gear->AddClickListener([this] { ToggleSetting(); }, this);
    if (bt::Button* musicBtn = SettingBtn_MusicBtn.Get()) musicBtn->AddClickListener([this] { ToggleMusic(); }, this);
    Fold(SettingBtn_VibratorBtn.Get());
    Fold(SettingBtn_MusicBtn.Get());
    // The targets are listed by hand because the one-argument form picks markers by music and
    // vibrator, which are not loaded yet.
    ImgFade(0.0f, {SettingBtn_VibratorImg.Get(), SettingBtn_MusicImg.Get()});
    // Nothing stored counts as on; a stored value other than 1 counts as off.
    music = PlayerPrefsHelp::GetInt(musicName, 1) == 1;
    bt::Audio::SetMusicEnabled(music);
    // The stored haptics choice is the switch's; its binding calls back at once with it.
    VibratorManager::BindEvent(
        VibratorManager::SwitchAction::Keyed(this, [this](bool enabled) { FollowVibrator(enabled); }));
    if (DeviceInfo::CurrentDevice() != DeviceInfo::DeviceType::Ads) return;
    // The object is switched off last, after the stored choices above have been applied.
    if (bt::GameObject* object = sceneObject.Get()) object->SetActive(false);
}

void SettingPanel::GameUpdate() {
    if (!setting || !PressBegan()) return;
    const bt::EventSystem* events = bt::EventSystem::Current();
    // A press with a control selected is left to that control. Folding here on a press of the gear
    // would let its click toggle the menu straight open again.
    if (events && events->CurrentSelectedGameObject()) return;
    setting = false;
    HideBtns();
}

bool SettingPanel::PressBegan() const {
    const bt::GameObject* object = sceneObject.Get();
    if (!object) return false;
    const bt::Input& input = object->GetWorld().GetInput();
    if (input.PointerWentDown()) return true;
    return input.TouchCount() > 0 && input.GetTouch(0).phase == bt::TouchPhase::Began;
}

void SettingPanel::ToggleSetting() {
    setting = !setting;
    // A fold still running would otherwise reach its OnComplete and switch off a button that has
    // just been unfolded.
    vibratorTween.Kill();
    musicTween.Kill();
    if (setting)
        ShowBtns();
    else
        HideBtns();
}

void SettingPanel::ShowBtns() {
    bt::Button* vibratorBtn = SettingBtn_VibratorBtn.Get();
    bt::Button* musicBtn = SettingBtn_MusicBtn.Get();
    if (vibratorBtn) {
        vibratorBtn->GetGameObject().SetActive(true);
        vibratorTween = bt::Tween::LocalMoveY(vibratorBtn->GetTransform(), VibratorUnfoldedY, SettingMoveSeconds)
                            .SetEase(bt::Ease::OutBack);
    }
    if (musicBtn) {
        musicBtn->GetGameObject().SetActive(true);
        musicTween = bt::Tween::LocalMoveY(musicBtn->GetTransform(), MusicUnfoldedY, SettingMoveSeconds)
                         .SetEase(bt::Ease::OutBack);
    }
    ShowMarker(SettingBtn_VibratorBtn_VDisableImg.Get(), vibrator);
    ShowMarker(SettingBtn_MusicBtn_MDisableImg.Get(), music);
    ImgFade(1.0f);
}

void SettingPanel::HideBtns() {
    // The pairs hold pointers to the tween members, so each new tween is stored in the panel,
    // where ToggleSetting can kill it.
    for (auto [button, tween] : {std::pair{SettingBtn_VibratorBtn.Get(), &vibratorTween},
                                 std::pair{SettingBtn_MusicBtn.Get(), &musicTween}}) {
        if (!button) continue;
        *tween = bt::Tween::LocalMoveY(button->GetTransform(), 0.0f, SettingMoveSeconds)
                     .SetEase(bt::Ease::InBack)
                     .OnComplete([folded = bt::Handle<bt::Button>(button)] {
                         // The button may be gone by the end of the move, so the handle is
                         // resolved again.
                         if (bt::Button* live = folded.Get()) live->GetGameObject().SetActive(false);
                     });
    }
    ImgFade(0.0f);
}

void SettingPanel::ToggleMusic() {
    music = !music;
    ShowMarker(SettingBtn_MusicBtn_MDisableImg.Get(), music);
    PlayerPrefsHelp::Save(musicName, music ? 1 : 0);
    bt::Audio::SetMusicEnabled(music);
}

void SettingPanel::FollowVibrator(bool enabled) {
    // On an iPad or iPod the feature counts as off even when the switch says enabled, so the
    // disabled marker shows there.
    vibrator = enabled && !VibratorManager::IsiPadOriPod();
    // Folded, the marker waits for the next unfolding.
    if (setting) ShowMarker(SettingBtn_VibratorBtn_VDisableImg.Get(), vibrator);
}

// Markers of features that are on are passed as null and skipped. With music off and haptics on,
// both button pictures and the music marker fade.
void SettingPanel::ImgFade(float value) {
    ImgFade(value, {SettingBtn_VibratorImg.Get(), SettingBtn_MusicImg.Get(),
                    vibrator ? nullptr : SettingBtn_VibratorBtn_VDisableImg.Get(),
                    music ? nullptr : SettingBtn_MusicBtn_MDisableImg.Get()});
}

void SettingPanel::ImgFade(float value, std::initializer_list<bt::Image*> targets) {
    for (bt::Image* image : targets)
        if (image) bt::Tween::Fade(*image, value, SettingMoveSeconds);
}

}  // namespace ZOLVEK::UIFramework
