#include "ui/panels/MainPanel.h"

#include "framework/DeviceInfo.h"
#include "framework/PlayerPrefsHelp.h"
#include "platform/core/Transform.h"

namespace ZOLVEK::UIFramework {

void MainPanel::Awake() {
    UIComponent::Awake();
    ShowTapToStart(!PlayerPrefsHelp::Exist(firstKey()));
    if (bt::RectLayout* form = RoadNamespace.Get()) form->GetTransform().SetLocalScale(bt::Vector3::Zero());
    if (DeviceInfo::CurrentDevice() != DeviceInfo::DeviceType::Ads) return;
    if (bt::Image* money = DollarBg.Get()) money->GetTransform().SetLocalScale(bt::Vector3::One() * 0.7f);
}

void MainPanel::ShowTapToStart(bool active) {
    if (bt::TextLabel* hint = TapText.Get()) hint->GetGameObject().SetActive(active);
    if (!active) return;
    if (bt::TextAnimationPlayer* player = TapTextAnimatorPlayer.Get()) player->ShowText("<incr>拖动移动</incr>");
}

}  // namespace ZOLVEK::UIFramework
