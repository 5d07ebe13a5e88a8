#pragma once
// Pushes simulated bodies out of the solids they overlap and takes out the speed that carried them
// in: a bounce for impacts faster than BounceSpeed, none below it (so resting bodies do not
// tremble), and friction along the surface. Two simulated bodies share the push by mass; anything
// else (static, kinematic or sleeping) does not give way. The pairs are walked a few times over,
// each push seen by the next, so stacks settle within a step. Each pair pushes along the normal it
// had at the start of the step, the way the body came in: a body shoved deep into a thin slab by a
// heap above it still comes out on top rather than through the far face. Pairs go from the lowest
// up, and in the last walk a body resting on another cannot push it down (shock propagation), so a
// heap stands on the ground after every step instead of sinking into it and bouncing back.
// A sleeping body that is run into hard wakes before the walk and takes its share; one that is only
// leant on stays asleep, so a heap does not stir each time a chunk lands softly on it.
#include <cstdint>
#include <vector>

#include "platform/physics/BroadPhase.h"

namespace bt {

class Rigidbody;

class ContactSolver {
public:
    static constexpr int Iterations = 4;
    static constexpr float BounceSpeed = 1.0f;  // units per second into the surface
    // A sleeping body hit faster than this (units per second) wakes up.
    static constexpr float WakeSpeed = 0.5f;

    ContactSolver();

    void Clear() { pairs.clear(); }
    // moving is a proxy whose body is simulated; other is any solid it may touch.
    void Add(std::uint32_t moving, std::uint32_t other) {
        pairs.push_back({moving, other, Vector3::Up(), 0.0f, 0.0f});
    }
    // True when a sleeper woke: its own contacts are then still to be found before Solve.
    bool WakeStruckSleepers(const std::vector<Proxy>& proxies);
    void Solve(const std::vector<Proxy>& proxies);

    // The proxy's shape where its body stands now, which may have moved since the step measured it;
    // scratch holds the moved copy when it did.
    static const WorldShape& ShapeNow(const Proxy& proxy, WorldShape& scratch);

private:
    struct Pair {
        std::uint32_t moving;
        std::uint32_t other;
        Vector3 normal;  // from other towards moving
        float height;    // of the lower of the two; what does not give way counts as lowest
        // The speed apart a bounce leaves them with, from how fast they met at the start of the
        // step: set once, so walking the pairs again does not bounce them again.
        float rebound;
    };

    void Resolve(const Proxy& moving, const Proxy& other, const Pair& pair, bool lowerHolds);

    std::vector<Pair> pairs;
};

}  // namespace bt
