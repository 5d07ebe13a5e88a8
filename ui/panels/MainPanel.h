#pragma once
// The heads-up display of play: money beside the dollar icon, the first-play hint and the road-name
// form. Visible from the moment it is built.
#include <string_view>

#include "platform/core/Object.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class MainPanelProp : public UIComponent {
public:
    bt::Handle<bt::RectLayout> Dollar;
    bt::Handle<bt::TextLabel> Count;
    bt::Handle<bt::Image> DollarBg;
    bt::Handle<bt::TextLabel> TapText;
    bt::Handle<bt::TextAnimationPlayer> TapTextAnimatorPlayer;
    bt::Handle<bt::RectLayout> RoadNamespace;
    bt::Handle<bt::Button> RoadNameBtn;
    bt::Handle<bt::InputField> RoadNameInput;
    bt::Handle<bt::ParticleEffect> ConfettiBlastRainbow;
};

class MainPanel : public MainPanelProp {
public:
    // The stored key whose existence means the player has pressed the screen once.
    static constexpr std::string_view firstKey() { return "FirstPlay"; }

    // Shows the first-play hint until the screen has been pressed once, closes the road-name form
    // and, on an ad-sized screen, shrinks the money display.
    void Awake() override;
    // The hint spells itself out letter by letter each time it is switched on.
    void ShowTapToStart(bool active);
};

}  // namespace ZOLVEK::UIFramework
