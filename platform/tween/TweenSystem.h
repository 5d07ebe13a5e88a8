#pragma once
// Runs the world's tweens in the frame's animation stage; installed by the engine. Records live in fixed-size chunks that
// never move (callbacks may start tweens while one is being updated) and are reused through a free
// list, so once the pool has grown to the game's peak a frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Object.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Tween.h"

namespace bt {

class Transform;

// What a built-in tween drives. Each kind works from plain numbers in its record, not callbacks.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Jump,
    LocalJump,
    Scale,
    PunchScale,
    Rotation,
    LocalRotation,
};

struct TransformMotion {
    TweenKind kind = TweenKind::Position;
    // Position or scale in xyz, the punch for PunchScale, a rotation as a quaternion (x, y, z, w),
    // the coordinate in x for the per-axis moves.
    Vector4 end;
    int axis = 0;             // per-axis moves: 0 x, 1 y, 2 z
    float height = 0.0f;      // jumps: rise of each hop above the straight line
    int count = 1;            // jumps: hops; punch: half swings
    float elasticity = 1.0f;  // punch: share of each swing that goes past the start
};

// A position, scale or punch as TransformMotion::end carries it.
constexpr Vector4 PackMotion(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

class TweenSystem final : public FrameSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Tweens;
    TweenSystem();
    ~TweenSystem() override;

    // The current world's system, or nullptr.
    static TweenSystem* Find();
    // The current world's system; without one (no world, or a world without an engine), an error
    // naming caller and nullptr.
    static TweenSystem* Obtain(std::string_view caller);

    // Durations are trusted here: the functions of Tween.h check what callers pass.
    TweenHandle StartTransform(Transform& transform, const TransformMotion& motion, float duration);
    TweenHandle StartValue(const Object& target, std::function<Vector4()> getter,
                           std::function<void(Vector4)> setter, Vector4 end, float duration);

    void Animate(float deltaSeconds) override;

    bool IsActive(TweenHandle handle) const;
    bool IsPlaying(TweenHandle handle) const;
    void Kill(TweenHandle handle, bool complete);
    void SetPlaying(TweenHandle handle, bool playing);
    void SetEase(TweenHandle handle, Ease ease);
    void SetLoops(TweenHandle handle, int loops, LoopType type);
    void SetOnComplete(TweenHandle handle, std::function<void()> callback);
    void SetDelay(TweenHandle handle, float seconds);
    int KillTarget(ObjectId target, bool complete);

    // Tweens not yet completed or killed, paused and delayed ones included.
    int Count() const { return static_cast<int>(order.size()) - finishedInOrder; }
    // Records the pool holds, in use or free.
    std::size_t Capacity() const { return chunks.size() * ChunkSize; }

private:
    struct Record;
    static constexpr std::uint32_t ChunkSize = 256;

    Record& At(std::uint32_t index) const;
    Record* Live(TweenHandle handle) const;
    Record& NewRecord(ObjectId target, bool targetIsComponent, float duration, TweenHandle& handle);
    void Grow();
    void Advance(Record& record, double seconds);
    void Begin(Record& record);
    void Apply(Record& record, float eased);
    void Finish(Record& record);
    void KillRecord(Record& record, bool complete);
    void MarkFinished(Record& record);
    void Reclaim();

    std::vector<std::unique_ptr<Record[]>> chunks;
    std::vector<std::uint32_t> freeIndices;
    std::vector<std::uint32_t> order;  // live records, oldest first
    int finishedInOrder = 0;           // records in order that ended and wait for Reclaim
};

}  // namespace bt
