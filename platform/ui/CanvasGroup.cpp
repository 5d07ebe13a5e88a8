/*
 * Answers what the groups at and above an object say together, by walking from the object up to
 * the top of the hierarchy. The walk passes active, enabled groups to a visitor, which returns
 * false to end it early.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bt {
namespace {

template <typename Visit>
void ForEachGroupAbove(GameObject& object, Visit visit) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->Owner().Components())
            if (auto* group = ComponentAs<CanvasGroup>(*component); group && group->IsActiveAndEnabled())
                if (!visit(*group)) return;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(GameObject& object) {
    float product = 1.0f;
    ForEachGroupAbove(object, [&](CanvasGroup& group) {
        // Two nested groups of alpha 0.5 give 0.25.
        product *= group.alpha;
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(GameObject& object) {
    bool allowed = true;
    // The lambda stores the flag and returns it, so the walk ends at the first group that says no
    // and `allowed` keeps that answer.
    ForEachGroupAbove(object, [&](CanvasGroup& group) { return allowed = group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](CanvasGroup& group) { return allowed = group.blocksRaycasts; });
    return allowed;
}

}  // namespace bt
