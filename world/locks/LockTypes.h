#pragma once
// Registers the lock objects, the repair shop and the overview camera with the type registry.
void RegisterLockTypes();
