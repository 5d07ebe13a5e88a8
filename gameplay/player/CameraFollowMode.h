#pragma once
// When a CameraFollowDriver moves its camera: each frame, each physics step or after all frame updates.
enum class CameraFollowMode : int { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
