#pragma once
// Registers the 2D shapes and bodies with the type registry.
void RegisterPhysics2DTypes();
