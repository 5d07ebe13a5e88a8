#include "ui/panels/SettingPanel.h"

#include "framework/DeviceInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ZOLVEK::UIFramework {

namespace {

void Fold(bt::Button* button) {
    if (!button) return;
    button->GetGameObject().SetActive(false);
    button->GetTransform().SetLocalPosition(bt::Vector3::Zero());
}

}  // namespace

void SettingPanel::Awake() {
    UIComponent::Awake();
    Fold(SettingBtn_VibratorBtn.Get());
    Fold(SettingBtn_MusicBtn.Get());
    if (DeviceInfo::CurrentDevice() != DeviceInfo::DeviceType::Ads) return;
    if (bt::GameObject* object = sceneObject.Get()) object->SetActive(false);
}

}  // namespace ZOLVEK::UIFramework
