#pragma once
// The current level as the runner's state report shows it: each road of the level, in the level's
// order, as {"name": object name, "type": "SandRoad", "displayName": shown name, "coverage": [ratio of
// each counter]}; an empty list before a level is loaded.
#include <nlohmann/json.hpp>

nlohmann::json RoadsReport();
// The town's life as the state report shows it: "tolls" (the unlocked tolls' object names, in
// order of unlocking), "cars" and "walkers" (how many are alive) and "buildings" (how many are
// raised); zeros and an empty list before a level is loaded.
nlohmann::json TownReport();
