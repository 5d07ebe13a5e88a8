/*
 * Turns the overlaps of each physics step into entered, staying and exited calls by comparing two
 * lists sorted by key. In a step CarryOver comes first, then Touching for each pair found, then
 * Deliver, because Deliver takes the front of current as already sorted. Deliver makes all its
 * events before the first hook runs, while Leave may come from inside a hook and sends its own
 * exits at once. The leaves counter links the two: an event made before a leave has its colliders
 * looked up again before they are used.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace bt {

TriggerTracker::TriggerTracker(World& world) : world(world) {
    active.reserve(256);
    current.reserve(256);
    merged.reserve(256);
    resting.reserve(256);
    woken.reserve(256);
    events.reserve(256);
    endings.reserve(64);
}

// The same key results whichever way round the pair comes: serials 7 and 3 both ways give 3 in the
// upper half and 7 in the lower.
std::uint64_t TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
    const std::uint64_t low = a.serial < b.serial ? a.serial : b.serial;
    const std::uint64_t high = a.serial < b.serial ? b.serial : a.serial;
    return (low << 32) | high;
}

// The lower serial becomes a, so a bit in heard means the same collider in every step. A pair may
// come only once a step, and not if it was carried over or rests; a second copy would be read as a
// new entry.
void TriggerTracker::Touching(Collider& a, Collider& b) {
    const bool aFirst = a.serial < b.serial;
    current.push_back({KeyOf(a, b), aFirst ? &a : &b, aFirst ? &b : &a, 0});
}

bool TriggerTracker::Heard(const Pair& pair) {
    return pair.a->GetGameObject().MayUse(ComponentHook::TriggerStaying) ||
           pair.b->GetGameObject().MayUse(ComponentHook::TriggerStaying);
}

// Also stores the new count, so one attachment wakes the resting pairs once and not in every later
// step.
bool TriggerTracker::ComponentsCameSinceResting() {
    const std::uint64_t attached = world.ComponentsAttached();
    const bool came = attached != attachedWhenRested;
    attachedWhenRested = attached;
    return came;
}

// The counts on both colliders let Leave skip the search through resting when a collider has none
// there.
void TriggerTracker::Rest(const Pair& pair) {
    resting.push_back(pair);
    ++pair.a->restingTriggerPairs;
    ++pair.b->restingTriggerPairs;
}

// Fills the gap with the last pair, so a caller walking the list must look at the same index
// again.
TriggerTracker::Pair TriggerTracker::TakeResting(size_t index) {
    const Pair pair = resting[index];
    resting[index] = resting.back();
    resting.pop_back();
    --pair.a->restingTriggerPairs;
    --pair.b->restingTriggerPairs;
    return pair;
}

// Merged rather than appended, because FindActive and the walk in Deliver need active sorted.
void TriggerTracker::TakeBackWoken() {
    if (woken.empty()) return;
    std::sort(woken.begin(), woken.end(), ByKey);
    merged.clear();
    std::merge(active.begin(), active.end(), woken.begin(), woken.end(), std::back_inserter(merged), ByKey);
    active.swap(merged);
    woken.clear();
}

// Copies ids and serials along with the pointers, so the event can still be checked after its pair
// is gone from active.
TriggerTracker::Event TriggerTracker::MakeEvent(Call call, const Pair& pair) const {
    return {call, pair.heard, pair.key, pair.a->Id(), pair.b->Id(), pair.a->serial, pair.b->serial,
            pair.a,  pair.b,     leaves};
}

// The pointer holds only until active changes, which any hook can cause.
TriggerTracker::Pair* TriggerTracker::FindActive(std::uint64_t key) {
    auto it = std::lower_bound(active.begin(), active.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != active.end() && it->key == key ? &*it : nullptr;
}

void TriggerTracker::Deliver() {
    // What CarryOver kept is in order already; only the pairs found in this step need sorting.
    const auto found = current.begin() + static_cast<std::ptrdiff_t>(carried);
    std::sort(found, current.end(), ByKey);
    if (carried > 0 && found != current.end()) {
        merged.clear();
        std::merge(current.begin(), found, found, current.end(), std::back_inserter(merged), ByKey);
        current.swap(merged);
    }
    carried = 0;
    events.clear();
    size_t i = 0;
    size_t j = 0;
    // With keys 2, 5, 9 in active and 5, 7 in current, 2 exits, 5 stays, 7 enters and 9 exits.
    while (i < active.size() || j < current.size()) {
        if (j == current.size() || (i < active.size() && active[i].key < current[j].key)) {
            events.push_back(MakeEvent(Call::Exited, active[i++]));
        } else if (i == active.size() || current[j].key < active[i].key) {
            events.push_back(MakeEvent(Call::Entered, current[j++]));
        } else {
            // The new record starts with no side told, so the old one's bits move over; without
            // them the exit would later reach nobody.
            current[j].heard = active[i++].heard;
            const Pair& pair = current[j++];
            if (Heard(pair)) events.push_back(MakeEvent(Call::Staying, pair));
        }
    }
    // Swapped before any hook runs, so that Dispatch finds the new pairs and a leave inside a hook
    // can end them.
    active.swap(current);
    current.clear();
    // By index: a hook may end contacts (a leave), which only touches active and endings.
    for (size_t k = 0; k < events.size(); ++k) Dispatch(events[k]);
}

void TriggerTracker::Leave(Collider& collider) {
    // Raised before the endings are made, so they carry the new count and use their pointers
    // directly until another collider leaves.
    ++leaves;
    const size_t start = endings.size();
    const auto involves = [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; };
    for (const Pair& pair : active)
        if (involves(pair)) endings.push_back(MakeEvent(Call::Exited, pair));
    // Removed before the hooks run, so a nested leave cannot end the same contacts again and
    // entries still waiting find no pair.
    std::erase_if(active, involves);
    if (collider.restingTriggerPairs > 0) {
        for (size_t k = 0; k < resting.size();)
            if (involves(resting[k]))
                endings.push_back(MakeEvent(Call::Exited, TakeResting(k)));
            else
                ++k;
        // In key order, as if they had never rested.
        std::sort(endings.begin() + static_cast<std::ptrdiff_t>(start), endings.end(),
                  [](const Event& x, const Event& y) { return x.key < y.key; });
    }
    const size_t end = endings.size();
    for (size_t k = start; k < end; ++k) {
        const Event event = endings[k];  // a nested leave may grow the stack and move it
        Dispatch(event);
    }
    // Nested leaves add past end and cut back to it, so this drops just the events of this call.
    endings.resize(start);
}

// A collider that resolves but has another serial than the event recorded counts as gone.
Collider* TriggerTracker::StillThere(ObjectId id, std::uint32_t serial) const {
    auto* collider = static_cast<Collider*>(world.Resolve(id));
    return collider && collider->serial == serial ? collider : nullptr;
}

void TriggerTracker::Dispatch(const Event& event) {
    for (const std::uint8_t side : {HeardByA, HeardByB}) {
        if (event.call == Call::Exited && !(event.heard & side)) continue;
        if (event.call == Call::Entered) {
            // Looked up for each side anew, since the first side's hook may have erased or moved
            // the pair.
            Pair* pair = FindActive(event.key);
            if (!pair) return;  // ended by a hook of the side told first
            // Set before the hook, so if that hook makes a collider leave, this side gets its
            // exit, while a side not yet told gets neither call.
            pair->heard |= side;
        }
        if (side == HeardByA)
            Notify(event.call, {event.a, event.b, event.serialA, event.serialB, event.colliderA, event.colliderB},
                   event.leavesThen);
        else
            Notify(event.call, {event.b, event.a, event.serialB, event.serialA, event.colliderB, event.colliderA},
                   event.leavesThen);
    }
}

void TriggerTracker::Notify(Call call, const Side& side, std::uint64_t leavesThen) {
    Collider* own = side.own;
    Collider* otherCollider = side.otherCollider;
    if (leaves != leavesThen) {
        own = StillThere(side.self, side.selfSerial);
        otherCollider = StillThere(side.other, side.otherSerial);
        if (!own || !otherCollider) return;
    }
    const ComponentHook hook = call == Call::Entered   ? ComponentHook::TriggerEntered
                               : call == Call::Staying ? ComponentHook::TriggerStaying
                                                       : ComponentHook::TriggerExited;
    GameObject* object = &own->GetGameObject();
    if (!object->MayUse(hook)) return;
    const ObjectId objectId = object->Id();
    // The size is read again each round because a hook may add or remove components.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        // The last hook may have destroyed either side, or the object itself.
        if (i > 0 && leaves != leavesThen) {
            object = static_cast<GameObject*>(world.Resolve(objectId));
            otherCollider = StillThere(side.other, side.otherSerial);
            if (!object || !otherCollider || !StillThere(side.self, side.selfSerial)) return;
        }
        Component& component = *object->Components()[i];
        // Asked just before the call, so a component disabled by an earlier hook is passed over.
        if (!component.Class().Uses(hook) || !component.IsActiveAndEnabled()) continue;
        switch (call) {
            case Call::Entered:
                ComponentHooks::TriggerEntered(component, *otherCollider);
                break;
            case Call::Staying:
                ComponentHooks::TriggerStaying(component, *otherCollider);
                break;
            case Call::Exited:
                ComponentHooks::TriggerExited(component, *otherCollider);
                break;
        }
    }
}

}  // namespace bt
