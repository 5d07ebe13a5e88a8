/*
 * Keeps the enabled canvases and event systems in lists whose order carries meaning: it decides
 * the first screen canvas, ties between layers and the current event system. AfterInput fits the
 * root canvases before the event system looks for hits, so the pointer is tested against the
 * layout of this frame.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace bt {

void CanvasSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void CanvasSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases, &canvas); }

void CanvasSystem::AddEventSystem(EventSystem& eventSystem) {
    // Adding one again moves it to the back, which makes it the current one; a canvas added twice
    // keeps its first place instead.
    std::erase(eventSystems, &eventSystem);
    eventSystems.push_back(&eventSystem);
}

void CanvasSystem::RemoveEventSystem(EventSystem& eventSystem) { std::erase(eventSystems, &eventSystem); }

Canvas* CanvasSystem::FirstScreenCanvas() const {
    for (Canvas* canvas : canvases)
        if (canvas->IsRootCanvas() && !canvas->overrideSorting) return canvas;
    return nullptr;
}

const std::vector<Canvas*>& CanvasSystem::LayersTopmostFirst() const {
    // The returned list is this shared buffer, so the next call refills it under anyone still
    // holding the reference.
    topmostFirst.clear();
    // Going backwards puts the canvas enabled last first, and the strict comparison below leaves
    // equal orders that way.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if ((*it)->IsLayer()) topmostFirst.push_back(*it);
    // Insertion sort: stable, in place, and the list is a handful long.
    for (size_t i = 1; i < topmostFirst.size(); ++i)
        for (size_t j = i; j > 0 && topmostFirst[j - 1]->sortingOrder < topmostFirst[j]->sortingOrder; --j)
            std::swap(topmostFirst[j - 1], topmostFirst[j]);
    return topmostFirst;
}

void CanvasSystem::AfterInput() {
    for (Canvas* canvas : canvases)
        if (canvas->IsRootCanvas()) canvas->FitToScreen();
    if (EventSystem* eventSystem = CurrentEventSystem()) eventSystem->HandleFrameInput();
}

}  // namespace bt
