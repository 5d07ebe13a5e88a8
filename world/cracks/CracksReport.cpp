/*
 * Counts the cracks of the current level by walking its object tree for RoadCracks components and
 * following their lines to pieces and branches. Everything is tallied in one CrackCounts, which
 * then becomes the JSON.
 */
#include "world/cracks/CracksReport.h"

#include <array>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "world/cracks/RoadCracks.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"

namespace {

struct CrackCounts {
    int lines = 0;
    // Indexed by the enum's value, so a phase added to CrackControl needs a larger array and its
    // own entry in the report.
    std::array<int, 4> phases{};  // by CrackControl::Phase
    int sideCracks = 0;
    int pieces = 0;
};

// Branches add to sideCracks and pieces but not to lines or phases. A line of 3 pieces with one
// branch of 2 gives 1 line, 1 side crack and 5 pieces.
void CountPieces(const CrackControl& line, CrackCounts& counts) {
    for (const auto& piece : line.cracks) counts.pieces += piece ? 1 : 0;
    for (const auto& handle : line.crackControls)
        if (const CrackControl* side = handle.Get()) {
            ++counts.sideCracks;
            CountPieces(*side, counts);
        }
}

void CountRoadCracks(bt::GameObject& object, CrackCounts& counts) {
    std::vector<RoadCracks*> found;
    object.GetComponents(found);
    for (const RoadCracks* road : found)
        for (const auto& handle : road->cracks)
            if (const CrackControl* line = handle.Get()) {
                ++counts.lines;
                ++counts.phases[static_cast<size_t>(line->GetPhase())];
                CountPieces(*line, counts);
            }
    // Lines are reached only through a RoadCracks list, so branches parented under a line are not
    // counted as lines on this walk.
    for (bt::Transform* child : object.GetTransform().Children()) CountRoadCracks(child->Owner(), counts);
}

}  // namespace

nlohmann::json CracksReport() {
    CrackCounts counts;
    const auto* scenes = ZOLVEK::Manager::SceneManager::Existing();
    if (LevelPrefab* level = scenes ? scenes->curLevel() : nullptr) CountRoadCracks(level->GetGameObject(), counts);
    return {{"lines", counts.lines},
            {"closed", counts.phases[static_cast<size_t>(CrackControl::Phase::Closed)]},
            {"opening", counts.phases[static_cast<size_t>(CrackControl::Phase::Opening)]},
            {"open", counts.phases[static_cast<size_t>(CrackControl::Phase::Open)]},
            {"closing", counts.phases[static_cast<size_t>(CrackControl::Phase::Closing)]},
            {"sideCracks", counts.sideCracks},
            {"pieces", counts.pieces}};
}
