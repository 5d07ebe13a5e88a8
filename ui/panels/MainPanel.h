#pragma once
// The heads-up display of play: money beside the dollar icon, the first-play hint and the road-name
// form. Visible from the moment it is built.
#include <string_view>

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UIComponent.h"
#include "world/roads/Road.h"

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

    // Whether the road-name form counts as open. True at the start although the form starts closed,
    // so the first press of a run closes it once, with no road to name.
    static inline bool roadNamespaceActive = true;
    // The road being named; empty while the form is closed.
    bt::Handle<Road> road;
    // The running punch of the dollar icon; empty once it ended.
    bt::TweenHandle dollorTween;

    // Follows the money, hides while a level is won and shows again when the next one plays, shows
    // the first-play hint until the screen has been pressed once, closes the road-name form,
    // hosts the roads' naming prompt and, on an ad-sized screen, shrinks the money display.
    void Awake() override;
    // The hint spells itself out letter by letter each time it is switched on.
    void ShowTapToStart(bool active);
    // The money in digits; each change punches the icon afresh from its rest size.
    void SetDollarText(int count);
    // Coins fly from `originTrans` (canvas units) to the dollar icon and the money grows by `value`
    // when the last one lands: once, and at once where no coin layer is plugged in.
    void Reward(int value, bt::Vector2 originTrans);
    // Opens the road-name form for `toName`, or closes it (`toName` empty). Closing gives a road that
    // shows no name yet its object's name. While open, keys type text instead of firing debug actions.
    void ActiveRoadNameSpace(bool active, Road* toName);

private:
    // The form's button: names the road after the typed text, or its object when nothing was typed.
    void ConfirmRoadName();
    // Confetti at once; the form pops up a second later, and the worker waits until it stands.
    void OpenRoadNameSpace();
};

}  // namespace ZOLVEK::UIFramework
