#pragma once
// A moving sine wave drawn each frame on the line renderer of its object.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class SineWave : public bt::Component {
public:
    int points = 0;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    bt::Vector2 xLimits{0.0f, 1.0f};
    float movementSpeed = 1.0f;

    // The wave at `time` seconds since the level loaded.
    void Draw(float time);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    float loadTime = 0.0f;  // the game clock when the level with this wave came to life
};
