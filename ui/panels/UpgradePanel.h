#pragma once
// Holds one button per upgrade; slides in from the right edge at the upgrade spot and out again at
// the next press on the screen.
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/upgrades/UpgradeBase.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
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

class UpgradeButton;

class UpgradePanel : public UpgradePanelProp {
public:
    // Horizontal distance between the centres of two neighbouring buttons, canvas units.
    static constexpr float ButtonSpacing = 460.0f;

    // The buttons' refresh callbacks, run at every change of money.
    std::vector<std::function<void()>> onUpdatePanel;

    // Whether the panel is shown: set as Show starts, cleared as Hide starts.
    static inline bool active = false;

    ~UpgradePanel() override;
    // Hidden at once and parked just past the right edge of the canvas; refreshes the buttons at
    // every change of money.
    void Awake() override;
    // A button for the upgrade under ButtonRoot, matchable like the panel's own controls; the
    // buttons stand side by side, centred.
    void RegistUpgradeButton(UpgradeBase& abilityBase);
    // Runs the callback once at once, then at every change of money.
    void RegistOnUpdatePanelAction(std::function<void()> onUpdate);
    // Slides in over 1 s while the buttons fade in.
    void Show() override;
    // Slides out over 1 s while the buttons fade out; switched off once out.
    void Hide() override;

private:
    // The x of the root's anchored position that puts the whole panel beyond the right edge.
    float OffScreenRight() const;
    // A new slide takes over from one still running, so a slide-out that is overtaken by a
    // slide-in never switches the shown panel off when it would have ended.
    void StopSliding();
    void ArrangeButtons();

    std::vector<std::shared_ptr<UpgradeButton>> buttons;

    bt::TweenHandle slide;
    bt::TweenHandle fade;
};

}  // namespace ZOLVEK::UIFramework
