#pragma once
// The panels as the runner's state report shows them: "panels" (the registry names of the panels
// shown, in key order), "form" ("open" while the road-name form is drawn at any size, else
// "closed") and "moneyLabel" (the money label's text as drawn); an empty object while the game has
// built no panels.
#include <nlohmann/json.hpp>

nlohmann::json PanelsReport();
