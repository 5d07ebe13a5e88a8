#pragma once
// Where a control shows on the screen, for scripted clicks of the headless runner.
#include <optional>
#include <string_view>

#include "platform/math/Vector2.h"

namespace bt {

// The screen point at the centre of the RectLayout of the object at the scene path ("[UI]/Main/Btn");
// nothing when there is no such object, it is inactive, or it has no RectLayout.
std::optional<Vector2> ScreenCentreOfControl(std::string_view scenePath);

}  // namespace bt
