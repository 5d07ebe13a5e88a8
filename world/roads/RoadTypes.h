#pragma once
// Registers the road component and RoadType with the type registry; safe to call again.
void RegisterRoadTypes();
