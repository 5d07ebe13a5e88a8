#pragma once
// Registers the framework's components and enums with the type registry; safe to call again.
void RegisterFrameworkTypes();
