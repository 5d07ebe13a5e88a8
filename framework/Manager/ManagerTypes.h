#pragma once
// Registers the managers' components and enums with the type registry; safe to call again.
void RegisterManagerTypes();
