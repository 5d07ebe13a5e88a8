#pragma once
// Tweens: a property of a scene object eased from its value at the start to an end value over
// game time. Start one with the functions in bt::Tween and steer it through the handle it returns.
// Tweens run in the frame's animation stage on scaled time, in creation order; a tween whose target
// is destroyed (or being destroyed) ends silently, without its completion callback.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Ease.h"

namespace bt {

class Transform;

enum class LoopType : std::uint8_t {
    Restart,  // each cycle starts again from the start value
    Yoyo,     // every second cycle runs backwards, its ease mirrored
};

// Weak reference to one tween: an index into the pool plus a serial that no other tween ever gets,
// so a handle kept past its tween (or its world) reads as inactive. An empty or dead handle ignores
// every call.
class TweenHandle {
public:
    TweenHandle() = default;

    // False once the tween completed, was killed or lost its target.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // complete = false stops where it is; true jumps to the end value and runs the callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // New tweens ease with OutQuad.
    TweenHandle& SetEase(Ease ease);
    // loops is the total number of cycles (1 plays once) or -1 for endless.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once after the last cycle; never for endless loops unless killed with complete = true.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Seconds of game time before it starts; the start value is read when the delay is over.
    // Only a tween that has not started yet takes it.
    TweenHandle& SetDelay(float seconds);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenSystem;
    TweenHandle(std::uint32_t index, std::uint32_t serial) : index(index), serial(serial) {}

    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0: empty
};

template <typename V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
    std::same_as<V, Vector4> || std::same_as<V, Color>;

namespace TweenValues {
// Every value a generic tween drives travels as four floats.
inline Vector4 Pack(float v) {
    return {v, 0, 0, 0};
}
inline Vector4 Pack(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
inline Vector4 Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
inline Vector4 Pack(Vector4 v) {
    return v;
}
inline Vector4 Pack(Color v) {
    return {v.r, v.g, v.b, v.a};
}

template <TweenValue V>
V Unpack(Vector4 v) {
    if constexpr (std::same_as<V, float>)
        return v.x;
    else if constexpr (std::same_as<V, Vector2>)
        return {v.x, v.y};
    else if constexpr (std::same_as<V, Vector3>)
        return v.XYZ();
    else if constexpr (std::same_as<V, Vector4>)
        return v;
    else
        return Color{v.x, v.y, v.z, v.w};
}

TweenHandle StartValue(std::string_view caller, const Object& target, std::function<Vector4()> getter,
                       std::function<void(Vector4)> setter, Vector4 end, float duration);
}  // namespace TweenValues

namespace Tween {

// World position.
TweenHandle Move(Transform& transform, Vector3 end, float duration);
// One coordinate of the world position; the others stay free for other tweens or code.
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
// Moves to end in numJumps hops along world up, each rising power above the straight line, and
// lands exactly on end.
TweenHandle Jump(Transform& transform, Vector3 end, float power, int numJumps, float duration);
// The same in the parent's space, hopping along the local up axis.
TweenHandle LocalJump(Transform& transform, Vector3 end, float power, int numJumps, float duration);
// Local scale.
TweenHandle Scale(Transform& transform, Vector3 end, float duration);
TweenHandle Scale(Transform& transform, float end, float duration);
// Swings the local scale out by punch and back, each swing smaller, ending where it began.
// vibrato: swings per second (at least two in all); elasticity in [0, 1]: how far each swing goes
// past the start value, as a share of the outward swing.
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
// World rotation to the Euler angles (degrees), the shortest way round.
TweenHandle Rotate(Transform& transform, Vector3 euler, float duration);
TweenHandle LocalRotate(Transform& transform, Vector3 euler, float duration);

// Any property: getter and setter reach it, target (a GameObject or a Component) owns it. The
// functions are called only while target lives.
template <TweenValue V>
TweenHandle To(const Object& target, std::type_identity_t<std::function<V()>> getter,
               std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    if (!getter || !setter)
        return TweenValues::StartValue("Tween::To", target, nullptr, nullptr, {}, duration);
    return TweenValues::StartValue(
        "Tween::To", target, [get = std::move(getter)] { return TweenValues::Pack(get()); },
        [set = std::move(setter)](Vector4 v) { set(TweenValues::Unpack<V>(v)); }, TweenValues::Pack(end),
        duration);
}

// Kills every tween of target (for a transform tween, its GameObject); returns how many.
int Kill(const Object& target, bool complete = false);

}  // namespace Tween

}  // namespace bt
