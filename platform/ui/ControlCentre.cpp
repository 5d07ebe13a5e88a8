/*
 * Finds an object by its path and carries the centre of its layout rectangle through its
 * transform; under a fitted root canvas the resulting world x and y are screen pixels.
 */
#include "platform/ui/ControlCentre.h"

#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"

namespace bt {

std::optional<Vector2> ScreenCentreOfControl(std::string_view scenePath) {
    World* world = World::Current();
    GameObject* object = world ? world->FindByPath(scenePath) : nullptr;
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    const RectLayout* layout = object->GetComponent<RectLayout>();
    if (!layout) return std::nullopt;
    const Vector2 centre = layout->GetRect().Center();
    return object->GetTransform().TransformPoint({centre.x, centre.y, 0}).XY();
}

}  // namespace bt
