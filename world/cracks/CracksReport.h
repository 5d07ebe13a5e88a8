#pragma once
// The cracks of the current level as the runner's state report shows them: {"lines": the roads'
// crack lines, then how many of them are "closed", "opening", "open" and "closing", "sideCracks":
// the branches in use, "pieces": the pieces in use, branches' included}; all 0 before a level loads.
#include <nlohmann/json.hpp>

nlohmann::json CracksReport();
