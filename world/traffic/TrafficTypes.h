#pragma once
// Registers the walkers, the cars and the vehicle look with the type registry.
void RegisterTrafficTypes();
