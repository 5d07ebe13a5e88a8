#pragma once
// Registers the scene manager and the level root with the type registry; safe to call again.
void RegisterLevelTypes();
