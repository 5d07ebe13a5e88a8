#pragma once
// Settings for a whole subtree of a canvas: its alpha multiplies the alpha of every group below, and
// a false `interactable` or `blocksRaycasts` holds for every element below, whatever their own groups
// say. A disabled group, or one on an inactive object, has no effect.
#include "platform/core/Component.h"

namespace bt {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the groups at and above the object.
    static float EffectiveAlpha(GameObject& object);
    // False when a group at or above the object says so.
    static bool AllowsInteraction(GameObject& object);
    static bool AllowsRaycasts(GameObject& object);
};

}  // namespace bt
