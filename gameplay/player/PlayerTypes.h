#pragma once
// Registers the worker's components with the type registry; safe to call again.
void RegisterPlayerTypes();
