/*
 * Spaces points by equal angles around the origin and writes them into the line renderer, starting
 * on the positive x axis.
 */
#include "world/tools/CircleRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

void CircleRenderer::OnFirstFrame() {
    if (steps > 0) DrawCircle(steps, radius);
}

void CircleRenderer::DrawCircle(int steps, float radius) {
    bt::LineRenderer* line = GetGameObject().GetComponent<bt::LineRenderer>();
    if (!line) return;
    if (steps < 0) steps = 0;
    line->SetPositionCount(steps);
    for (int i = 0; i < steps; ++i) {
        // Four steps give 0, 90, 180 and 270 degrees; the first point is not repeated at the end.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        line->SetPosition(i, bt::Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
    }
}
