#pragma once
// The store pads, generators, crushers and the mixer in the type registry.
void RegisterMachineTypes();
