#pragma once
// Draws a circle with the line renderer of its object.
#include "platform/core/Component.h"

class CircleRenderer : public bt::Component {
public:
    // `steps` points evenly on a circle of `radius` in the object's local x-y plane; nothing
    // without a line renderer.
    void DrawCircle(int steps, float radius);

    // What the tools scene asks for before the first frame.
    int steps = 0;
    float radius = 1.0f;

protected:
    void OnFirstFrame() override;
};
