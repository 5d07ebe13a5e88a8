/*
 * Starts hidden, plays its caption when shown and closes on its button. It registers for no game
 * state, so something else has to call Show.
 */
#include "ui/panels/FailPanel.h"

namespace ZOLVEK::UIFramework {

void FailPanel::Awake() {
    UIComponent::Awake();
    if (bt::Button* button = FailBtn.Get()) button->AddClickListener([this] { Hide(); }, this);
    Hide();
}

void FailPanel::Show() {
    UIComponent::Show();
    if (bt::TextAnimationPlayer* player = FailTextAnimatorPlayer.Get()) player->ShowText("<bounce>TRY AGAIN</bounce>");
}

}  // namespace ZOLVEK::UIFramework
