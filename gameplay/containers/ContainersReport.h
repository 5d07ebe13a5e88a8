#pragma once
// The saved containers as the runner's state report shows them: {"<stored key>": pieces, ...} for
// every live container that keeps its count, once its key is known (from its first frame).
#include <nlohmann/json.hpp>

namespace bt {
class World;
}

nlohmann::json ContainersReport(bt::World& world);
