/*
 * Wires a haptics button in two stages: creation finds the button and image and adds the click,
 * and the first frame binds to the manager's switch event. A click only flips the switch; the
 * picture changes through the bound callback.
 */
#include "ui/haptics/VibratorBtnUI.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "framework/VibratorManager.h"

void VibratorBtnUI::OnCreated() {
    bt::GameObject& object = GetGameObject();
    btn = object.GetComponent<bt::Button>();
    btnImg = object.GetComponent<bt::Image>();
    if (!btn || !btnImg) {
        const char* missing = btn ? "Image" : btnImg ? "Button" : "Button and no Image";
        bt::Log::Error("VibratorBtnUI on " + object.Path() + ": no " + missing +
                       " on its object to show the haptics switch with");
    }
    if (VibratorManager::IsiPadOriPod()) {
        if (hideWithoutHaptics) object.SetActive(false);
        return;
    }
    if (bt::Button* button = btn.Get()) button->AddClickListener([] { VibratorManager::Switch(); }, this);
}

void VibratorBtnUI::OnFirstFrame() {
    // The callback reaches the button through a handle, so a switch after the button is gone does
    // nothing.
    const bt::Handle<VibratorBtnUI> self(this);
    VibratorManager::BindEvent(VibratorManager::SwitchAction::Keyed(this, [self](bool enabled) {
        if (VibratorBtnUI* button = self.Get()) button->ShowSwitch(enabled && !VibratorManager::IsiPadOriPod());
    }));
}

void VibratorBtnUI::ShowSwitch(bool enabled) {
    if (bt::Image* image = btnImg.Get()) image->SetSprite(enabled ? vibratorOnSprite : vibratorOffSprite);
}
