/*
 * Fades a label by tweening through its Alpha and SetAlpha, with both closures holding it by
 * reference.
 */
#include "platform/text/WorldTextTweens.h"

#include "platform/text/WorldTextLabel.h"

namespace bt::Tween {

TweenHandle Fade(WorldTextLabel& label, float alpha, float duration) {
    return To<float>(
        label, [&label] { return label.Alpha(); }, [&label](float a) { label.SetAlpha(a); }, alpha, duration);
}

}  // namespace bt::Tween
