#pragma once
// Registers the gameplay components, records and enums with the type registry; safe to call again.
void RegisterGameplayTypes();
