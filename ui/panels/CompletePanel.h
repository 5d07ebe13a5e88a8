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
    // Hidden until the level is won.
    void Awake() override;
};

}  // namespace ZOLVEK::UIFramework
