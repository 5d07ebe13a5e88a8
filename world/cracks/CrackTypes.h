#pragma once
// Registers the cracks' components with the type registry; safe to call again.
void RegisterCrackTypes();
