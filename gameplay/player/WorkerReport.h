#pragma once
// The worker as the runner's state report shows it: {"position": [x, y, z], "carries": {"SandBig": n,
// ...}} with the pieces (not room units) each container of its back holds; null without a live worker.
#include <nlohmann/json.hpp>

nlohmann::json WorkerReport();
