#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/math/Quaternion.h"

namespace bt {

struct TweenSystem::Record {
    std::uint32_t serial = 0;  // 0 once it ended; the index goes back to the free list at Reclaim
    TweenKind kind = TweenKind::Position;
    bool generic = false;  // drives getter and setter instead of a transform
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool playing = true;
    bool started = false;  // the delay is over and from holds the start value
    bool backwards = false;
    bool targetIsComponent = false;
    int loops = 1;
    int cycle = 0;  // cycles done; counted only for a finite number of loops
    int axis = 0;
    int count = 1;
    float height = 0.0f;
    float elasticity = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    // Seconds into the delay, then into the current cycle. A sum of float frame times drifts a
    // frame late within a second at 60 fps, so it adds up in double.
    double elapsed = 0.0;
    ObjectId target;
    Transform* transform = nullptr;
    Vector4 from;
    Vector4 to;
    std::function<void()> onComplete;
    std::function<Vector4()> getter;
    std::function<void(Vector4)> setter;
};

namespace {

// Frame times are floats, so a sum that should land on a duration may fall short by rounding.
constexpr double Tolerance = 1e-6;

bool Reached(double elapsed, float span) {
    return elapsed >= span * (1.0 - Tolerance);
}

std::uint32_t NextSerial() {
    // Never reset, not even with the world: a handle from an old world must not match a new tween.
    static std::uint32_t last = 0;
    if (++last == 0) ++last;
    return last;
}

// Exact at both ends, so a finished tween lands on its end value to the bit.
float Mix(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}
Vector3 Mix3(const Vector4& a, const Vector4& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Vector4 Mix4(const Vector4& a, const Vector4& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t), Mix(a.w, b.w, t)};
}
Vector4 Pack(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion AsQuaternion(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

TweenSystem::TweenSystem() : FrameSystem(Slot, FrameStage::Animation) {
    Grow();
}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
    World* world = World::Current();
    return world ? world->GetSystem<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Obtain(std::string_view caller) {
    World* world = World::Current();
    if (!world) {
        Log::Error(std::string(caller) + ": no world is alive, so the tween was not started");
        return nullptr;
    }
    TweenSystem* system = world->GetSystem<TweenSystem>();
    if (!system) Log::Error(std::string(caller) + ": the world has no engine, so the tween was not started");
    return system;
}

TweenSystem::Record& TweenSystem::At(std::uint32_t index) const {
    return chunks[index / ChunkSize][index % ChunkSize];
}

TweenSystem::Record* TweenSystem::Live(TweenHandle handle) const {
    if (handle.serial == 0 || handle.index >= Capacity()) return nullptr;
    Record& record = At(handle.index);
    return record.serial == handle.serial ? &record : nullptr;
}

void TweenSystem::Grow() {
    const auto base = static_cast<std::uint32_t>(Capacity());
    chunks.push_back(std::make_unique<Record[]>(ChunkSize));
    order.reserve(Capacity());
    freeIndices.reserve(Capacity());
    for (std::uint32_t i = ChunkSize; i-- > 0;) freeIndices.push_back(base + i);
}

TweenSystem::Record& TweenSystem::NewRecord(ObjectId target, bool targetIsComponent, float duration,
                                            TweenHandle& handle) {
    if (freeIndices.empty()) Grow();
    const std::uint32_t index = freeIndices.back();
    freeIndices.pop_back();
    Record& record = At(index);
    record.serial = NextSerial();
    record.target = target;
    record.targetIsComponent = targetIsComponent;
    record.duration = duration;
    order.push_back(index);
    handle = TweenHandle(index, record.serial);
    return record;
}

TweenHandle TweenSystem::StartTransform(Transform& transform, const TransformMotion& motion, float duration) {
    TweenHandle handle;
    Record& record = NewRecord(transform.Owner().Id(), false, duration, handle);
    record.kind = motion.kind;
    record.transform = &transform;
    record.to = motion.end;
    record.axis = motion.axis;
    record.height = motion.height;
    record.count = motion.count;
    record.elasticity = motion.elasticity;
    return handle;
}

TweenHandle TweenSystem::StartValue(const Object& target, std::function<Vector4()> getter,
                                    std::function<void(Vector4)> setter, Vector4 end, float duration) {
    TweenHandle handle;
    Record& record =
        NewRecord(target.Id(), dynamic_cast<const Component*>(&target) != nullptr, duration, handle);
    record.generic = true;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.to = end;
    return handle;
}

namespace {

// A target that is being destroyed still resolves until the end of the frame, but it is gone as far
// as its tweens are concerned.
bool TargetAlive(ObjectId target, bool isComponent) {
    const Object* object = ResolveObject(target);
    if (!object) return false;
    return isComponent ? !static_cast<const Component*>(object)->IsDestroying()
                       : !static_cast<const GameObject*>(object)->IsDestroying();
}

}  // namespace

void TweenSystem::Animate(float deltaSeconds) {
    // Tweens started from callbacks during this walk wait for the next frame.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = At(order[i]);
        if (record.serial == 0) continue;
        if (!TargetAlive(record.target, record.targetIsComponent))
            MarkFinished(record);
        else if (record.playing && deltaSeconds > 0.0f)
            Advance(record, deltaSeconds);
    }
    Reclaim();
}

void TweenSystem::Advance(Record& record, double seconds) {
    const std::uint32_t serial = record.serial;
    if (!record.started) {
        record.elapsed += seconds;
        if (!Reached(record.elapsed, record.delay)) return;
        seconds = std::max(0.0, record.elapsed - record.delay);
        record.elapsed = 0.0;
        Begin(record);
        if (record.serial != serial) return;  // a getter ended it
    }
    if (record.duration <= 0.0f) {
        if (record.loops > 0)
            Finish(record);
        else
            Apply(record, 1.0f);
        return;
    }
    record.elapsed += seconds;
    if (Reached(record.elapsed, record.duration)) {
        // A long frame may span several short cycles; count them instead of stepping through each.
        const double ended = std::max(1.0, std::floor(record.elapsed / record.duration * (1.0 + Tolerance)));
        if (record.loops > 0 && ended >= record.loops - record.cycle) {
            Finish(record);
            return;
        }
        if (record.loops > 0) record.cycle += static_cast<int>(ended);
        if (record.loopType == LoopType::Yoyo && std::fmod(ended, 2.0) != 0.0)
            record.backwards = !record.backwards;
        record.elapsed = std::max(0.0, record.elapsed - ended * record.duration);
    }
    const float t = Math::Clamp01(static_cast<float>(record.elapsed / record.duration));
    Apply(record, ApplyEase(record.ease, record.backwards ? 1.0f - t : t));
}

void TweenSystem::Begin(Record& record) {
    record.started = true;
    if (record.generic) {
        record.from = record.getter();
        return;
    }
    const Transform& t = *record.transform;
    switch (record.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            record.from = PackMotion(t.Position());
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            record.from = PackMotion(t.LocalPosition());
            break;
        case TweenKind::PositionAxis:
            record.from.x = t.Position()[record.axis];
            break;
        case TweenKind::LocalPositionAxis:
            record.from.x = t.LocalPosition()[record.axis];
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            record.from = PackMotion(t.LocalScale());
            break;
        case TweenKind::Rotation:
            record.from = Pack(t.Rotation());
            break;
        case TweenKind::LocalRotation:
            record.from = Pack(t.LocalRotation());
            break;
    }
}

namespace {

// Hops of a jump: a parabola per hop on the clamped progress, so overshooting eases do not dig
// below the line; horizontal and vertical share the progress, so the ease changes the speed along
// the arc, not its shape.
float Hop(float eased, int hops, float height) {
    const float phase = Math::Clamp01(eased) * static_cast<float>(hops);
    const float f = phase - std::floor(phase);
    return 4.0f * height * f * (1.0f - f);
}

// Share of the punch at this progress: a sine whose swings shrink to nothing at the end.
float Swing(float eased, int halfSwings, float elasticity) {
    const float s = Math::Clamp01(eased);
    float wave = std::sin(Math::Pi * static_cast<float>(halfSwings) * s);
    if (wave < 0.0f) wave *= elasticity;
    return (1.0f - s) * wave;
}

Quaternion Turn(const Vector4& from, const Vector4& to, float eased) {
    if (eased == 0.0f) return AsQuaternion(from);
    if (eased == 1.0f) return AsQuaternion(to);
    return Quaternion::SlerpUnclamped(AsQuaternion(from), AsQuaternion(to), eased);
}

}  // namespace

void TweenSystem::Apply(Record& record, float eased) {
    if (record.generic) {
        record.setter(Mix4(record.from, record.to, eased));
        return;
    }
    Transform& t = *record.transform;
    switch (record.kind) {
        case TweenKind::Position:
            t.SetPosition(Mix3(record.from, record.to, eased));
            break;
        case TweenKind::LocalPosition:
            t.SetLocalPosition(Mix3(record.from, record.to, eased));
            break;
        case TweenKind::PositionAxis: {
            Vector3 p = t.Position();
            p[record.axis] = Mix(record.from.x, record.to.x, eased);
            t.SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vector3 p = t.LocalPosition();
            p[record.axis] = Mix(record.from.x, record.to.x, eased);
            t.SetLocalPosition(p);
            break;
        }
        case TweenKind::Jump:
            t.SetPosition(Mix3(record.from, record.to, eased) +
                          Vector3::Up() * Hop(eased, record.count, record.height));
            break;
        case TweenKind::LocalJump:
            t.SetLocalPosition(Mix3(record.from, record.to, eased) +
                               Vector3::Up() * Hop(eased, record.count, record.height));
            break;
        case TweenKind::Scale:
            t.SetLocalScale(Mix3(record.from, record.to, eased));
            break;
        case TweenKind::PunchScale:
            t.SetLocalScale(record.from.XYZ() +
                            record.to.XYZ() * Swing(eased, record.count, record.elasticity));
            break;
        case TweenKind::Rotation:
            t.SetRotation(Turn(record.from, record.to, eased));
            break;
        case TweenKind::LocalRotation:
            t.SetLocalRotation(Turn(record.from, record.to, eased));
            break;
    }
}

void TweenSystem::Finish(Record& record) {
    const std::uint32_t serial = record.serial;
    // An even number of yoyo cycles ends where it began; endless loops count as one forward cycle.
    const bool endsAtStart = record.loopType == LoopType::Yoyo && record.loops > 0 && record.loops % 2 == 0;
    Apply(record, endsAtStart ? 0.0f : 1.0f);
    if (record.serial != serial) return;  // its setter ended it
    MarkFinished(record);
    std::function<void()> callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::KillRecord(Record& record, bool complete) {
    if (!complete || !TargetAlive(record.target, record.targetIsComponent)) {
        MarkFinished(record);
        return;
    }
    const std::uint32_t serial = record.serial;
    if (!record.started) Begin(record);
    if (record.serial == serial) Finish(record);
}

void TweenSystem::MarkFinished(Record& record) {
    record.serial = 0;
    ++finishedInOrder;
}

void TweenSystem::Reclaim() {
    if (finishedInOrder == 0) return;
    std::erase_if(order, [this](std::uint32_t index) {
        Record& record = At(index);
        if (record.serial != 0) return false;
        record = Record{};
        freeIndices.push_back(index);
        return true;
    });
    finishedInOrder = 0;
}

bool TweenSystem::IsActive(TweenHandle handle) const {
    const Record* record = Live(handle);
    return record && TargetAlive(record->target, record->targetIsComponent);
}

bool TweenSystem::IsPlaying(TweenHandle handle) const {
    return IsActive(handle) && Live(handle)->playing;
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    if (Record* record = Live(handle)) KillRecord(*record, complete);
}

void TweenSystem::SetPlaying(TweenHandle handle, bool playing) {
    if (Record* record = Live(handle)) record->playing = playing;
}

void TweenSystem::SetEase(TweenHandle handle, Ease ease) {
    if (Record* record = Live(handle)) record->ease = ease;
}

void TweenSystem::SetLoops(TweenHandle handle, int loops, LoopType type) {
    if (Record* record = Live(handle)) {
        record->loops = loops;
        record->loopType = type;
    }
}

void TweenSystem::SetOnComplete(TweenHandle handle, std::function<void()> callback) {
    if (Record* record = Live(handle)) record->onComplete = std::move(callback);
}

void TweenSystem::SetDelay(TweenHandle handle, float seconds) {
    if (Record* record = Live(handle); record && !record->started) record->delay = seconds;
}

int TweenSystem::KillTarget(ObjectId target, bool complete) {
    int killed = 0;
    // Tweens that completion callbacks start on the same target live on.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = At(order[i]);
        if (record.serial == 0 || record.target != target) continue;
        KillRecord(record, complete);
        ++killed;
    }
    return killed;
}

}  // namespace bt
