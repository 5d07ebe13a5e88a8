/*
 * Registers the PaintRoad step, open at once and done when the worker comes closer than 3 units to
 * the target.
 */
#include "ui/tutorial/TutorialPaintRoad.h"

void TutorialPaintRoad::OnFirstFrame() {
    const bt::Handle<TutorialPaintRoad> self(this);
    bt::GameObject* target =
        Require(static_cast<bool>(this->target), "target") ? this->target.Get() : nullptr;
    Regist(Tutorial::PaintRoad, target, nullptr,
           [self] { return self && WorkerCloserThan(self->target.Get(), 3.0f); });
}
