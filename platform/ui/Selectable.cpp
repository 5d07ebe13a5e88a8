/*
 * Joins the control's flag, its active state and its canvas groups' verdict, stopping at the first
 * refusal.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace bt {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

}  // namespace bt
