/*
 * Samples a sine curve at evenly spaced x positions and writes the samples into the line renderer
 * on the same object, with time counted from this component's creation.
 */
#include "world/tools/SineWave.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

void SineWave::OnCreated() { loadTime = bt::World::Current()->GetClock().Time(); }

void SineWave::OnFrame() { Draw(bt::World::Current()->GetClock().Time() - loadTime); }

void SineWave::Draw(float time) {
    bt::LineRenderer* line = GetGameObject().GetComponent<bt::LineRenderer>();
    if (!line || points < 0) return;
    if (line->PositionCount() != points) line->SetPositionCount(points);
    const float tau = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < points; ++i) {
        // Both limits get a point: 5 points give progress 0, 0.25, 0.5, 0.75 and 1. A single point
        // would divide by zero, so it sits at xLimits.x.
        const float progress = points > 1 ? static_cast<float>(i) / static_cast<float>(points - 1) : 0.0f;
        const float x = xLimits.x + (xLimits.y - xLimits.x) * progress;
        const float y = amplitude * std::sin(time * movementSpeed + x * frequency * tau);
        line->SetPosition(i, bt::Vector3{x, y, 0.0f});
    }
}
