/*
 * Builds tweens by handing To a getter, a setter, an end value and a duration, together with the
 * component they belong to. The lambdas hold that component by reference, so they must not be
 * called once it is gone.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"

namespace bt::Tween {

TweenHandle Tint(Graphic& graphic, Color end, float duration) {
    return To<Color>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, end, duration);
}

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    return To<float>(
        graphic, [&graphic] { return graphic.Alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha,
        duration);
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    return To<float>(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

// Both lambdas go through the anchors, so a parent resized midway is taken into account at the
// next call.
TweenHandle AnchoredMove(RectLayout& layout, Vector2 end, float duration) {
    return To<Vector2>(
        layout, [&layout] { return layout.AnchoredPosition(); },
        [&layout](Vector2 p) { layout.SetAnchoredPosition(p); }, end, duration);
}

}  // namespace bt::Tween
