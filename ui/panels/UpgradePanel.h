#pragma once
// Holds one button per upgrade; slides in from the right edge at the upgrade spot.
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectLayout.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class UpgradePanelProp : public UIComponent {
public:
    bt::Handle<bt::RectLayout> ButtonRoot;
    bt::Handle<bt::CanvasGroup> BtnsCanvasGroup;
    bt::Handle<bt::RectLayout> Rect;
};

class UpgradePanel : public UpgradePanelProp {
public:
    // Hidden at once and parked just past the right edge of the canvas.
    void Awake() override;

private:
    // The x of the root's anchored position that puts the whole panel beyond the right edge.
    float OffScreenRight() const;
};

}  // namespace ZOLVEK::UIFramework
