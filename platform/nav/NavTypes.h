#pragma once
// Registers the navigation components and NavAreaKind with the type registry.
void RegisterNavTypes();
