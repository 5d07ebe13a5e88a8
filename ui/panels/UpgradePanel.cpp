#include "ui/panels/UpgradePanel.h"

namespace ZOLVEK::UIFramework {

void UpgradePanel::Awake() {
    UIComponent::Awake();
    UIComponent::Hide();
    if (bt::RectLayout* root = Rect.Get()) root->SetAnchoredPosition({OffScreenRight(), 0.0f});
}

float UpgradePanel::OffScreenRight() const {
    // The canvas width, not the screen's pixel width: on a screen narrower than the reference
    // resolution a canvas unit is less than a pixel, and the pixel width would leave the panel
    // partly in view.
    const bt::RectLayout* root = Rect.Get();
    return root ? root->ParentRect().width : 0.0f;
}

}  // namespace ZOLVEK::UIFramework
