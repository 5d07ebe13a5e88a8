/*
 * Keeps a stack of reset callbacks and empties it on demand.
 */
#include "platform/core/Statics.h"

namespace bt {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Statics::ResetAll() {
    auto& resets = Resets();
    while (!resets.empty()) {
        // Taken off the list before it runs, so a reset may register another, which this loop then
        // runs too.
        auto reset = std::move(resets.back());
        resets.pop_back();
        reset();
    }
}

}  // namespace bt
