#pragma once
// Registers the level world's components and enums with the type registry, after the gameplay
// types (roads derive from the worker's PlayerRoad); safe to call again.
void RegisterWorldTypes();
