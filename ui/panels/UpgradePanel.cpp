#include "ui/panels/UpgradePanel.h"

#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiTweens.h"
#include "world/locks/UpgradePanelLink.h"

namespace ZOLVEK::UIFramework {

void UpgradePanel::Awake() {
    UIComponent::Awake();
    active = false;
    bt::Statics::OnReset([] { active = false; });
    UIComponent::Hide();
    if (bt::RectLayout* root = Rect.Get()) root->SetAnchoredPosition({OffScreenRight(), 0.0f});
    // The repair shop, in world/, shows the panel through this link.
    if (bt::GameObject* object = sceneObject.Get()) UpgradePanelLink::Current().Attach(*object, [this] { Show(); });
}

void UpgradePanel::Show() {
    UIComponent::Show();
    active = true;
    StopSliding();
    if (bt::RectLayout* root = Rect.Get())
        slide = bt::Tween::LocalMoveX(root->GetTransform(), 0.0f, 1.0f).SetEase(bt::Ease::OutBack);
    if (bt::CanvasGroup* buttons = BtnsCanvasGroup.Get()) fade = bt::Tween::Fade(*buttons, 1.0f, 1.0f);
}

void UpgradePanel::Hide() {
    active = false;
    StopSliding();
    if (bt::RectLayout* root = Rect.Get())
        slide = bt::Tween::LocalMoveX(root->GetTransform(), OffScreenRight(), 1.0f)
                    .SetEase(bt::Ease::OutBack)
                    .OnComplete([this] { UIComponent::Hide(); });
    else
        UIComponent::Hide();
    if (bt::CanvasGroup* buttons = BtnsCanvasGroup.Get()) fade = bt::Tween::Fade(*buttons, 0.0f, 1.0f);
}

float UpgradePanel::OffScreenRight() const {
    // The canvas width, not the screen's pixel width: on a screen narrower than the reference
    // resolution a canvas unit is less than a pixel, and the pixel width would leave the panel
    // partly in view.
    const bt::RectLayout* root = Rect.Get();
    return root ? root->ParentRect().width : 0.0f;
}

void UpgradePanel::StopSliding() {
    slide.Kill();
    fade.Kill();
}

}  // namespace ZOLVEK::UIFramework
