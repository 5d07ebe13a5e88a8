#include "ui/panels/MainPanel.h"

#include "framework/DeviceInfo.h"
#include "platform/core/Transform.h"

namespace ZOLVEK::UIFramework {

void MainPanel::Awake() {
    UIComponent::Awake();
    if (bt::RectLayout* form = RoadNamespace.Get()) form->GetTransform().SetLocalScale(bt::Vector3::Zero());
    if (DeviceInfo::CurrentDevice() != DeviceInfo::DeviceType::Ads) return;
    if (bt::Image* money = DollarBg.Get()) money->GetTransform().SetLocalScale(bt::Vector3::One() * 0.7f);
}

}  // namespace ZOLVEK::UIFramework
