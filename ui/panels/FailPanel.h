#pragma once
// The counterpart of the complete panel for a lost level; its button only closes it.
#include "platform/core/Object.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class FailPanelProp : public UIComponent {
public:
    bt::Handle<bt::TextLabel> TopTxt;
    bt::Handle<bt::TextLabel> FailTxt;
    bt::Handle<bt::Button> FailBtn;
    bt::Handle<bt::TextAnimationPlayer> FailTextAnimatorPlayer;
};

class FailPanel : public FailPanelProp {
public:
    // Hidden at once; its button hides it again after whoever shows it.
    void Awake() override;
    void Show() override;
};

}  // namespace ZOLVEK::UIFramework
