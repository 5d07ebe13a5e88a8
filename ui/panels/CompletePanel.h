#pragma once
// Comes up over a finished level with its reward and a claim button.
#include "platform/core/Object.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "ui/framework/UIComponent.h"

namespace ZOLVEK::UIFramework {

class CompletePanelProp : public UIComponent {
public:
    bt::Handle<bt::TextLabel> TopTxt;
    bt::Handle<bt::TextLabel> CompleteTxt;
    bt::Handle<bt::Button> CompleteBtn;
    bt::Handle<bt::RectLayout> ShinningRect;
    bt::Handle<bt::TextLabel> Count;
    bt::Handle<bt::RectLayout> FlyRect;
    bt::Handle<bt::Image> DollorBg;
    bt::Handle<bt::RectLayout> CompleteRect;
    bt::Handle<bt::TextAnimationPlayer> CompleteTxtAnimatorPlayer;
    bt::Handle<bt::ParticleEffect> dollarbillFountain;
};

class CompletePanel : public CompletePanelProp {
public:
    // What the claim pays, set each time the panel is shown.
    int reward = 0;

    // Hidden until the game state turns Complete.
    void Awake() override;
    // The reward of the level of this moment: 5000 for the first, 5000 more for each next one.
    void Show() override;

private:
    // Bills burst, the reward flies into the money display, and 3 s later the next level.
    void Claim();
};

}  // namespace ZOLVEK::UIFramework
