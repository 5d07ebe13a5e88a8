#pragma once
// Registers the dig areas, their deformer, the digging machine and the generator; safe to call again.
void RegisterDigTypes();
